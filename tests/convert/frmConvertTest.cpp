// The converter window offscreen: typed through real key events, switched through its controls.
#include "PlatformDoubles.h"
#include "Twips.h"
#include "frmConvert.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Positions in the catalogue, which are also the indexes of the window's option buttons.
constexpr int kLength = 0, kVolume = 2, kCapacity = 6, kTemperature = 7;
// Positions within the length category, shared by txtBox, Label1 and ValueText. In another
// category the same number means another unit.
constexpr int kKilometre = 0, kMetre = 1, kCentimetre = 3, kMillimetre = 4, kFemtometre = 9, kMile = 16;
constexpr int kFahrenheit = 1;

const QString kHint = QStringLiteral("提示：将需要转换的数值输入到下面对应的文字框中即可。");

struct Shown {
    int position;
    const char* text;
};

// gtest builds a new fixture for each test, so every test starts from a freshly opened window and
// typed values or options do not carry over.
class ConvertWindow : public ::testing::Test {
protected:
    // The window must be shown, since isVisible() is false for the children of a hidden window.
    void SetUp() override { window.show(); }

    // Each character pressed and released in the box, as a user types it.
    void type(int box, const char* text)
    {
        // The characters go in at the cursor, so a second call continues the text: "1" and then
        // "x" gives "1x". To replace the text, clear or select it first. A conversion follows each
        // character, not just the last one.
        window.txtBox[box]->setFocus();
        QTest::keyClicks(window.txtBox[box], QString::fromUtf8(text));
    }
    void expectShown(std::initializer_list<Shown> expected)
    {
        for (const Shown& s : expected)
            EXPECT_EQ(window.txtBox[s.position]->text().toStdString(), s.text) << "box " << s.position;
    }
    // Every box of the category in the shown form of one value, the typed box included.
    void expectEveryBox(const char* text)
    {
        // Only as many boxes as the category has units are looked at; the rest are hidden.
        for (int k = 0; k < UnitCatalogue::category(window.category()).unitCount(); ++k)
            EXPECT_EQ(window.txtBox[k]->text().toStdString(), text) << "box " << k;
    }
    // Every box of the category, the typed one included, in the form `pattern` describes.
    void expectEveryBoxMatches(const char* pattern)
    {
        // The pattern is anchored as a whole, so a box with extra characters fails, and a pattern
        // with "|" keeps its alternatives together.
        const QRegularExpression form(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
        for (int k = 0; k < UnitCatalogue::category(window.category()).unitCount(); ++k)
            EXPECT_TRUE(form.match(window.txtBox[k]->text()).hasMatch()) << "box " << k << ": " << window.txtBox[k]->text().toStdString();
    }
    void hover(int label)
    {
        QWidget* target = window.Label1[label];
        const QPointF local(target->width() / 2.0, target->height() / 2.0);
        // The event is sent straight to the label, without moving the real pointer. sendEvent()
        // returns after it is handled, so the result can be checked at once.
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    frmConvert window;
};

TEST_F(ConvertWindow, OpensOnLengthWithTwoDecimalsInPlainNotation)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("单位换算器"));
    EXPECT_EQ(window.mnuExit->text(), QStringLiteral("关闭本窗"));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window.category(), kLength);
    EXPECT_TRUE(window.Option1[0]->isChecked());
    EXPECT_TRUE(window.Option1Group->exclusive());
    EXPECT_TRUE(window.Option3->isChecked());
    EXPECT_FALSE(window.Option2->isChecked());
    EXPECT_FALSE(window.Check1->isChecked());
    EXPECT_TRUE(window.Frame2->isEnabled());
    EXPECT_EQ(window.HScroll1->minimum(), 0);
    EXPECT_EQ(window.HScroll1->maximum(), 32);
    EXPECT_EQ(window.HScroll1->value(), 2);
    // The places are held by two controls, the scroll bar and this field, which must agree from
    // the start.
    EXPECT_EQ(window.Text1->text(), QStringLiteral("2"));
    EXPECT_EQ(window.Text2->text(), kHint);
    EXPECT_EQ(window.Command1->text(), QStringLiteral("清零"));
    EXPECT_EQ(window.CurBox, 0);
    // The pattern stays empty until the scientific display is chosen.
    EXPECT_TRUE(window.SciPattern.isEmpty());
    // Length has 24 units, as many as there are boxes, so here none is hidden.
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        EXPECT_TRUE(window.ValueText[p].isEmpty());
        EXPECT_TRUE(window.txtBox[p]->isVisible()) << p;
        EXPECT_EQ(window.Label1[p]->text(), UnitCatalogue::category(kLength).names[p]);
    }
    const QStringList captions = {"长度", "面积", "体积", "重量", "密度", "速度", "容积", "温度", "药衡/金衡"};
    for (int i = 0; i < UnitCatalogue::kCategoryCount; ++i)
        EXPECT_EQ(window.Option1[i]->text(), captions[i]);
}

