/*
 * Drives the real tools window with its dialogs, shell and other platform services replaced by
 * recording doubles. Some tests set widgets and call the click handlers directly; others show the
 * window and send mouse, key or window events, where focus, layout or queued work matters. The
 * window shares a ProgramValues with the evaluator: it supplies the angle mode and listens for
 * constants while loaded, and the constants outlive it. The fixture therefore connects the two on
 * loading and separates them before the window is destroyed. Tests outside the fixture build their
 * own window to control its parent, its dialogs or the moment of its construction.
 */
#include "AssetLogo.h"
#include "FormulaTab.h"
#include "NumberFormats.h"
#include "PlatformDoubles.h"
#include "ProgramValues.h"
#include "QtDialogs.h"
#include "Twips.h"
#include "frmTools.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QScreen>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWindowStateChangeEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Goes into the factor from degrees to radians in example(), whose result is compared as text, so
// its digits count.
constexpr double kPi = 3.14159265358979;

// One program's values and doubles; the window is loaded as the window directory loads it
// and serves the evaluator's angle mode and constant list while it exists.
class ToolsWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Set before load(), so that the window finds the recording dialogs from its construction
        // on.
        values.dialogs = &doubles.dialogs;
        load();
    }
    void TearDown() override { unload(); }

    void load()
    {
        // The window is built first and then registered twice in values: as the source of the
        // angle mode and as the listener for constants.
        tools = std::make_unique<frmTools>(values, doubles.platform);
        values.angleSource = tools.get();
        values.constantListener = tools.get();
    }
    void unload()
    {
        // Both registrations go before the window does, so values is not left pointing at a
        // destroyed object. Calling this with no window loaded does no harm, as reset() on an
        // empty pointer does nothing.
        values.angleSource = nullptr;
        values.constantListener = nullptr;
        tools.reset();
    }
    void addConstant(const char* name, const char* value)
    {
        // Takes the user's way through the two boxes and the button's handler, so a rejection
        // shows up as a recorded dialog and not as a return value.
        tools->txtConstName->setText(QString::fromUtf8(name));
        tools->txtConstValue->setText(QString::fromUtf8(value));
        tools->cmdAddConst_Click();
    }
    QStringList constantRows() const
    {
        QStringList rows;
        for (int i = 0; i < tools->lstConstants->count(); ++i)
            rows << tools->lstConstants->item(i)->text();
        return rows;
    }
    void selectConstantRow(int row)
    {
        // The row becomes both the current and the only selected one, whatever was selected
        // before.
        tools->lstConstants->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    static double example(double angleFactor, double a)
    {
        // The window's default formula, written in C++. angleFactor is kPi / 180 for degrees and 1
        // for radians, and log10 is formed from two natural logarithms. In degrees with a = 13.8
        // the result is about 652.64.
        return 8 * 92 - std::sin(45 * angleFactor) / std::tan(34 * angleFactor) * 8 * std::sqrt(98.0) -
               3 * (std::log(34.0) / std::log(10.0)) / a;
    }

    ProgramValues values;
    PlatformDoubles doubles;
    // Declared last and so destroyed first, while the values and doubles it was built on still
    // exist.
    std::unique_ptr<frmTools> tools;
};

