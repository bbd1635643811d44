#pragma once
#include "FormLabel.h"
#include "NumberFormats.h"
#include "Platform.h"
#include "ProgramValues.h"
#include "ReportOwner.h"
#include "SoundPlayer.h"
#include "TapeModel.h"

#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

class QFrame;
class ReportProvider;
class ReportVoice;
class Forms;
class MouseMoveHook;
namespace WindowModes {
struct ResultLook;
}

// The main calculator window: entry line, revealed result, result tape with totals,
// command labels and pop-up menus. Its handlers keep their form names so tests call them.
// The code is split by concern: ExpressionForm.cpp (load, activation, commands, menus),
// ExpressionFormLayout.cpp (controls), ExpressionFormEntry.cpp (keys, evaluation, reveal),
// ExpressionFormTape.cpp (tape, totals, rebuild, copying), ExpressionFormFormats.cpp,
// ExpressionFormVoice.cpp (spoken keys and results, voice checks, amounts in words),
// ExpressionFormModes.cpp (small window, record-window toggle, background, hover effects).
class ExpressionForm : public QWidget, public ReportOwner {
    Q_OBJECT
public:
    ExpressionForm(ProgramValues& values, Platform& platform, Forms* forms = nullptr,
                   QWidget* parent = nullptr);
    ~ExpressionForm() override;

    void setReportProvider(ReportProvider* provider) { m_reportProvider = provider; }
    // The help page F1 opens, beside the program.
    QString helpFile() const { return m_helpFile; }

    // ReportOwner: what the report window reads of this window.
    bool readsValues() const override { return Option1->isChecked(); }
    void selectTapeRecord(int row) override;

    // Controls, by their form names.
    QLineEdit* ExprText = nullptr;
    FormLabel* lblSpeak1 = nullptr;
    FormLabel* lblSpeak2 = nullptr;
    FormLabel* Label1 = nullptr;
    FormLabel* lblResult = nullptr;
    FormLabel* Label2 = nullptr;
    FormLabel* Label3 = nullptr;
    FormLabel* Label4 = nullptr;
    FormLabel* Label5 = nullptr;
    FormLabel* Label6 = nullptr;
    QMap<int, FormLabel*> lblGroup;
    QMap<int, FormLabel*> lblListGroup;
    QMap<int, FormLabel*> lblMakerEn;
    QMap<int, FormLabel*> lblMakerCn;
    QTreeView* ListView1 = nullptr;
    TapeModel* tape = nullptr;
    QLabel* Picture1 = nullptr;
    QMap<int, QToolButton*> cmdPlay;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QFrame* Shape1 = nullptr;
    QFrame* Shape2 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;

    // Menus.
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpForm = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuTool = nullptr;
    QMenu* mnuFormat = nullptr;
    QMenu* mnuNormal = nullptr;
    QAction* mDeci0 = nullptr;
    QAction* mDeci2 = nullptr;
    QAction* mDeci4 = nullptr;
    QAction* mDeci8 = nullptr;
    QAction* mnuScience = nullptr;
    QAction* mnuThousand = nullptr;
    QAction* mnuFormula = nullptr;
    QAction* mnuCaiWu = nullptr;
    QAction* mnuEquation = nullptr;
    QAction* mnuUnit = nullptr;
    QAction* mnuConvertC = nullptr;
    QAction* mnuConvertE = nullptr;
    QMenu* MMcopy = nullptr;

    // Window state.
    bool ProcessVoiceOn = true;
    bool ResultVoiceOn = true;
    int16_t LastKeyAscii = 0;
    double LastResult = 0;
    QString RevealText;
    int RevealPos = 0;
    QString LastKeySound;
    FormatStyle formatStyle = FormatStyle::General;
    bool SubtotalRequested = false;
    bool Rebuilding = false;
    QStringList SavedExpressions;
    qsizetype RebuildPos = 0;

public slots:
    // Start-up and commands.
    void Form_Load();
    void Form_Activate();
    void lblGroup_Click(int index);
    void Timer3_Timer();
    void mnuHelpForm_Click();
    void mnuAbout_Click();
    void mnuFormula_Click();
    void mnuCaiWu_Click();
    void mnuEquation_Click();
    void mnuUnit_Click();
    void showHelp();

