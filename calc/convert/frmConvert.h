#pragma once
#include "ConvertDisplay.h"
#include "FormLabel.h"
#include "UnitConversion.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <cstdint>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;

// The unit converter: a value typed into one unit's box converts live, on every edit of its
// text, into every other unit of the chosen category. The tables and the conversion live in
// UnitCatalogue and UnitConversion, the box texts in ConvertDisplay; this window wires the
// controls to them. Layout in frmConvertLayout.cpp.
class frmConvert : public QMainWindow {
    Q_OBJECT
public:
    // Opens centred over `mainWindow` when there is one.
    explicit frmConvert(QWidget* mainWindow = nullptr);
    ~frmConvert() override;

    // The category shown, 0 to 8.
    int category() const { return m_category; }
    // Closed and waiting to be deleted: the next reference creates a fresh window.
    bool isClosed() const { return m_closed; }

    // Controls, by their form names.
    QList<QPushButton*> Option1;
    QButtonGroup* Option1Group = nullptr;
    QFrame* Command2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option2 = nullptr;
    QLabel* Label2 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QSpinBox* Text1 = nullptr; // the places, typed or stepped by keys, over the scroll bar
    QCheckBox* Check1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QList<FormLabel*> Label1;
    QList<QLineEdit*> txtBox;
    QAction* mnuExit = nullptr;

    // Window state.
    int16_t CurBox = 0;
    ValueTexts ValueText;
    QString SciPattern;

public slots:
    void Form_Activate();
    void Option1_Click(int index);
    // Every change of a box's text by the user: typed, pasted, undone, dropped or committed
    // by an input method; the window's own writes and keys that change nothing do not count.
    void txtBox_Change(int index);
    void HScroll1_Change();
    void Option2_Click();
    void Option3_Click();
    void Check1_Click();
    void Command1_Click();
    void Label1_MouseMove(int index);
    void mnuExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_closed = false;
    // Layout (frmConvertLayout.cpp).
    void createControls();
    void createPanel(QWidget* client);
    void createCategoryButtons(QWidget* client);
    void createFormatFrame(QWidget* client);
    void createUnitRows(QWidget* client);
    void connectControls();
    void placeOver(QWidget* mainWindow);

    void showCategory(int index);
    void convertFrom(int box);
    void showBox(int position, NumberFormats::Negatives negatives);
    ConvertDisplay::Options displayOptions() const;
    const UnitCategory& units() const;

    // The room of a unit box for its text, and the advances of the characters of figures.
    struct BoxRoom {
        int width = -1;
        QFont font;
        int pixels = 0;
        QHash<QChar, int> figureAdvances;
        int widthOf(const QString& text, const QFontMetrics& metrics) const;
    };
    const BoxRoom& boxRoom();
    BoxRoom m_boxRoom;

    int m_category = 0;
    // What the window itself last wrote into the source box: a re-run finds the kept
    // full-precision text behind it rather than its rounded rendering.
    QString m_sourceShown;
};