TEST_F(ToolsWindow, LoadsWithItsInitialContents)
{
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("岚泰计算器辅助工具"));
    ASSERT_EQ(tools->SSTab1->count(), 3);
    EXPECT_EQ(tools->SSTab1->tabText(0), QStringLiteral("公式计算"));
    EXPECT_EQ(tools->SSTab1->tabText(1), QStringLiteral("财务计算"));
    EXPECT_EQ(tools->SSTab1->tabText(2), QStringLiteral("方程式计算"));
    EXPECT_EQ(tools->mnuExit->text(), QStringLiteral("关闭本窗"));
    // isHidden() tells whether the panel itself was hidden. isVisible() would be false for every
    // child here, because the window has not been shown.
    EXPECT_TRUE(tools->FrameAbout->isHidden());
    // The panel takes the place of the tabs when it is shown, so both need the same rectangle.
    EXPECT_EQ(tools->FrameAbout->geometry(), tools->SSTab1->geometry());

    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A"));
    EXPECT_EQ(tools->Text1->text(), QStringLiteral("0"));
    EXPECT_TRUE(tools->OpAngle->isChecked());
    EXPECT_FALSE(tools->OpArc->isChecked());
    EXPECT_EQ(tools->Frame1->title(), QStringLiteral("用户自建常量"));
    EXPECT_EQ(tools->txtConstName->text(), QStringLiteral("A"));
    EXPECT_EQ(tools->txtConstValue->text(), QStringLiteral("13.8"));
    EXPECT_EQ(tools->lstConstants->count(), 0);
    EXPECT_EQ(tools->lstConstants->toolTip(), QStringLiteral("  用户可以自建常量，添加到本框后，才能带入公式。"));
    // Compared character by character: the blanks that align the rows, including those at the
    // ends, belong to the texts.
    const char* operators[] = {" ^   ---乘方",          "Sqr( )---开平方",     "Sqr(Sqr( ))---开三次方", "Sin( )---正玄",
                               "Cos( )---余玄",         "Tan( )---正切",       "Abs( )---绝对值 ",       "Log( )---以e为底对数 ",
                               "Logn( )--以n为底对数",   "xMODy   --取模",      "Pi    --圆周率"};
    ASSERT_EQ(tools->lstTocan->count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(tools->lstTocan->item(i)->text().toStdString(), operators[i]);

    EXPECT_EQ(tools->fmuFrame1->title(), QStringLiteral("方程式 1"));
    EXPECT_TRUE(tools->fmuOption1->isChecked());
    EXPECT_EQ(tools->fmuLabel5->text(), QStringLiteral(" x ="));
    EXPECT_EQ(tools->fmuLabel7->text(), QStringLiteral(" z ="));
    // The instruction text separates its lines with "\r\n", while the text widget gives them back
    // with "\n"; hence the different separator two lines further on.
    EXPECT_EQ(frmTools::instructionText().split(QStringLiteral("\r\n")).size(), 8);
    EXPECT_TRUE(frmTools::instructionText().endsWith(QStringLiteral("8  ")));
    EXPECT_EQ(tools->fmuText1->toPlainText().split(u'\n').first(), QStringLiteral("公式填写添加方法："));

    ASSERT_EQ(tools->Combo1->count(), 10);
    EXPECT_EQ(tools->Combo1->currentIndex(), 0);
    EXPECT_EQ(tools->Combo1->itemText(9), QStringLiteral("计算投资净现值"));
    EXPECT_TRUE(tools->lblAssets->text().startsWith(QStringLiteral("计算某项存款的未来价值")));
    EXPECT_EQ(tools->lblLogo->text(), QStringLiteral("A"));
    EXPECT_EQ(tools->lblLogo->toolTip(), QStringLiteral("点击此处做计算"));
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

TEST_F(ToolsWindow, FormulaExampleNeedsAThenFollowsTheAngleOption)
{
    // The default formula uses A, but the constant list starts empty, so the first evaluation has
    // to fail and leave the result box as it was.
    tools->cmdParse_Click();
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("常量名 A 不存在！"));
    EXPECT_EQ(tools->Text1->text(), QStringLiteral("0"));
    EXPECT_FALSE(values.ParseFailed); // cleared, so the main window's next result counts

    // Needs no typing, as the two boxes start out with A and 13.8.
    tools->cmdAddConst_Click();
    EXPECT_EQ(constantRows(), QStringList{QStringLiteral("A = 13.8")});
    tools->cmdParse_Click();
    EXPECT_EQ(tools->Text1->text(), NumberFormats::general(example(kPi / 180, 13.8)));

    // Switching to radians changes the factor in the same formula to 1; the constant stays as it
    // is.
    tools->OpArc->setChecked(true);
    tools->cmdParse_Click();
    EXPECT_EQ(tools->Text1->text(), NumberFormats::general(example(1, 13.8)));

    unload(); // a fresh window reads degrees again; the constant lives on
    load();
    EXPECT_EQ(tools->angleMode(), AngleMode::Degrees);
    tools->cmdParse_Click();
    EXPECT_EQ(tools->Text1->text(), NumberFormats::general(example(kPi / 180, 13.8)));
}

TEST_F(ToolsWindow, ConstantsAddedHereWorkInTheSharedEvaluator)
{
    // The blanks round the name are kept in the list and in ConstantNames, but the evaluator finds
    // the constant without them and in either case: A1_B*3 gives 6. The value is listed as typed,
    // "1e3", and counts as 1000.
    addConstant(" a1_b ", "2");
    addConstant("K", "1e3");
    EXPECT_EQ(constantRows(), (QStringList{" a1_b  = 2", "K = 1e3"}));
    EXPECT_EQ(values.ConstantNames, (QStringList{" a1_b ", "K"}));
    EXPECT_EQ(values.Parser.ParseExpression(QStringLiteral("A1_B*3")), 6);
    EXPECT_EQ(values.Parser.ParseExpression(QStringLiteral("k")), 1000);
}

struct Rejection {
    const char* name;
    const char* value;
    const char* message;
    MsgIcon icon;
};

// The icon differs with the cause: a blank name or a bad value brings an exclamation mark, the
// other refusals no icon. "Blog" is refused as reserved although it is not itself an operator's
// name, and "a" clashes with A because case does not count.
TEST_F(ToolsWindow, RejectedConstantsShowWhyAndListNothing)
{
    const Rejection cases[] = {
        {"  ", "1", "请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。例如: Axy_2", MsgIcon::Exclamation},
        {"B", "abc", "请填入有效数字!", MsgIcon::Exclamation},
        {"B", "", "请填入有效数字!", MsgIcon::Exclamation},
        {"1A", "1", "常量名必须以字母打头。", MsgIcon::None},
        {"A-B", "1", "无效常量名。", MsgIcon::None},
        {"A B", "1", "无效常量名。", MsgIcon::None},
        {"pi", "1", "常量已存在！", MsgIcon::None},
        {"Blog", "1", "该名称是保留字。", MsgIcon::None},
        {"a", "2", "常量已存在！", MsgIcon::None}, // "A" is there already
    };
    addConstant("A", "1");
    for (const Rejection& c : cases) {
        // Emptied for each case, so that exactly one recorded dialog belongs to this rejection.
        doubles.dialogs.shown.clear();
        addConstant(c.name, c.value);
        ASSERT_EQ(doubles.dialogs.shown.size(), 1u) << c.name;
        EXPECT_EQ(doubles.dialogs.shown[0].text.toStdString(), c.message) << c.name;
        EXPECT_EQ(doubles.dialogs.shown[0].icon, c.icon) << c.name;
        EXPECT_EQ(doubles.dialogs.shown[0].title, AppTitle);
        EXPECT_EQ(constantRows(), QStringList{QStringLiteral("A = 1")}) << c.name;
        EXPECT_EQ(values.ConstantNames, QStringList{QStringLiteral("A")}) << c.name;
    }
}