TEST_F(ConvertWindow, ControlsStandWhereTheFormPutsThem)
{
    // Expected and actual sizes are compared in pixels after the same conversion from twips, so
    // its rounding cannot cause a difference.
    EXPECT_EQ(window.centralWidget()->size(), QSize(twips(8115), twips(5400)));
    EXPECT_EQ(window.Option1[0]->geometry(), twipsRect(510, 1140, 720, 300));
    EXPECT_EQ(window.Option1[8]->geometry(), twipsRect(6360, 1140, 1245, 300));
    EXPECT_EQ(window.Frame2->geometry(), twipsRect(210, 120, 2790, 870));
    EXPECT_EQ(window.HScroll1->geometry(), twipsRect(1695, 465, 810, 240));
    EXPECT_EQ(window.Text1->geometry(), twipsRect(1935, 450, 345, 270));
    EXPECT_EQ(window.Check1->geometry(), twipsRect(3075, 660, 1470, 285));
    EXPECT_EQ(window.Text2->geometry(), twipsRect(3060, 225, 4815, 330));
    EXPECT_EQ(window.Command1->geometry(), twipsRect(6795, 690, 1050, 300));
    EXPECT_EQ(window.Command2->geometry(), twipsRect(90, 30, 7935, 1065));
    EXPECT_EQ(window.Frame1->geometry(), twipsRect(90, 1440, 7950, 3855));
    // The units stand in two columns of twelve rows, 300 twips apart. Position 11 is the last row
    // on the left (195 + 11 * 300 = 3495) and position 12 starts the right column at the top.
    EXPECT_EQ(window.Label1[0]->geometry(), twipsRect(120, 195, 1305, 270));
    EXPECT_EQ(window.txtBox[11]->geometry(), twipsRect(1440, 195 + 11 * 300, 2250, 270));
    EXPECT_EQ(window.Label1[12]->geometry(), twipsRect(3900, 195, 1650, 270));
    EXPECT_EQ(window.txtBox[23]->geometry(), twipsRect(5580, 195 + 11 * 300, 2250, 270));
    // A geometry is relative to the parent widget, so the positions above hold only with these
    // parents.
    EXPECT_EQ(window.Frame2, window.HScroll1->parentWidget());
    EXPECT_EQ(window.Frame1, window.txtBox[0]->parentWidget());
}

struct KeyCase {
    int category;
    int box;
    const char* typed;
    std::vector<Shown> shown; // the typed box shows exactly what was typed
};

// gtest finds this function through the parameter's type, so it must stay in the same namespace.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << "category " << c.category << " box " << c.box << " typed " << c.typed; }

// The fixture already is a testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeyRelease : public ConvertWindow, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyRelease, ConvertsLiveIntoEveryOtherBox)
{
    const KeyCase& c = GetParam();
    window.Option1_Click(c.category);
    type(c.box, c.typed);
    EXPECT_EQ(window.CurBox, c.box);
    // The typed box is not reformatted while typing: "0001.50" stays as it is, although the others
    // show its value as 1.5.
    EXPECT_EQ(window.txtBox[c.box]->text(), QString::fromUtf8(c.typed));
    for (const Shown& s : c.shown)
        EXPECT_EQ(window.txtBox[s.position]->text().toStdString(), s.text) << "box " << s.position;
}