    // Entry and evaluation.
    void Form_KeyPress(int keyAscii);
    void Form_KeyDown(int keyCode);
    void Form_KeyUp(int keyCode);
    void ExprText_GotFocus();
    void ExprText_Change();
    void Timer1_Timer();
    void AutoSelect(QLineEdit* textBox);

    // Tape.
    void AfterCalcu(double result);
    void lblListGroup_Click(int index);
    void ListView1_AfterLabelEdit(int row, const QString& newString);
    void ListView1_MouseDown(Qt::MouseButton button, QPoint globalPos);
    void ListView1_GotFocus();
    void lblResult_MouseDown(Qt::MouseButton button, QPoint globalPos);
    void Label2_MouseDown(Qt::MouseButton button, QPoint globalPos);
    void Label5_MouseDown(Qt::MouseButton button, QPoint globalPos);
    void Timer2_Timer();

    // Formats.
    void Label3_Click();
    void mnuNormal_Click();
    void mDeci_Click(int places);
    void mnuScience_Click();
    void mnuThousand_Click();

    // Window modes and hover effects (ExpressionFormModes.cpp).
    void ToggleRecordWindow(); // lblGroup 12
    void ShowSmallWindow(); // lblGroup 8
    void lblResult_DblClick();
    void SwitchBackground(); // lblGroup 10
    void MinimiseWindow(); // lblGroup 11
    void Form_MouseMove();
    void ExprText_MouseMove();
    void lblGroup_MouseMove(int index);
    void lblListGroup_MouseMove(int index);
    void ListView1_MouseMove();
    void lblResult_MouseMove();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void connectWindowModes();
    void setResultLook(const WindowModes::ResultLook& look);
    void setEntryTextColour(const QColor& colour);
    MouseMoveHook* m_moveHook = nullptr;

public slots:
    // Voice.
    void PlaySoundRes(const QString& soundName);
    void SpeakKey(QChar key);
    void playCheckSound();
    void lblSpeak1_Click();
    void lblSpeak2_Click();
    // 0 starts the voice check of the whole tape, 1 stops it.
    void cmdPlay_Click(int index);
    // `column` is the clicked tape header's number: 1 the expressions, 2 the results.
    void ListView1_ColumnClick(int column);

    // Amounts in words, shown over the result until the next one.
    void mnuConvertC_Click();
    void mnuConvertE_Click();

signals:
    // The tools window's pages and the other windows open through these until they exist.
    void windowRequested(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Layout (ExpressionFormLayout.cpp).
    void createControls();
    void createEntryArea();
    void createCommandLabels();
    void createTapeArea();
    void createMakerLabels();
    void createMenus();
    void createFormatMenu();
    void connectControls();
    FormLabel* addLabel(const QRect& twipsGeometry, const QString& text, const QFont& font, const QColor& fore,
                        std::optional<QColor> back = std::nullopt);
    FormLabel* addGlyph(const QRect& twipsGeometry, const QString& symbolFont, const QString& glyph, const QColor& fore,
                        std::optional<QColor> back, const QString& toolTip);

    // Entry (ExpressionFormEntry.cpp).
    void EvaluateEntry();
    void startReveal();
    bool parkedBeyondRightEdge() const;

    // Tape (ExpressionFormTape.cpp).
    void UpdateTotals();
    void subtotal();
    void clearTape();
    void deleteSelectedRecord();
    void startRebuild(const QStringList& expressions);
    void showReport();
    void selectLastRow();
    qsizetype selectedRow() const;
    void copyOnMenuClose(const QString& text, QPoint globalPos);
    void reportRecordAppended();
    void reportRefresh();
    void reportClear();

    // Voice (ExpressionFormVoice.cpp).
    void CheckOperatorPair(QChar key);
    void ReadOutResult();
    ReportVoice* reportVoice();
    void startVoiceCheck(int mode);
    void showInWords(const QString& text);
    void removeWordsOverlay();

    void loadSoundLibrary();
    void releaseSoundLibrary();
    void writeClock();

    ProgramValues& m_values;
    Platform& m_platform;
    Forms* m_forms;
    ReportProvider* m_reportProvider = nullptr;
    SoundPlayer m_player;
    QString m_helpFile;
    QString m_pendingCopy;
    bool m_closing = false;
    // Label2 shows an amount in words over the result area.
    bool m_wordsShown = false;
    const QEvent* m_lastKeyEvent = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
};