TEST_F(ToolsWindow, RemovingTheSelectedRowRemovesItsConstantOnly)
{
    // Nothing is selected yet, so the button has to ask for a choice instead of removing
    // something.
    tools->cmdRemoveConst_Click();
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("请指定要删除的常量!"));
    EXPECT_EQ(doubles.dialogs.shown.back().icon, MsgIcon::Exclamation);

    addConstant("A", "1");
    addConstant("B", "2");
    addConstant("C", "3");
    selectConstantRow(1);
    tools->cmdRemoveConst_Click();
    EXPECT_EQ(constantRows(), (QStringList{"A = 1", "C = 3"}));
    EXPECT_EQ(values.ConstantNames, (QStringList{"A", "C"}));
    EXPECT_FALSE(values.Parser.ConstantExists(QStringLiteral("B")));
    // 1*10 + 3 = 13 shows that the neighbours of the removed constant kept their own values.
    EXPECT_EQ(values.Parser.ParseExpression(QStringLiteral("A*10+C")), 13);
}

// After a removal the next row is selected (the previous one after the last row), so the
// button pressed again goes on deleting.
TEST_F(ToolsWindow, RemovingSelectsTheNextRowSoPressingAgainGoesOn)
{
    for (const char* name : {"A", "B", "C", "D"})
        addConstant(name, "1");
    tools->show();
    // Row rectangles and mouse clicks need a laid-out list, so the window is shown first.
    const QRect second = tools->lstConstants->visualItemRect(tools->lstConstants->item(1));
    QTest::mouseClick(tools->lstConstants->viewport(), Qt::LeftButton, {}, second.center());
    const auto press = [this] { QTest::mouseClick(tools->cmdRemoveConst, Qt::LeftButton); };
    press();
    EXPECT_EQ(constantRows(), (QStringList{"A = 1", "C = 1", "D = 1"}));
    press();
    EXPECT_EQ(constantRows(), (QStringList{"A = 1", "D = 1"}));
    press(); // D was the last row: A is selected next
    EXPECT_EQ(constantRows(), QStringList{QStringLiteral("A = 1")});
    press();
    EXPECT_EQ(constantRows(), QStringList());
    EXPECT_TRUE(doubles.dialogs.shown.empty()) << doubles.dialogs.lastText().toStdString();
    EXPECT_EQ(values.ConstantNames, QStringList());
    // The evaluator has to lose each constant as well; an empty list alone would not show that.
    for (const char* name : {"A", "B", "C", "D"})
        EXPECT_FALSE(values.Parser.ConstantExists(QString::fromLatin1(name))) << name;
    press(); // nothing left to select
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("请指定要删除的常量!"));
}

TEST_F(ToolsWindow, AFailedRemovalReportsTheErrorAndKeepsTheLists)
{
    addConstant("A", "1");
    addConstant("B", "2");
    // The row and ConstantNames still hold B, but the evaluator does not. Its error has to stop
    // the removal before either list is changed, or the two would no longer match.
    values.Parser.RemoveConstant(QStringLiteral("B")); // behind the list's back
    selectConstantRow(1);
    doubles.dialogs.shown.clear();
    tools->cmdRemoveConst_Click();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].text, QStringLiteral("Error:\r\n常量名 B 不存在。"));
    EXPECT_EQ(doubles.dialogs.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(constantRows(), (QStringList{"A = 1", "B = 2"}));
    EXPECT_EQ(values.ConstantNames, (QStringList{"A", "B"}));
}

TEST_F(ToolsWindow, AReloadedWindowListsTheConstantsInStep)
{
    addConstant("A", "13.8");
    addConstant("Rate", "0.5");
    tools->mnuExit_Click();
    unload();
    load();
    // The new window starts with the constants of the old one, in the same order. Removal goes by
    // row, so a different order would delete the wrong constant.
    EXPECT_EQ(constantRows(), (QStringList{"A = 13.8", "Rate = 0.5"}));
    selectConstantRow(0);
    tools->cmdRemoveConst_Click();
    EXPECT_EQ(constantRows(), QStringList{QStringLiteral("Rate = 0.5")});
    EXPECT_EQ(values.ConstantNames, QStringList{QStringLiteral("Rate")});
    EXPECT_FALSE(values.Parser.ConstantExists(QStringLiteral("A")));
    // Adding A again succeeds, which shows that the removal from the reloaded window reached the
    // evaluator: 2 + 0.5 = 2.5.
    addConstant("A", "2");
    EXPECT_EQ(values.Parser.ParseExpression(QStringLiteral("A+Rate")), 2.5);
}

struct Insertion {
    const char* before;
    // Positions count characters from 0, as QLineEdit does.
    int selectionStart, selectionLength; // length 0: the caret
    int item;
    const char* after;
    int caret;
};

TEST_F(ToolsWindow, OperatorListInsertsAtTheCaretOrOverTheSelection)
{
    // The caret ends behind the inserted text: "Sin()" put in at 1 leaves it at 1 + 5 = 6. The
    // eleven operators have the rows 0 to 10, so 11 and -1 are out of range and leave both text
    // and caret alone.
    const Insertion cases[] = {
        {"12", 1, 0, 3, "1Sin()2", 6},        {"1+2+3", 2, 1, 0, "1+^+3", 3},
        {"", 0, 0, 2, "Sqr(Sqr())", 10},     {"a", 1, 0, 9, "aMod", 4},
        {"xy", 0, 2, 10, "Pi", 2},           {"12", 1, 0, 11, "12", 1},
        {"12", 1, 0, -1, "12", 1},
    };
    for (const Insertion& c : cases) {
        tools->txtExpression->setText(QString::fromUtf8(c.before));
        if (c.selectionLength)
            tools->txtExpression->setSelection(c.selectionStart, c.selectionLength);
        else
            tools->txtExpression->setCursorPosition(c.selectionStart);
        tools->lstTocan_Click(c.item);
        EXPECT_EQ(tools->txtExpression->text().toStdString(), c.after) << c.item;
        EXPECT_EQ(tools->txtExpression->cursorPosition(), c.caret) << c.item;
    }
}