// Lengths show negatives in brackets, while typed temperatures use a minus: -40 °F gives "-40.00"
// in the Celsius box. In the volume case, 1 立方市尺 is 1/27 of a cubic metre, 0.037, and shows as
// 0.04.
INSTANTIATE_TEST_SUITE_P(Cases, KeyRelease, testing::Values(
    KeyCase{kLength, kKilometre, "1", {{kMetre, "1,000.00"}, {kMile, "0.62"}, {kFemtometre, "1.00E+18"}}}, // too wide in full
    KeyCase{kLength, kKilometre, "-5", {{kMetre, "(5,000.00)"}, {kMile, "(3.11)"}}},
    KeyCase{kLength, kMetre, "1e3", {{kKilometre, "1.00"}, {kMillimetre, "1,000,000.00"}}},
    KeyCase{kLength, kMetre, "0001.50", {{kCentimetre, "150.00"}}},
    KeyCase{kLength, 11, "3", {{kMetre, "1.00"}, {10, "0.30"}, {12, "30.00"}}}, // 市尺
    KeyCase{kTemperature, kFahrenheit, "-40", {{0, "-40.00"}, {2, "233.15"}}},
    KeyCase{kTemperature, 2, "0", {{0, "-273.15"}, {1, "-459.67"}}},
    KeyCase{kTemperature, 0, "100", {{1, "212.00"}, {2, "373.15"}}},
    KeyCase{kCapacity, 0, "1", {{1, "1,000.00"}, {8, "0.26"}}},
    KeyCase{kVolume, 4, "1", {{5, "1,000.00"}, {0, "0.04"}}}));

TEST_F(ConvertWindow, TextThatIsNoNumberLeavesTheOtherBoxes)
{
    type(kKilometre, "1");
    // This continues the text to "1x". The other boxes keep the results of the "1" before it.
    type(kKilometre, "x");
    EXPECT_EQ(window.ValueText[kKilometre], QStringLiteral("1x"));
    expectShown({{kKilometre, "1x"}, {kMetre, "1,000.00"}, {kMile, "0.62"}});
    window.txtBox[kKilometre]->clear();
    // The handler is called directly, so the empty text is certain to be processed. The kept text
    // must stay "1x".
    window.txtBox_Change(kKilometre); // empty: converts nothing
    EXPECT_EQ(window.ValueText[kKilometre], QStringLiteral("1x"));
    expectShown({{kMetre, "1,000.00"}});
}

TEST_F(ConvertWindow, ABoxReachedByTheKeyboardConvertsWithItsOwnUnit)
{
    window.activateWindow();
    // Tab moves the focus only in an active window, and focusWidget() is null without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    type(kKilometre, "1");
    // The release reaches the box the press moved the focus to, as on a real keyboard.
    QTest::keyPress(window.txtBox[kKilometre], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window.txtBox[kMetre]);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window.CurBox, kKilometre); // reaching a box changes no text
    // CurBox follows the edit and not the focus, so it changes only with this key.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2")); // replaces the selected text
    EXPECT_EQ(window.CurBox, kMetre);
    expectShown({{kMetre, "2"}, {kKilometre, "0.00"}, {kMillimetre, "2,000.00"}});
}

TEST_F(ConvertWindow, ScrollBarReshowsEveryBoxTheTypedOneToo)
{
    type(kKilometre, "1");
    window.HScroll1->setValue(4);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("4"));
    // The new places are applied to the kept full value: 0.621371192237334 gives 0.6214, where the
    // shown 0.62 would have given 0.6200.
    expectShown({{kKilometre, "1.0000"}, {kMetre, "1,000.0000"}, {kMile, "0.6214"}});
    expectEveryBoxMatches(R"([\d,]+\.\d{4}|\d\.\d{4}E\+\d+)"); // the scientific form where too wide
    window.HScroll1->setValue(0);
    expectShown({{kKilometre, "1"}, {kMetre, "1,000"}, {kMile, "1"}});
}

TEST_F(ConvertWindow, TemperatureReshownByTheScrollBarUsesBrackets)
{
    window.Option1_Click(kTemperature);
    type(kFahrenheit, "-40");
    // Typing shows a negative temperature with a minus, while the scroll bar shows it again in
    // brackets, the typed box included. The two ways of filling the boxes differ here on purpose
    // of the test, so a change to one must not alter the other.
    expectShown({{0, "-40.00"}});
    window.HScroll1->setValue(3);
    expectShown({{0, "(40.000)"}, {kFahrenheit, "(40.000)"}, {2, "233.150"}});
}

