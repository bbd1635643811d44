#pragma once
#include "FormLabel.h"
#include "NumberFormats.h"
#include "Platform.h"
#include "PrintModule.h"
#include "ProgramModule.h"
#include "ProgramValues.h"
#include "SoundPlayer.h"
#include "TapeModel.h"
#include "WindowDirectory.h"

#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include "TapeViews.h"
#include <QWidget>

class QFrame;
class QKeyEvent;
class TapeVoice;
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
class ExpressionForm : public QWidget {
    Q_OBJECT
public:
    // The tape and its voice are the program's, shared with the report window; `windows`
    // opens the other windows (none open without it).
    ExpressionForm(ProgramValues& values, Platform& platform, TapeModel& tapeModel, TapeVoice& voice,
                   WindowDirectory* windows = nullptr, QWidget* parent = nullptr);
    ~ExpressionForm() override;

    // The help page F1 opens, beside the program.
    QString helpFile() const { return m_helpFile; }

    // The reading style: Option1 "朗读数值" (true) or Option2 "朗读数字".
    bool readsValues() const { return Option1->isChecked(); }
    // Selects tape record `row` (1-based) and scrolls it into view.
    void selectTapeRecord(int row);

    // Controls, by their form names (kept so behaviour can be traced to the form); the
    // indices of the arrays are named in ControlIndices.h.
    QLineEdit* ExprText = nullptr;        // the entry line
    FormLabel* lblSpeak1 = nullptr;       // toggles the spoken keys (the process voice)
    FormLabel* lblSpeak2 = nullptr;       // toggles the spoken result
    FormLabel* Label1 = nullptr;          // the "=" in front of the result
    FormLabel* lblResult = nullptr;       // the revealed result
    FormLabel* Label2 = nullptr;          // the amount in words, over the result area
    FormLabel* Label3 = nullptr;          // "小数位:n", the decimal places
    FormLabel* Label4 = nullptr;          // "∑": green for a fresh tape, red once totalled
    FormLabel* Label5 = nullptr;          // the grand total
    FormLabel* Label6 = nullptr;          // the model name, engraved
    QMap<int, FormLabel*> lblGroup;       // the command labels (CommandLabel)
    QMap<int, FormLabel*> lblListGroup;   // the tape commands (TapeCommand)
    QMap<int, FormLabel*> lblMakerEn;     // the maker's name, two offset copies
    QMap<int, FormLabel*> lblMakerCn;     // the maker's Chinese name
    TapeView* ListView1 = nullptr;        // the tape
    TapeModel* tape = nullptr;            // the program's tape, which ListView1 shows
    QLabel* Picture1 = nullptr;           // the hint over the tape's header row
    QMap<int, QToolButton*> cmdPlay;      // start and stop the voice check (PlayButton)
    QRadioButton* Option1 = nullptr;      // "朗读数值": numbers read as values
    QRadioButton* Option2 = nullptr;      // "朗读数字": numbers read digit by digit
    QFrame* Shape1 = nullptr;             // the background panel of the background switch
    QFrame* Shape2 = nullptr;             // the red hover rectangle
    QTimer* Timer1 = nullptr;             // 50 ms: the result reveal
    QTimer* Timer2 = nullptr;             // 50 ms: the tape rebuild
    QTimer* Timer3 = nullptr;             // 1000 ms: the clock label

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
    // On the tape's pop-up menu only, after "复制".
    QAction* mnuExport = nullptr;
    QAction* mnuPrint = nullptr;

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
    void showCalendar();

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
    // MMcopy closes: the copy, unless export or print was chosen.
    void MMcopy_Hide();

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
    void paintEvent(QPaintEvent* event) override;

private:
    void connectWindowModes();
    void setResultLook(const WindowModes::ResultLook& look);
    void setEntryTextColour(const QColor& colour);
    // The keys in the small window: what is cut off from view is no Tab stop, and the result
    // is the button back.
    void keysForSmallWindow();
    void keysForLargeWindow();
    MouseMoveHook* m_moveHook = nullptr;
    struct TabStop {
        QPointer<QWidget> widget;
        Qt::FocusPolicy policy;
    };
    QList<TabStop> m_cutOffStops; // while the window is small
    QString m_resultName, m_resultDescription; // the large window's, while small
    QPixmap m_backdrop; // the window's artwork, tiled from its top left
    ProgramModule m_printModule{QString::fromLatin1(PrintModule::Name)};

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