TEST_F(ToolsWindow, ClickingTheListInsertsOverTheSelectionTheFormulaBoxHad)
{
    tools->show();
    // Focus goes only to widgets of the active window; without this, the focus changes below might
    // not take place.
    QApplication::setActiveWindow(tools.get());
    tools->txtExpression->setFocus();
    tools->txtExpression->setText(QStringLiteral("1+2+3"));
    tools->txtExpression->setSelection(2, 1);
    tools->lstTocan->setFocus(); // the line edit drops its selection here
    ASSERT_FALSE(tools->txtExpression->hasSelectedText());
    const QRect item = tools->lstTocan->visualItemRect(tools->lstTocan->item(3));
    QTest::mouseClick(tools->lstTocan->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1+Sin()+3"));
    // The remembered selection serves for one insertion. The second click writes at the caret
    // behind the first "Sin()" and does not replace it.
    QTest::mouseClick(tools->lstTocan->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1+Sin()Sin()+3"));
}

// From the keyboard: the arrows choose an operator, Enter or Space writes it at the caret the
// formula box had.
TEST_F(ToolsWindow, OperatorListInsertsFromTheKeyboard)
{
    tools->show();
    QApplication::setActiveWindow(tools.get());
    tools->txtExpression->setFocus();
    tools->txtExpression->setText(QStringLiteral("1+2"));
    tools->txtExpression->setCursorPosition(1);
    // Leaves the box by the keyboard, as a user would, so the list has to work with the caret
    // position remembered at that moment.
    QTest::keyClick(tools->txtExpression, Qt::Key_Tab); // on to the next control, then to the list
    tools->lstTocan->setFocus();
    ASSERT_TRUE(tools->lstTocan->hasFocus());
    QTest::keyClick(tools->lstTocan, Qt::Key_Home);
    QTest::keyClick(tools->lstTocan, Qt::Key_Return); // " ^   ---乘方"
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1^+2"));
    // The list stands on row 0 after Home, so three steps down reach row 3.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(tools->lstTocan, Qt::Key_Down);
    QTest::keyClick(tools->lstTocan, Qt::Key_Space); // "Sin( )---正玄"
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1^Sin()+2"));
    QTest::keyClick(tools->lstTocan, Qt::Key_End);
    QTest::keyClick(tools->lstTocan, Qt::Key_Enter); // the keypad's Enter: "Pi    --圆周率"
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1^Sin()Pi+2"));
    // "1^Sin()Pi" has nine characters, so the caret stands just behind the last operator and
    // before "+2".
    EXPECT_EQ(tools->txtExpression->cursorPosition(), 9);
}

// A keyboard user tabs into the formula box to type on, or tabs through it to the list: the
// whole formula is not selected, so the next operator goes in at the end instead of over it.
// A selection the user made is still written over.
TEST_F(ToolsWindow, TabbingIntoTheFormulaBoxLeavesTheCaretAtTheEndAndSelectsNothing)
{
    tools->show();
    QApplication::setActiveWindow(tools.get());
    const QString formula = tools->txtExpression->text();
    // Step by step with the key, from a Tab stop beside the box, until the box has the focus.
    const auto reachBoxBy = [this](Qt::Key key) {
        // Walks the focus chain against the key's direction to the nearest visible Tab stop, so
        // that a single key press leads into the box. Hidden widgets and those without Tab focus
        // are passed over, since the key skips them too.
        QWidget* from = tools->txtExpression;
        do
            from = key == Qt::Key_Tab ? from->previousInFocusChain() : from->nextInFocusChain();
        while (!(from->focusPolicy() & Qt::TabFocus) || !from->isVisible());
        from->setFocus(Qt::OtherFocusReason);
        // Backtab is sent together with Shift, as the keyboard does it.
        QTest::keyClick(from, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return tools->txtExpression->hasFocus();
    };
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
        tools->txtExpression->setText(formula);
        // Puts the caret away from the end, so that finding it there afterwards is the work of
        // tabbing in.
        tools->txtExpression->setCursorPosition(3);
        ASSERT_TRUE(reachBoxBy(key));
        EXPECT_FALSE(tools->txtExpression->hasSelectedText()) << tools->txtExpression->selectedText().toStdString();
        EXPECT_EQ(tools->txtExpression->cursorPosition(), formula.size());
        tools->lstTocan->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tools->lstTocan, Qt::Key_Home);
        QTest::keyClick(tools->lstTocan, Qt::Key_Return); // " ^   ---乘方"
        // The old formula followed by "^" shows that the operator was appended; a selected formula
        // would have been replaced by it.
        EXPECT_EQ(tools->txtExpression->text(), formula + u'^');
    }

    tools->txtExpression->setText(QStringLiteral("1+2"));
    ASSERT_TRUE(reachBoxBy(Qt::Key_Tab));
    // The caret is at the end after tabbing in, so one step left with Shift selects exactly the
    // "2", and Pi then takes its place.
    QTest::keyClick(tools->txtExpression, Qt::Key_Left, Qt::ShiftModifier); // the user selects the "2"
    tools->lstTocan->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tools->lstTocan, Qt::Key_End);
    QTest::keyClick(tools->lstTocan, Qt::Key_Return); // "Pi    --圆周率"
    EXPECT_EQ(tools->txtExpression->text(), QStringLiteral("1+Pi"));
}