TEST_F(ConvertWindow, ScientificDisplayAndBackRerunFromTheSourceBox)
{
    type(kMetre, "1234.5");
    // Choosing the scientific form reformats the source box too, unlike typing.
    window.Option2->click();
    EXPECT_EQ(window.SciPattern, QStringLiteral("0.00E+"));
    expectShown({{kMetre, "1.23E+3"}, {kKilometre, "1.23E+0"}, {kMillimetre, "1.23E+6"}});
    expectEveryBoxMatches(R"(\d\.\d\dE[+-]\d+)");
    // The pattern follows the number of places while the scientific display is on.
    window.HScroll1->setValue(0);
    EXPECT_EQ(window.SciPattern, QStringLiteral("0E+"));
    expectShown({{kMetre, "1E+3"}, {kMillimetre, "1E+6"}});
    // Back to plain: converted from the kept 1234.5, not from the shown 1E+3.
    window.Option3->click();
    // The centimetres come from 1234.5 m. The metre box still shows 1E+3, because going back to
    // plain fills only the other boxes; its exact text is kept in ValueText.
    expectShown({{kCentimetre, "123,450"}, {kKilometre, "1"}, {kMetre, "1E+3"}});
    EXPECT_EQ(window.ValueText[kMetre], QStringLiteral("1234.5"));
}

TEST_F(ConvertWindow, FewerDecimalsDoNotRoundTheSourceOfTheNextRerun)
{
    type(kKilometre, "1.23456");
    window.HScroll1->setValue(0);
    expectShown({{kKilometre, "1"}});
    // Plain is already chosen, yet the click converts again. It must start from the kept 1.23456,
    // giving 1,235; the shown "1" would give 1,000.
    window.Option3->click();
    expectShown({{kMetre, "1,235"}, {kKilometre, "1"}});
    // The selection makes the typed "19" replace the shown text instead of extending it.
    window.txtBox[kKilometre]->selectAll();
    type(kKilometre, "19"); // typed again: the box's own text counts
    window.Option3->click();
    expectShown({{kMetre, "19,000"}});
}

TEST_F(ConvertWindow, UnformattedDataDisablesTheFormatFrame)
{
    type(kKilometre, "1");
    window.Check1->click();
    EXPECT_FALSE(window.Frame2->isEnabled());
    // Qt reports a widget as disabled when its parent is, so disabling the frame is enough. The
    // element type is spelled out because pointers to different widget classes cannot be deduced
    // as one list.
    for (QWidget* inFrame : std::initializer_list<QWidget*>{window.Option2, window.Option3, window.HScroll1, window.Text1})
        EXPECT_FALSE(inFrame->isEnabled());
    // Without formatting, the boxes show the kept 15-digit texts, without separators or fixed
    // places.
    expectShown({{kMile, "0.621371192237334"}, {kMetre, "1000"}, {kFemtometre, "1E+18"}, {kKilometre, "1"}});
    window.Check1->click();
    EXPECT_TRUE(window.Frame2->isEnabled());
    EXPECT_TRUE(window.HScroll1->isEnabled());
    expectShown({{kMile, "0.62"}, {kMetre, "1,000.00"}});
}

TEST_F(ConvertWindow, ClearThenScrollShowsZeroEverywhere)
{
    type(kMile, "3");
    // Clearing empties the boxes but sets the kept values to "0". That is why moving the scroll
    // bar afterwards shows 0.000 everywhere instead of leaving the boxes blank.
    window.Command1->click();
    EXPECT_EQ(window.CurBox, 0);
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        EXPECT_EQ(window.ValueText[p], QStringLiteral("0"));
        EXPECT_TRUE(window.txtBox[p]->text().isEmpty());
    }
    window.HScroll1->setValue(3);
    expectEveryBox("0.000");
}

TEST_F(ConvertWindow, HoverOnALabelShowsItsFullPrecisionText)
{
    type(kKilometre, "1");
    // The box shows 0.62, while the hint line gives the kept text with all its digits.
    hover(kMile);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("0.621371192237334"));
    hover(kKilometre);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("1"));
}