    // The tape written to a file the user chooses (CSV, or plain text for a .txt name), and
    // printed through a print preview.
    void mnuExport_Click();
    void mnuPrint_Click();
    // What mnuPrint_Click prints: the tape with a heading (program, date, time) and its total.
    PrintModule::Printout printout() const;

    // A tape kept from the last run is on the model: show its places, total and last row.
    void showRestoredTape(int16_t decimalPlaces);
    // Runs the rest of a rebuild at once, so that the tape is whole: the program is ending.
    void finishRebuild();

signals:
    // A rebuild started (true) or ended (false); the tape is whole only when none runs.
    void rebuildRunning(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Layout (ExpressionFormLayout.cpp).
    void createControls();
    void createEntryArea();
    void keepEntryClearOfSpeaker();
    void createCommandLabels();
    void createTapeArea();
    void createMakerLabels();
    void createMenus();
    void createFormatMenu();
    void connectControls();
    void describeControls();
    // The labels that act as buttons, reached with Tab and pressed with Space or Enter.
    QList<FormLabel*> pressableLabels() const;
    QList<QWidget*> keyboardOrder() const;
    void setKeyboardOrder();
    FormLabel* addLabel(const QRect& twipsGeometry, const QString& text, const QFont& font, const QColor& fore,
                        std::optional<QColor> back = std::nullopt);
    FormLabel* addGlyph(const QRect& twipsGeometry, const QString& symbolFont, const QString& glyph, const QColor& fore,
                        std::optional<QColor> back, const QString& toolTip);

    void showTools(std::optional<ToolsTab> tab);
    QPoint menuPoint(const QWidget* label) const;

    // Entry (ExpressionFormEntry.cpp).
    // Text that does not fit into the entry line is refused whole, with a message.
    void limitEntryLength();
    void EvaluateEntry();
    // Evaluates `expression` into LastResult; false when the evaluator refused it (it has
    // said why). Shared by the entry line and the rebuild.
    bool evaluate(const QString& expression);
    void startReveal();
    bool parkedBeyondRightEdge() const;

    // Tape (ExpressionFormTape.cpp).
    void UpdateTotals();
    void subtotal();
    // True when the user confirmed and the tape was cleared.
    bool clearTape();
    // The total of an empty tape: none, and a green ∑.
    void showEmptyTotals();
    void deleteSelectedRecord();
    void startRebuild(const QStringList& expressions);
    void rebuildRow(const QString& expression);
    void endRebuild();
    QStringList wholeTapeExpressions() const;
    void selectLastRow();
    qsizetype selectedRow() const;
    // Pops MMcopy up; the tape's own menu also offers export and print.
    void copyOnMenuClose(const QString& text, QPoint globalPos, bool tapeMenu = false);
    // The Menu key or Shift+F10 on the tape opens its menu at the selected row; true when
    // the key was one of them (Shift+F10 elsewhere does nothing).
    bool opensTapeMenu(const QKeyEvent* key, const QWidget* widget);

    // Voice (ExpressionFormVoice.cpp).
    void CheckOperatorPair(QChar key);
    void ReadOutResult();
    void startVoiceCheck(int mode);
    void showInWords(const QString& text);
    void removeWordsOverlay();

    // Keys (ExpressionForm.cpp): the window's preview of a key, true when it consumed it.
    bool previewKey(QKeyEvent* key, QWidget* widget);
    bool editingTapeRow(const QWidget* widget) const;
    // F10, F11 and F12: the keys of the tape commands (ExpressionFormEntry.cpp).
    static bool isTapeCommandKey(int keyCode);
    bool pressesLabel(const QKeyEvent* key, QWidget* widget);

    void loadSoundLibrary();
    void releaseSoundLibrary();
    void writeClock();

    ProgramValues& m_values;
    Platform& m_platform;
    TapeVoice& m_voice;
    WindowDirectory* m_windows;
    SoundPlayer m_player;
    QString m_helpFile;
    QString m_pendingCopy;
    // Export or print ran from MMcopy, which then copies nothing.
    bool m_menuRanOwnItem = false;
    bool m_closing = false;
    // A rebuild takes at most this many ticks of Timer2 (and one to end).
    static constexpr qsizetype kRebuildTicks = 20;
    bool m_rebuildTickRunning = false;
    // Label2 shows an amount in words over the result area.
    bool m_wordsShown = false;
    const QEvent* m_lastKeyEvent = nullptr;
    QPointer<QWidget> m_lastKeyReceiver;
    // The key that pressed a command label, until its release.
    int m_labelPressKey = 0;
};