// A screen reader reads each operator without the blanks that line the rows up on screen.
TEST_F(ToolsWindow, OperatorNamesReadWithoutTheirAligningBlanks)
{
    tools->show();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(tools->lstTocan);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->childCount(), OperatorList::Count);
    for (int i = 0; i < OperatorList::Count; ++i) {
        const QString shown = tools->lstTocan->item(i)->text();
        EXPECT_EQ(shown, OperatorList::item(i)) << "what is drawn stays as it was";
        QAccessibleInterface* row = list->child(i);
        ASSERT_TRUE(row);
        // Only the blanks at both ends go; those inside the name stay. The item's text, which is
        // what gets drawn, keeps all of them.
        EXPECT_EQ(row->text(QAccessible::Name), shown.trimmed()) << i;
    }
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("^   ---乘方"));
    EXPECT_EQ(list->child(7)->text(QAccessible::Name), QStringLiteral("Log( )---以e为底对数"));
}

TEST_F(ToolsWindow, AllElevenOperatorsShowWithoutScrolling)
{
    tools->show();
    QListWidget* list = tools->lstTocan;
    // A maximum of 0 means that the content fits without a scroll range. The checks after it make
    // sure that no row is cut off and that the list lies inside its frame.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << i;
    EXPECT_TRUE(list->parentWidget()->rect().contains(list->geometry()));
}

// Each line of a label, as it lays its text out, lies inside the label.
void expectWholeLines(const QLabel* label)
{
    const QRect room = label->contentsRect();
    // The text is measured with the label's own alignment and wrapping. Without the wrap flag a
    // wrapped label would be measured as one long line and wrongly reported as too wide.
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QFontMetrics metrics(label->font());
    const QRect used = metrics.boundingRect(room, flags, label->text());
    EXPECT_TRUE(room.contains(used)) << label->text().toStdString() << ": " << used.width() << "x" << used.height()
                                     << " in " << room.width() << "x" << room.height();
}

TEST_F(ToolsWindow, TheEquationsBoxShowsWholeEquations)
{
    tools->show();
    const char* rows[3][4] = {{"1000.5", "2000.25", "0.001", "123456.7"},
                              {"-0.0625", "1e-07", "12345.678", "-98765.4321"},
                              {"3", "-2", "1", "0"}};
    for (const auto& r : rows) {
        // The input boxes are numbered from 1: boxes 1 to 3 take the coefficients and box 4 the
        // right-hand side.
        for (int i = 1; i <= 4; ++i)
            tools->textInput[size_t(i)]->setText(QString::fromUtf8(r[i - 1]));
        tools->fmuBtnAdd_Click();
    }
    // U+200B is a zero-width space, which lets a line break without showing anything. It is taken
    // out so that the comparison sees the equations alone.
    const QString text = tools->fmuLabel4->text().remove(QChar(0x200B));
    // The replace puts the minus sign before 0.0625x, so the second line expected is
    // -0.0625x+1E-07y+12345.678z =-98765.4321.
    EXPECT_EQ(text, QStringLiteral("1000.5x+2000.25y+0.001z =123456.7\n0.0625x+1E-07y+12345.678z =-98765.4321\n"
                                   "3x-2y+z =0\n").replace(QStringLiteral("0.0625x"), QStringLiteral("-0.0625x")));
    expectWholeLines(tools->fmuLabel4);
    EXPECT_FALSE(tools->fmuLabel4->wordWrap()); // each on one line, in a smaller face
    // Equations too long for one line even in the smallest face wrap after a term.
    tools->fmuBtnClear_Click();
    for (int k = 0; k < 3; ++k) {
        // The number has 15 significant digits and all of them must show. Floats of this size lie
        // 0.125 apart, so the label's text cannot come from the stored single-precision rows.
        for (int i = 1; i <= 4; ++i)
            tools->textInput[size_t(i)]->setText(QStringLiteral("-1234567.89012345"));
        tools->fmuBtnAdd_Click();
    }
    const QString longRow = QStringLiteral("-1234567.89012345x-1234567.89012345y-1234567.89012345z =-1234567.89012345");
    EXPECT_EQ(tools->fmuLabel4->text().remove(QChar(0x200B)), QStringList(3, longRow).join(u'\n') + u'\n');
    EXPECT_TRUE(tools->fmuLabel4->wordWrap());
    expectWholeLines(tools->fmuLabel4);
    EXPECT_TRUE(tools->fmuLabel4->parentWidget()->rect().contains(tools->fmuLabel4->geometry()));
    // Short equations keep the window's own size.
    tools->fmuBtnClear_Click();
    tools->textInput[1]->setText(QStringLiteral("1"));
    tools->textInput[2]->setText(QStringLiteral("2"));
    tools->textInput[3]->setText(QStringLiteral("-3"));
    tools->textInput[4]->setText(QStringLiteral("3"));
    tools->fmuBtnAdd_Click();
    // Follows the long equations on purpose: the smaller face and the extra height they needed
    // must be undone for short ones.
    EXPECT_EQ(tools->fmuLabel4->font().pointSizeF(), tools->font().pointSizeF());
    EXPECT_EQ(tools->fmuLabel4->height(), twips(900));
    expectWholeLines(tools->fmuLabel4);
}