TEST_F(ConvertWindow, ACategoryShowsItsUnitsOnly)
{
    type(kKilometre, "1");
    window.Option1Group->button(kTemperature)->click();
    EXPECT_TRUE(window.Option1[kTemperature]->isChecked());
    EXPECT_FALSE(window.Option1[kLength]->isChecked());
    // The loop covers the hidden boxes as well, so no figure of the old category can reappear when
    // they are shown again.
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        EXPECT_EQ(window.txtBox[p]->isVisible(), p < 3) << p;
        EXPECT_EQ(window.Label1[p]->isVisible(), p < 3) << p;
        EXPECT_TRUE(window.txtBox[p]->text().isEmpty()) << p;
    }
    EXPECT_EQ(window.Label1[2]->text(), QStringLiteral("凯尔文温度"));
    for (const QString& kept : window.ValueText)
        EXPECT_TRUE(kept.isEmpty()) << kept.toStdString();
}

TEST_F(ConvertWindow, ArrowKeysStepThroughTheCategoriesLikeOptionButtons)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), window.Option1[kLength]); // first in the tab order
    // One arrow key both checks the next button and switches the category, with no click or space
    // bar needed.
    QTest::keyClick(window.Option1[kLength], Qt::Key_Right);
    EXPECT_EQ(window.category(), 1);
    EXPECT_TRUE(window.Option1[1]->isChecked());
    EXPECT_EQ(window.Label1[0]->text(), QStringLiteral("平方公里"));
}

// A real key press and its release, the release reaching wherever the press put the focus.
void pressAndRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Some widget must have the focus, so callers activate the window first. The focus is looked
    // up again for the release, as the press may have moved it.
    QTest::keyPress(QApplication::focusWidget(), key, modifiers);
    QTest::keyRelease(QApplication::focusWidget(), key, modifiers);
}

TEST_F(ConvertWindow, KeysThatChangeNoTextConvertNothing)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // This unit, 0.32 m, stands directly before the mile, so a single Tab leads to a box whose
    // figure, 0.0001988 miles, shows as 0.00.
    constexpr int kYingzaoChi = 15;
    type(kYingzaoChi, "1");
    pressAndRelease(Qt::Key_Tab); // onto 英里, which shows 0.00
    ASSERT_EQ(QApplication::focusWidget(), window.txtBox[kMile]);
    EXPECT_EQ(window.CurBox, kYingzaoChi);
    // Had the release of Tab converted from the mile box, its shown 0.00 would have turned the
    // other figures into zeros.
    expectShown({{kYingzaoChi, "1"}, {kMetre, "0.32"}, {kMillimetre, "320.00"}, {kMile, "0.00"}});
    // Selecting and copying a rounded figure reads nothing back from it.
    window.txtBox[kMetre]->setFocus();
    pressAndRelease(Qt::Key_A, Qt::ControlModifier);
    pressAndRelease(Qt::Key_C, Qt::ControlModifier);
    pressAndRelease(Qt::Key_Home);
    EXPECT_EQ(window.CurBox, kYingzaoChi);
    expectShown({{kYingzaoChi, "1"}, {kMillimetre, "320.00"}});
    // The mile's kept value still has its full digits, so nothing was read back from a rounded
    // figure.
    EXPECT_EQ(window.ValueText[kMile], QStringLiteral("0.000198838781515947")); // 0.32 / 1609.344
}

// The line edit's own context menu entry, by its (untranslated) text.
void triggerContextEntry(QLineEdit* box, const char* text)
{
    // createStandardContextMenu() hands the new menu to the caller, so it is deleted here when the
    // function ends.
    const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    // The beginning of the text is compared because an entry may be followed by its shortcut.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QString::fromLatin1(text)))
            return action->trigger();
    ADD_FAILURE() << "no entry " << text;
}

TEST_F(ConvertWindow, EveryEditConvertsPasteUndoAndInputMethodToo)
{
    // The clipboard is filled before the menu is made, since Paste is disabled with nothing to
    // paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    window.txtBox[kKilometre]->setFocus();
    triggerContextEntry(window.txtBox[kKilometre], "&Paste");
    expectShown({{kKilometre, "7"}, {kMetre, "7,000.00"}});
    type(kKilometre, "5");
    expectShown({{kMetre, "75,000.00"}});
    // Undo takes back the typed 5 and must convert again, or the metres would stay at 75,000.00
    // beside a 7.
    triggerContextEntry(window.txtBox[kKilometre], "&Undo");
    expectShown({{kKilometre, "7"}, {kMetre, "7,000.00"}});
    // Text committed by an input method, with no key event at all.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("2"));
    QApplication::sendEvent(window.txtBox[kKilometre], &commit);
    expectShown({{kKilometre, "72"}, {kMetre, "72,000.00"}});
    // Pasting with the middle button needs a separate selection clipboard, which only some
    // platforms have.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        QGuiApplication::clipboard()->setText(QStringLiteral("3"), QClipboard::Selection);
        window.txtBox[kMetre]->clear();
        QTest::mouseClick(window.txtBox[kMetre], Qt::MiddleButton);
        expectShown({{kMetre, "3"}, {kKilometre, "0.00"}, {kMillimetre, "3,000.00"}});
    }
}

TEST_F(ConvertWindow, FullWidthDigitsAndSignsReadAsAscii)
{
    // Keys of a keyboard in full-width mode, each pressed and released with its text.
    window.txtBox[kKilometre]->setFocus();
    // Each event carries its character as text with an unknown key, so the box can rely only on
    // the text.
    for (QChar c : QStringLiteral("－１２．５"))
        QTest::sendKeyEvent(QTest::Click, window.txtBox[kKilometre], Qt::Key_unknown, QString(c), Qt::NoModifier);
    // The typed box keeps its full-width characters, and only their reading changes: -12.5 km is
    // -12,500 m or about -7.77 miles.
    expectShown({{kKilometre, "－１２．５"}, {kMetre, "(12,500.00)"}, {kMile, "(7.77)"}});
    window.txtBox[kMetre]->clear();
    QInputMethodEvent commit; // an input method's commit
    // A group separator, an exponent and its sign in one commit: 1500 m, so 1.50 km.
    commit.setCommitString(QStringLiteral("１，５００ｅ＋０"));
    QApplication::sendEvent(window.txtBox[kMetre], &commit);
    expectShown({{kKilometre, "1.50"}, {kMillimetre, "1,500,000.00"}});
}

TEST_F(ConvertWindow, ACategoryChangeStartsThatCategoryFresh)
{
    type(kKilometre, "1");
    window.Option1Group->button(kTemperature)->click();
    // No value has been typed since the change, so the scroll bar has nothing to show and must not
    // bring in zeros or old lengths.
    window.HScroll1->setValue(3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(window.txtBox[p]->text().isEmpty()) << p;
    window.Option1Group->button(1)->click(); // 面积
    // The constant is only a position here: label 16 now names an area, and the earlier mile
    // figure must not appear for it.
    hover(kMile);
    EXPECT_TRUE(window.Text2->text().isEmpty()) << window.Text2->text().toStdString();
    window.Option1Group->button(kTemperature)->click();
    // Clearing a length stores zeros that the scroll bar then shows. For temperatures the boxes
    // must stay empty instead.
    window.Command1->click();
    window.HScroll1->setValue(2); // no 0 °C = 0 °F = 0 K
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(window.txtBox[p]->text().isEmpty()) << p;
    type(0, "100");
    expectShown({{1, "212.00"}, {2, "373.15"}});
}

TEST_F(ConvertWindow, ClickingTheCategoryShownErasesNothing)
{
    type(kKilometre, "1");
    // The button shown as checked is clicked again. Unlike a change to another category, this must
    // keep both the boxes and the full-precision texts.
    window.Option1Group->button(kLength)->click();
    EXPECT_TRUE(window.Option1[kLength]->isChecked());
    expectShown({{kKilometre, "1"}, {kMetre, "1,000.00"}, {kMile, "0.62"}});
    hover(kMile);
    EXPECT_EQ(window.Text2->text(), QStringLiteral("0.621371192237334"));
}

TEST_F(ConvertWindow, AnOverflowShowsInfWhereverItReaches)
{
    type(kKilometre, "1e308"); // "1e30" on the way gave 1E+33 m
    for (int box : {kMetre, kCentimetre, kMillimetre, kFemtometre})
        EXPECT_EQ(window.txtBox[box]->text(), QStringLiteral("INF")) << box;
    // The boxes of smaller figures show them, read as the same number.
    EXPECT_EQ(window.ValueText[kMile], QStringLiteral("6.21371192237334E+307"));
    EXPECT_EQ(window.txtBox[kMile]->text(), QStringLiteral("6.21E+307"));
    window.txtBox[kKilometre]->clear();
    type(kKilometre, "-1e999"); // too large for a double: an overflow, too
    for (int box : {kMetre, kMile, kFemtometre})
        EXPECT_EQ(window.txtBox[box]->text(), QStringLiteral("-INF")) << box;
    window.Option1Group->button(kTemperature)->click();
    type(0, "1e308");
    // 1e308 °C times 1.8 passes the largest double, about 1.797e308, while adding 273.15 for
    // Kelvin changes nothing at this size.
    expectShown({{1, "INF"}, {2, "1.00E+308"}});
}

// What a box can show without cutting: its width less frame and margins.
bool fitsIn(const QLineEdit* box)
{
    const int room = box->width() - 2 * 2 - 2 * 2; // frame and the line edit's own margin, each side
    // The width is measured in the box's own font, since characters differ in width and a count of
    // them would not tell whether the text is cut.
    return box->fontMetrics().horizontalAdvance(box->text()) <= room;
}

TEST_F(ConvertWindow, AFigureWiderThanItsBoxIsShownInAFormThatFits)
{
    type(kKilometre, "1");
    EXPECT_EQ(window.txtBox[kFemtometre]->text(), QStringLiteral("1.00E+18"));
    // The tooltip holds the full form only when the box had to shorten it; an empty tooltip means
    // that the box shows everything.
    EXPECT_EQ(window.txtBox[kFemtometre]->toolTip(), QStringLiteral("1,000,000,000,000,000,000.00"));
    EXPECT_TRUE(window.txtBox[kMetre]->toolTip().isEmpty()); // 1,000.00 fits
    const auto everyBoxFits = [this](const char* when) {
        for (int k = 0; k < UnitCatalogue::category(window.category()).unitCount(); ++k)
            EXPECT_TRUE(fitsIn(window.txtBox[k])) << when << " box " << k << ": " << window.txtBox[k]->text().toStdString();
    };
    window.txtBox[kKilometre]->clear();
    type(kKilometre, "-123456.789");
    everyBoxFits("plain, 2");
    // With 32 places even the typed box is too narrow, so it is shortened as well and its tooltip
    // carries the bracketed full figure.
    window.HScroll1->setValue(32);
    everyBoxFits("plain, 32");
    EXPECT_EQ(window.txtBox[kKilometre]->toolTip().toStdString(), "(123,456.78900000000000000000000000000000)");
    window.Option2->click();
    everyBoxFits("scientific, 32");
    // How many digits fit depends on the font, so only the start and the exponent are fixed:
    // -123456.789 km is -1.23456789E+8 m.
    EXPECT_TRUE(window.txtBox[kMetre]->text().startsWith(QStringLiteral("-1.23456789"))) << window.txtBox[kMetre]->text().toStdString();
    EXPECT_TRUE(window.txtBox[kMetre]->text().endsWith(QStringLiteral("E+8")));
    window.Check1->click();
    everyBoxFits("unformatted");
    window.Option1_Click(kTemperature);
    type(0, "-1.23456789012345e-100");
    everyBoxFits("temperature");
}

TEST_F(ConvertWindow, DecimalPlacesAreReachedAndChangedByKeys)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    type(kKilometre, "1.23456789");
    // Tab from the categories through the boxes and the format options reaches the places.
    window.Option1[kLength]->setFocus();
    // The limit of 40 steps ends the loop if the field cannot be reached by Tab; the assertion
    // after it then reports the failure.
    for (int tabs = 0; tabs < 40 && !window.Text1->hasFocus(); ++tabs)
        pressAndRelease(Qt::Key_Tab);
    ASSERT_TRUE(window.Text1->hasFocus()) << QApplication::focusWidget()->metaObject()->className();
    // The steps build on each other, starting from 2 places. The arrows move by one and the page
    // keys by ten, both stopping at the ends: Page Down from 3 gives 0, and Page Up from 30 gives
    // 32. A null text means that only the places are checked.
    const struct {
        Qt::Key key;
        int places;
        const char* metres;
    } steps[] = {
        {Qt::Key_Up, 3, "1,234.568"},      {Qt::Key_Up, 4, "1,234.5679"},  {Qt::Key_Down, 3, "1,234.568"},
        {Qt::Key_PageDown, 0, "1,235"},    {Qt::Key_PageUp, 10, "1,234.5678900000"},
        {Qt::Key_PageUp, 20, nullptr},     {Qt::Key_PageUp, 30, nullptr},  {Qt::Key_PageUp, 32, nullptr},
        {Qt::Key_Up, 32, nullptr},         {Qt::Key_PageDown, 22, nullptr}, {Qt::Key_Down, 21, nullptr},
    };
    for (const auto& step : steps) {
        pressAndRelease(step.key);
        EXPECT_EQ(window.HScroll1->value(), step.places) << step.key;
        EXPECT_EQ(window.Text1->text(), QString::number(step.places));
        if (step.metres)
            expectShown({{kMetre, step.metres}});
    }
    // Typed over: the places follow each digit, and more than 32 is not taken.
    pressAndRelease(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.Text1, QStringLiteral("5"));
    EXPECT_EQ(window.HScroll1->value(), 5);
    expectShown({{kMetre, "1,234.56789"}});
    pressAndRelease(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.Text1, QStringLiteral("12"));
    EXPECT_EQ(window.HScroll1->value(), 12);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("12"));
    pressAndRelease(Qt::Key_A, Qt::ControlModifier);
    // The 4 can be taken but 40 cannot. What remains is left open here, as long as it is at most
    // 32 and both controls agree.
    QTest::keyClicks(window.Text1, QStringLiteral("40"));
    EXPECT_LE(window.HScroll1->value(), 32);
    EXPECT_EQ(window.Text1->text(), QString::number(window.HScroll1->value()));
    // The scroll bar's arrows still move it, and the places show it.
    window.HScroll1->setValue(7);
    EXPECT_EQ(window.Text1->text(), QStringLiteral("7"));
}