// The example's columns line up: a fixed-width face whose Chinese characters take two columns.
TEST_F(ToolsWindow, TheInstructionExampleLinesUp)
{
    // Widths are compared as fractions of a pixel, because rounding to whole pixels could hide a
    // small drift between columns.
    const QFontMetricsF metrics(tools->fmuText1->font());
    for (const QChar c : QStringLiteral("X2Y-3Z=+1i"))
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u' ')) << QString(c).toStdString();
    const QStringList lines = tools->fmuText1->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 8);
    // The width of the text left of a column is the position where that column starts.
    const auto at = [&](int line, int column) { return metrics.horizontalAdvance(lines[line].left(column)); };
    // The figures of the three example rows: each column starts where it does in the first row.
    for (int column = 0; column < lines[5].size(); ++column)
        for (int line : {6, 7})
            EXPECT_DOUBLE_EQ(at(line, column), at(5, column)) << line << ":" << column;
    // The system's x terms: after "如方程组为： " and after twelve blanks.
    EXPECT_DOUBLE_EQ(at(1, lines[1].indexOf(u'X')), at(2, lines[2].indexOf(u'X')));
    EXPECT_DOUBLE_EQ(at(3, lines[3].indexOf(u'X')), at(2, lines[2].indexOf(u'X')));
    EXPECT_DOUBLE_EQ(at(1, lines[1].indexOf(u'=')), at(2, lines[2].indexOf(u'=')));
}

// A window loaded hidden (by the evaluator, or by a constant) and shown later: its hint opens
// over it, not over the window that was active when it was shown.
TEST(ToolsWindowHint, OpensOverTheToolsWindowLoadedHidden)
{
    ProgramValues values;
    PlatformDoubles doubles;
    QtDialogs dialogs;
    // Uses the real message boxes in place of the recording dialogs, because the box's parent
    // window is what this test is about; the other services stay doubles.
    Platform platform{dialogs, doubles.sound, doubles.soundLibrary, doubles.clock, doubles.help, doubles.shell,
                      doubles.systemClock};
    values.dialogs = &dialogs;
    QWidget main;
    main.setGeometry(100, 50, 300, 200);
    main.show();
    QApplication::setActiveWindow(&main);
    frmTools tools(values, platform, &main); // loaded hidden
    QCoreApplication::processEvents();
    QWidget* owner = nullptr;
    QString title;
    QTimer closer;
    // A modal box keeps its own event loop running inside the call that opened it. The timer still
    // fires there, notes the owner and the title and accepts the box; otherwise the test would
    // wait for a user.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            owner = box->parentWidget();
            title = box->windowTitle();
            box->accept();
        }
    });
    closer.start(10);
    tools.show();
    // Waits in steps of 10 ms, up to 20 of them, because the hint may open only after show() has
    // returned. It stops as soon as the timer has seen a title.
    for (int i = 0; i < 20 && title.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(title, QStringLiteral("操作提示"));
    EXPECT_EQ(owner, &tools);
}

TEST_F(ToolsWindow, HintShowsForTheFormulaTabOnly)
{
    // Calls the handler itself, so the hint comes at once and without a shown window.
    tools->Form_Resize();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    const auto& hint = doubles.dialogs.shown[0];
    EXPECT_EQ(hint.title, QStringLiteral("操作提示"));
    EXPECT_EQ(hint.icon, MsgIcon::None);
    EXPECT_EQ(hint.buttons, MsgButtons::Ok);
    EXPECT_EQ(hint.text, QStringLiteral("公式框里是一个例子。只差一个常量A值尚未建立。\r\n"
                                        "点击添加常量按钮后，即可进行公式计算。\r\n"
                                        "常量名和值是由用户自建的，常量名要以字母开头。\r\n"
                                        "点击常用操作符，即可自动添加到公式框中。"));
    for (int tab : {1, 2}) {
        tools->showTab(tab);
        tools->Form_Resize();
    }
    tools->showAbout();
    tools->Form_Resize();
    // Still the one hint from the formula tab: neither the two other tabs nor the about panel has
    // added another.
    EXPECT_EQ(doubles.dialogs.shown.size(), 1u);
}

TEST_F(ToolsWindow, FirstShowGivesOneHintForTheTabChosenByThen)
{
    tools->show();
    // The hint must wait for the event loop and look at the tab then. If show() decided at once,
    // the formula tab's hint would appear over the equations.
    tools->showTab(frmTools::EquationPage); // chosen right after show()
    QCoreApplication::processEvents();
    EXPECT_TRUE(doubles.dialogs.shown.empty());

    unload();
    load();
    tools->showTab(frmTools::FormulaPage);
    tools->show();
    // Events are processed twice, so that a second hint queued by the first pass would be counted
    // too.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].title, QStringLiteral("操作提示"));
}

TEST_F(ToolsWindow, RestoringTheWindowHintsAgain)
{
    tools->show();
    QCoreApplication::processEvents();
    doubles.dialogs.shown.clear();
    // The event carries the old state. Minimized before and not minimized now is how Qt reports a
    // restored window.
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QCoreApplication::sendEvent(tools.get(), &restored);
    QCoreApplication::processEvents();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].title, QStringLiteral("操作提示"));
}