TEST_F(ConvertWindow, ScreenReadersHearThePlacesAndTheCategoriesAsExclusiveChoices)
{
    // Qt owns the returned interface, so it is not deleted here.
    QAccessibleInterface* places = QAccessible::queryAccessibleInterface(window.Text1);
    ASSERT_TRUE(places);
    EXPECT_EQ(places->role(), QAccessible::SpinBox);
    EXPECT_EQ(places->text(QAccessible::Name), QStringLiteral("小数点后位数"));
    EXPECT_TRUE(places->state().focusable);
    EXPECT_FALSE(places->state().readOnly);
    ASSERT_TRUE(places->valueInterface());
    EXPECT_EQ(places->valueInterface()->currentValue().toInt(), 2);
    EXPECT_EQ(places->valueInterface()->minimumValue().toInt(), 0);
    EXPECT_EQ(places->valueInterface()->maximumValue().toInt(), 32);
    // Setting the value this way sends no key event, yet it must reach the scroll bar just as
    // typing does.
    places->valueInterface()->setCurrentValue(6); // a screen reader's own way of setting it
    EXPECT_EQ(window.HScroll1->value(), 6);
    for (int i = 0; i < UnitCatalogue::kCategoryCount; ++i) {
        QAccessibleInterface* category = QAccessible::queryAccessibleInterface(window.Option1[i]);
        ASSERT_TRUE(category);
        EXPECT_EQ(category->role(), QAccessible::RadioButton) << i;
        EXPECT_EQ(category->text(QAccessible::Name), UnitCatalogue::category(i).caption);
        // Exactly one category may report itself as checked, or a screen reader would announce
        // several choices at once.
        EXPECT_EQ(category->state().checked, i == kLength) << i;
    }
    window.Option1Group->button(kTemperature)->click();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window.Option1[kTemperature])->state().checked);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window.Option1[kLength])->state().checked);
}

TEST_F(ConvertWindow, CloseCommandClosesTheWindow)
{
    // Checked first, because a window that was never visible would pass the last line without
    // being closed.
    ASSERT_TRUE(window.isVisible());
    window.mnuExit->trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ConvertWindow, ActivationKeepsItOnTop)
{
    // The flag is taken off first, since the window opens with it and the check would otherwise
    // pass without Form_Activate() doing anything.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, false);
    window.Form_Activate();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(ConvertWindowPlacement, OpensCentredOverTheMainWindow)
{
    // The main window is declared first so that it is destroyed last. The other way round, it
    // would delete its child, which lives on the stack.
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 600, 400);
    frmConvert window(&mainWindow);
    // One pixel of difference is allowed because halving an odd width in whole pixels rounds. Only
    // the horizontal centre is compared.
    EXPECT_LE(std::abs(window.frameGeometry().center().x() - mainWindow.frameGeometry().center().x()), 1);
}

} // namespace