TEST_F(ToolsWindow, OpeningAtATabOrTheAboutPanel)
{
    tools->showAbout();
    EXPECT_TRUE(tools->SSTab1->isHidden());
    EXPECT_FALSE(tools->FrameAbout->isHidden());
    // The about panel is opened again before each tab, so every call has to bring the tabs back.
    // The formula page comes last, so that choosing the first tab is a real change too.
    for (int tab : {frmTools::FinancePage, frmTools::EquationPage, frmTools::FormulaPage}) {
        tools->showAbout();
        tools->showTab(tab);
        EXPECT_EQ(tools->SSTab1->currentIndex(), tab);
        EXPECT_FALSE(tools->SSTab1->isHidden());
        EXPECT_TRUE(tools->FrameAbout->isHidden());
    }
    EXPECT_EQ(tools->SSTab1->tabText(frmTools::FinancePage), QStringLiteral("财务计算"));
    EXPECT_EQ(tools->SSTab1->tabText(frmTools::EquationPage), QStringLiteral("方程式计算"));
}

TEST_F(ToolsWindow, CloseMenuHidesTheAboutPanelAndClosesTheWindow)
{
    tools->showAbout();
    tools->show();
    tools->mnuExit_Click();
    // The panel must be hidden in its own right, not just out of sight with the closed window, so
    // that the next opening does not begin with it.
    EXPECT_TRUE(tools->FrameAbout->isHidden());
    EXPECT_FALSE(tools->isVisible());
}

// Loaded by the evaluator mid-calculation, the window must not run the program's pending work.
TEST(ToolsWindowLoading, RunsNoOtherPendingCallWhileLoading)
{
    ProgramValues values;
    PlatformDoubles doubles;
    values.dialogs = &doubles.dialogs;
    bool ran = false;
    QObject context;
    // A queued call runs as soon as anything processes events on this thread. If the constructor
    // did so, ran would already be true at the first check.
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    frmTools tools(values, doubles.platform);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(ToolsWindowPlacement, OpensDirectlyBelowTheMainWindow)
{
    ProgramValues values;
    PlatformDoubles doubles;
    values.dialogs = &doubles.dialogs;
    QWidget main;
    main.setGeometry(100, 50, 300, 200);
    frmTools tools(values, doubles.platform, &main);
    // Adds the height to the top, because QRect::bottom() is one less than that sum: with y 50,
    // height 200 and no frame the window belongs at 250, not 249.
    EXPECT_EQ(tools.pos(), QPoint(main.frameGeometry().left(), main.frameGeometry().top() + main.frameGeometry().height()));
}

TEST(ToolsWindowPlacement, BelowAMainWindowAtTheScreensFootItStaysOnScreen)
{
    ProgramValues values;
    PlatformDoubles doubles;
    values.dialogs = &doubles.dialogs;
    QWidget main;
    const QRect room = main.screen()->availableGeometry();
    // Leaves no room below the main window, so the tools window has to move up while keeping its
    // left edge.
    main.setGeometry(room.left() + 100, room.bottom() - 150, 300, 150);
    frmTools tools(values, doubles.platform, &main);
    EXPECT_TRUE(room.contains(tools.frameGeometry())) << tools.y() << "+" << tools.height();
    EXPECT_EQ(tools.x(), main.x());
}

struct LinkCase {
    // A null pointer means that the variable is not set at all, which is not the same as an empty
    // one.
    const char* webSetting;
    const char* mailSetting;
    const char* web;
    const char* mail;
};

// One window serves all the cases, so the settings have to be read at each click. A setting that
// is not accepted falls back to the built-in address, and the mail setting is given without its
// "mailto:".
TEST_F(ToolsWindow, AboutLinksOpenThroughTheShell)
{
    const LinkCase cases[] = {
        {nullptr, nullptr, "https://numbrix3.example.org/", "mailto:numbrix3@example.org"},
        {"https://calc.test/about?x=1", "team@calc.test", "https://calc.test/about?x=1", "mailto:team@calc.test"},
        {"file:///etc/passwd", "a@b.test?attach=/etc/passwd", "https://numbrix3.example.org/", "mailto:numbrix3@example.org"},
        {"javascript:alert(1)", "not an address", "https://numbrix3.example.org/", "mailto:numbrix3@example.org"},
    };
    for (const LinkCase& c : cases) {
        c.webSetting ? qputenv("NUMBRIX3_WEB_URL", c.webSetting) : qunsetenv("NUMBRIX3_WEB_URL");
        c.mailSetting ? qputenv("NUMBRIX3_MAIL_ADDRESS", c.mailSetting) : qunsetenv("NUMBRIX3_MAIL_ADDRESS");
        doubles.shell.opened.clear();
        tools->lblURL_Click();
        tools->lblEmail_Click();
        EXPECT_EQ(doubles.shell.opened, (QStringList{c.web, c.mail}));
    }
    // Both variables are removed again, because they belong to the whole process and would reach
    // the click below and later tests.
    qunsetenv("NUMBRIX3_WEB_URL");
    qunsetenv("NUMBRIX3_MAIL_ADDRESS");

    // A real click on the shown panel.
    tools->showAbout();
    tools->show();
    doubles.shell.opened.clear();
    QTest::mouseClick(tools->lblURL, Qt::LeftButton);
    EXPECT_EQ(doubles.shell.opened, QStringList{QStringLiteral("https://numbrix3.example.org/")});
    EXPECT_EQ(tools->lblTitle->text(), QStringLiteral("岚泰多功能计算器V3.0"));
    EXPECT_EQ(tools->lblVersion->text(), QStringLiteral("Tamrel  岚泰软件"));
    EXPECT_EQ(tools->lblURL->text(), QStringLiteral("请浏览岚泰网页，或许能给您带来惊喜..."));
    EXPECT_EQ(tools->lblEmail->text(), QStringLiteral("与我们联系"));
}

TEST_F(ToolsWindow, EquationTabSolvesTheInstructionExample)
{
    const char* rows[3][4] = {{"1", "2", "-3", "3"}, {"3", "-2", "1", "0"}, {"2", "1", "1", "8"}};
    for (const auto& r : rows) {
        for (int i = 1; i <= 4; ++i)
            tools->textInput[size_t(i)]->setText(QString::fromUtf8(r[i - 1]));
        tools->fmuBtnAdd_Click();
        // An accepted equation empties all four boxes, ready for the next one.
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(tools->textInput[size_t(i)]->text().isEmpty());
    }
    EXPECT_EQ(tools->fmuFrame1->title(), QStringLiteral("方程式4"));
    // The label ends its lines with "\n", while the EquationTab behind it writes "\r\n".
    EXPECT_EQ(tools->fmuLabel4->text(), QStringLiteral("x+2y-3z =3\n3x-2y+z =0\n2x+y+z =8\n"));
    tools->fmuBtnEvalu_Click();
    EXPECT_EQ(tools->fmuLabel5->text(), QStringLiteral("X = 1.5769"));
    EXPECT_EQ(tools->fmuLabel6->text(), QStringLiteral("Y = 3.1923"));
    EXPECT_EQ(tools->fmuLabel7->text(), QStringLiteral("Z = 1.6538"));
    // A solved system leaves the frame without a title and the count at 0, so the next equation
    // starts a new system.
    EXPECT_EQ(tools->fmuFrame1->title(), QString());
    EXPECT_EQ(tools->equations().mEqCount, 0);

    // Typed into a box but not added: Clear has to empty the input boxes as well as the results.
    tools->textInput[1]->setText(QStringLiteral("9"));
    tools->fmuBtnClear_Click();
    EXPECT_TRUE(tools->textInput[1]->text().isEmpty());
    EXPECT_EQ(tools->fmuLabel5->text(), QString());
}

TEST_F(ToolsWindow, TwoUnknownModeHidesTheZBox)
{
    tools->fmuOption2_Click();
    EXPECT_TRUE(tools->textInput[3]->isHidden());
    EXPECT_TRUE(tools->lblSymbol[2]->isHidden());
    EXPECT_FALSE(tools->fmuOption1->isChecked());
    tools->textInput[1]->setText(QStringLiteral("2"));
    tools->textInput[2]->setText(QStringLiteral("-1"));
    // Left in the hidden box on purpose. With two unknowns it is not read, so the equation is
    // accepted without a message.
    tools->textInput[3]->setText(QStringLiteral("letters"));
    tools->textInput[4]->setText(QStringLiteral("5"));
    tools->fmuBtnAdd_Click();
    EXPECT_TRUE(doubles.dialogs.shown.empty());
    EXPECT_EQ(tools->fmuLabel4->text(), QStringLiteral("2x-y=5\n"));
    tools->fmuOption1_Click();
    EXPECT_FALSE(tools->textInput[3]->isHidden());
    EXPECT_FALSE(tools->lblSymbol[2]->isHidden());
    // Going back to three unknowns shows the z box again but does not discard the equation already
    // added.
    EXPECT_EQ(tools->equations().mEqCount, 1);
}

TEST_F(ToolsWindow, ChoosingACalculationShowsItsDescriptionAndPictogram)
{
    QSet<QString> letters;
    QList<QImage> pictures;
    for (int i = 0; i < 10; ++i) {
        tools->Combo1->setCurrentIndex(i);
        tools->Combo1_Click();
        EXPECT_FALSE(tools->lblAssets->text().isEmpty());
        letters << tools->lblLogo->text();
        EXPECT_TRUE(AssetLogo::hasPictogram(tools->lblLogo->text().at(0)));
        // Grabs the label as drawn. Comparing each pair below finds two calculations that share a
        // picture even if their letters differ.
        pictures << tools->lblLogo->grab().toImage();
    }
    EXPECT_EQ(letters.size(), 10);
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j)
            EXPECT_NE(pictures[i], pictures[j]) << i << " and " << j;
    tools->Combo1->setCurrentIndex(6);
    tools->Combo1_Click();
    EXPECT_TRUE(tools->lblAssets->text().endsWith(QStringLiteral("\n养老金的现值 = 316,811.96")));
}

TEST_F(ToolsWindow, ThePictogramRunsTheChosenCalculation)
{
    tools->Combo1->setCurrentIndex(6); // 计算养老金的现值: Pv1
    tools->Combo1_Click();
    // The four answers are used up in the order of the prompts, and the No answers the one
    // question the calculation asks by message box.
    doubles.dialogs.inputs = {"8.25", "20", "50000", "1000000"};
    doubles.dialogs.answers = {MsgAnswer::No};
    QTest::mouseClick(tools->lblLogo, Qt::LeftButton);
    EXPECT_EQ(doubles.dialogs.prompts.size(), 4);
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("养老金的现值 =  316,811.96."));

    // Emptied, so that the last check sees only prompts from the second click. Text that matches
    // no entry must start nothing, even though entry 6 was chosen before.
    doubles.dialogs.prompts.clear();
    tools->Combo1->setEditText(QStringLiteral("计算养老金")); // typed, matches no entry
    tools->lblLogo_Click();
    EXPECT_TRUE(doubles.dialogs.prompts.isEmpty());
}

} // namespace
