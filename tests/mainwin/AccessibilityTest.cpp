/*
 * Drives the calculator's main window with key presses and through Qt's accessibility interfaces,
 * and checks the names, roles, tab order and announcements a screen reader would get. A handler
 * copies each accessibility event into one global list together with the name at that moment, and
 * the tests filter that list by object and type. The fixture installs the handler before the rig
 * sets up and empties the list afterwards, so a test starts without the events of the startup.
 * Results appear step by step on a timer, so tests of announcements must run the reveal to its end
 * before they count.
 */
#include "ControlIndices.h"
#include "MainWindowRig.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Qt hands events to the update handler only while a screen reader listens; the offscreen
// platform has none, so the test switches its accessibility on as Qt's own tests do.
void setAccessibilityActive(bool active)
{
    // A platform may have no accessibility object. Then nothing is switched on.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

// The accessibility events the main window sends, with the name each carried when sent.
struct AnnouncedEvent {
    // Kept for comparing addresses only. It does not keep the object alive, so it must not be used
    // once the window is gone.
    QObject* object;
    QAccessible::Event type;
    // Copied when the event is sent, because the label's text may have moved on by the time a test
    // looks.
    QString name;
};
// Global because Qt takes the handler as a plain function pointer, which cannot carry a reference
// to the fixture.
std::vector<AnnouncedEvent> g_events;

void recordEvent(QAccessibleEvent* event)
{
    // May be null for an object without an interface. The event is then recorded with an empty
    // name, so it still counts.
    QAccessibleInterface* iface = event->accessibleInterface();
    g_events.push_back({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

class AccessibilityTest : public MainWindowRig {
protected:
    void SetUp() override
    {
        QAccessible::installUpdateHandler(recordEvent);
        setAccessibilityActive(true);
        MainWindowRig::SetUp();
        // Setting up the window can send events of its own. Dropping them here lets a test count
        // from zero.
        g_events.clear();
    }
    void TearDown() override
    {
        // The window is destroyed while the handler is still installed; after that, passing null
        // takes the handler out and events no longer reach the list.
        form.reset();
        QAccessible::installUpdateHandler(nullptr);
        setAccessibilityActive(false);
    }

    // Qt caches the interface and owns it, so callers must not delete it.
    static QAccessibleInterface* accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    static QString name(QWidget* w) { return accessible(w)->text(QAccessible::Name); }
    static QString description(QWidget* w) { return accessible(w)->text(QAccessible::Description); }

    // Returns copies in the order the events were sent, so the caller can check both how often a
    // name was announced and what it was.
    std::vector<AnnouncedEvent> namesChanged(QObject* object) const
    {
        std::vector<AnnouncedEvent> out;
        for (const AnnouncedEvent& e : g_events)
            if (e.object == object && e.type == QAccessible::NameChanged)
                out.push_back(e);
        return out;
    }
    // Focuses a command label the way the keyboard does.
    void focus(QWidget* label)
    {
        label->setFocus(Qt::TabFocusReason);
        // Fatal only inside this helper; the calling test continues after a failure.
        ASSERT_TRUE(label->hasFocus());
    }
};

// One expected row per control. The widget is found through a function because the table is built
// before any window exists; lambdas without captures convert to such a pointer.
struct ControlName {
    // Used only in failure messages, to show which row did not match.
    const char* control;
    QWidget* (*widget)(ExpressionForm&);
    const char* name;
    const char* description;
};

// clang-format off
const ControlName kMainWindowNames[] = {
    {"ExprText", [](ExpressionForm& f) -> QWidget* { return f.ExprText; }, "算式", "输入算式，按回车计算，按 Esc 退出"},
    {"lblSpeak1", [](ExpressionForm& f) -> QWidget* { return f.lblSpeak1; }, "打开/关闭 过程发音", "按键时读出所按的键"},
    {"lblSpeak2", [](ExpressionForm& f) -> QWidget* { return f.lblSpeak2; }, "打开/关闭 结果发音", "计算后读出结果"},
    {"Label1", [](ExpressionForm& f) -> QWidget* { return f.Label1; }, "等于", "结果前的等号"},
    {"lblResult", [](ExpressionForm& f) -> QWidget* { return f.lblResult; }, "结果 0", "最近一次计算的结果"},
    {"Label4", [](ExpressionForm& f) -> QWidget* { return f.Label4; }, "总计符号", "绿色表示纪录带尚未合计，红色表示已合计"},
    {"Label5", [](ExpressionForm& f) -> QWidget* { return f.Label5; }, "总计 0", "纪录带上全部结果的总计"},
    {"Label3", [](ExpressionForm& f) -> QWidget* { return f.Label3; }, "小数位:2", "保留的小数位数，按下改换"},
    {"lblGroup 4", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::ClockWindow]; }, "校准时间", "打开时间同步窗口"},
    {"lblGroup 5", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::Calendar]; }, "查看日历", "打开月历"},
    {"lblGroup 6", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::Exit]; }, "退出", "关闭计算器"},
    {"lblGroup 7", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::HelpMenu]; }, "帮助", "打开帮助菜单"},
    {"lblGroup 8", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::SmallWindow]; }, "小窗口", "改换单行的小窗口"},
    {"lblGroup 9", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::ToolsMenu]; }, "工具", "打开工具菜单"},
    {"lblGroup 10", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::Background]; }, "背景", "改变背景"},
    {"lblGroup 11", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::Minimise]; }, "最小化", "窗口最小化"},
    {"lblGroup 12", [](ExpressionForm& f) -> QWidget* { return f.lblGroup[CommandLabel::RecordWindow]; }, "打开/关闭纪录窗", "显示或隐藏纪录带"},
    {"ListView1", [](ExpressionForm& f) -> QWidget* { return f.ListView1; }, "纪录带", "算过的算式和结果；小计行以 St 开头"},
    {"cmdPlay 0", [](ExpressionForm& f) -> QWidget* { return f.cmdPlay[PlayButton::Start]; }, "有声核对", "从头读出纪录带"},
    {"cmdPlay 1", [](ExpressionForm& f) -> QWidget* { return f.cmdPlay[PlayButton::Stop]; }, "停止核对", "停止有声核对"},
    {"Option1", [](ExpressionForm& f) -> QWidget* { return f.Option1; }, "朗读数值", "数字按数值读出"},
    {"Option2", [](ExpressionForm& f) -> QWidget* { return f.Option2; }, "朗读数字", "数字逐位读出"},
    {"lblListGroup 4", [](ExpressionForm& f) -> QWidget* { return f.lblListGroup[TapeCommand::Report]; }, "列表", "打开汇总报告窗口"},
    {"lblListGroup 0", [](ExpressionForm& f) -> QWidget* { return f.lblListGroup[TapeCommand::Subtotal]; }, "小计", "在纪录带上加一行小计 (F10键等效)"},
    {"lblListGroup 2", [](ExpressionForm& f) -> QWidget* { return f.lblListGroup[TapeCommand::Delete]; }, "删除一条纪录", "删除所选的纪录 (F11键等效)"},
    {"lblListGroup 1", [](ExpressionForm& f) -> QWidget* { return f.lblListGroup[TapeCommand::Clear]; }, "清空全部纪录", "清空纪录带 (F12键等效)"},
};
// clang-format on

TEST_F(AccessibilityTest, MainWindowControlsHaveChineseNamesAndDescriptions)
{
    EXPECT_EQ(name(form.get()), QStringLiteral("计算器"));
    EXPECT_EQ(accessible(form.get())->role(), QAccessible::Window);
    for (const ControlName& row : kMainWindowNames) {
        QWidget* w = row.widget(*form);
        EXPECT_EQ(name(w), QString::fromUtf8(row.name)) << row.control;
        EXPECT_EQ(description(w), QString::fromUtf8(row.description)) << row.control;
    }
}

TEST_F(AccessibilityTest, EveryControlOfTheWindowIsNamed)
{
    // Walks the accessibility tree as a screen reader does; no glyph letter passes as a name.
    std::vector<QAccessibleInterface*> pending{accessible(form.get())};
    // Counts the widgets that sit directly in the window, so that a walk which finds nothing
    // cannot pass.
    int seen = 0;
    while (!pending.empty()) {
        QAccessibleInterface* iface = pending.back();
        pending.pop_back();
        // Children are queued before the filter below, so the walk also goes down through parts
        // that are not checked themselves.
        for (int i = 0; i < iface->childCount(); ++i)
            pending.push_back(iface->child(i));
        auto* widget = qobject_cast<QWidget*>(iface->object());
        // Parts without a widget, such as table cells, and widgets nested deeper are left out of
        // the name check.
        if (!widget || widget->parentWidget() != form.get())
            continue;
        ++seen;
        const QString n = iface->text(QAccessible::Name);
        EXPECT_FALSE(n.trimmed().isEmpty()) << widget->metaObject()->className();
        // Some labels draw their picture with a letter. Chinese characters count as letters too,
        // so a name of a single character fails as well.
        EXPECT_FALSE(n.size() == 1 && n.at(0).isLetter()) << n.toStdString();
    }
    // More than the table holds, because the window also has controls that are not listed there,
    // such as the date and time label.
    EXPECT_GT(seen, int(std::size(kMainWindowNames)));
}

TEST_F(AccessibilityTest, CommandGlyphsAreButtonsThatPress)
{
    for (FormLabel* label : form->lblGroup) {
        QAccessibleInterface* iface = accessible(label);
        // The one label of the group that is not a command: it shows text, so Tab must not stop on
        // it.
        if (label == form->lblGroup[CommandLabel::DateTime]) {
            EXPECT_EQ(iface->role(), QAccessible::StaticText);
            EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
            continue;
        }
        EXPECT_EQ(iface->role(), QAccessible::Button) << name(label).toStdString();
        EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
        ASSERT_TRUE(iface->actionInterface());
        EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    EXPECT_EQ(accessible(form->Label1)->role(), QAccessible::StaticText);
    // Plain text has an action interface too, but it must not offer a press that would do nothing.
    EXPECT_FALSE(accessible(form->Label1)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // A screen reader's press does what a click does.
    ASSERT_FALSE(form->Shape1->isVisible());
    // Goes through the interface without mouse or key, and the background panel, hidden a moment
    // ago, has to appear.
    accessible(form->lblGroup[CommandLabel::Background])->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form->Shape1->isVisible());
}

TEST_F(AccessibilityTest, TabVisitsTheControlsInReadingOrder)
{
    evaluate(QStringLiteral("5+5")); // Tab passes over the tape's cells
    QStringList visited;
    // The check comes after the key press because the walk starts on the entry line, which is also
    // where it ends. The limit of 40 stops the loop if the focus never returns.
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << name(QApplication::focusWidget());
    } while (QApplication::focusWidget() != form->ExprText && visited.size() < 40);
    // 朗读数字 is missing on purpose: Tab stops at the chosen one of two exclusive radio buttons, and
    // 朗读数值 is the chosen one. The entry line comes last because the round ends there.
    EXPECT_EQ(visited, (QStringList{"打开/关闭 过程发音", "打开/关闭 结果发音", "小数位:2", "退出", "帮助", "小窗口", "工具",
                                    "背景", "最小化", "查看日历", "校准时间", "打开/关闭纪录窗", "纪录带", "有声核对",
                                    "停止核对", "朗读数值", "列表", "小计", "删除一条纪录", "清空全部纪录", "算式"}));
}

// Both voices start switched on, so one press of Space turns each off, and the accessible state
// must follow.
TEST_F(AccessibilityTest, VoiceTogglesShowWhetherTheVoiceIsOn)
{
    for (FormLabel* toggle : {form->lblSpeak1, form->lblSpeak2}) {
        QAccessibleInterface* iface = accessible(toggle);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_TRUE(iface->state().checked);
        focus(toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
        EXPECT_FALSE(iface->state().checked);
        // The list is not cleared between the two labels; comparing the object keeps their events
        // apart.
        const bool announced = std::any_of(g_events.begin(), g_events.end(), [toggle](const AnnouncedEvent& e) {
            return e.object == toggle && e.type == QAccessible::StateChanged;
        });
        EXPECT_TRUE(announced);
    }
    // The form's own flags changed as well, so the label does not merely look switched off.
    EXPECT_FALSE(form->ProcessVoiceOn);
    EXPECT_FALSE(form->ResultVoiceOn);
}

TEST_F(AccessibilityTest, MenuPressedFromTheKeyboardOpensUnderItsLabel)
{
    FormLabel* tools = form->lblGroup[CommandLabel::ToolsMenu];
    // Puts the mouse well away from the label. A menu that opened at the mouse position would then
    // fail the position check.
    QCursor::setPos(form->mapToGlobal(QPoint(600, 5)));
    focus(tools);
    QTest::keyClick(tools, Qt::Key_Space);
    ASSERT_TRUE(form->mnuTool->isVisible());
    // The expected place is the label's lower left corner in screen coordinates.
    EXPECT_EQ(form->mnuTool->pos(), tools->mapToGlobal(QPoint(0, tools->height())));
    form->mnuTool->hide();
}

struct PressKey {
    Qt::Key key;
    const char* entry; // what stands in the entry line meanwhile
};
class LabelKeyTest : public AccessibilityTest, public ::testing::WithParamInterface<PressKey> {};

// The same press is tried with different keys and entries. A key that also reached the entry line
// would calculate or alter it, which the row count and the text would show.
TEST_P(LabelKeyTest, FocusedSubtotalLabelSubtotalsOnceAndLeavesTheEntry)
{
    evaluate(QStringLiteral("5"));
    type(QString::fromUtf8(GetParam().entry));
    focus(form->lblListGroup[TapeCommand::Subtotal]);
    // Drops the sounds made while the entry was typed, so the check at the end sees only those of
    // the label's key.
    doubles.sound.clear();
    QTest::keyClick(form->lblListGroup[TapeCommand::Subtotal], GetParam().key);
    // Finishes the timed display first, so that a second subtotal would already be on the tape
    // when the rows are counted.
    revealAll();
    // The result of 5 and one subtotal. A third row would mean the press was handled twice or the
    // entry was calculated.
    ASSERT_EQ(form->tape->rowCount(), 2);
    EXPECT_TRUE(form->tape->index(1, 0).data().toString().isEmpty());
    EXPECT_TRUE(form->tape->index(1, 1).data().toString().startsWith(QStringLiteral("St")));
    EXPECT_EQ(form->ExprText->text(), QString::fromUtf8(GetParam().entry));
    EXPECT_TRUE(form->isVisible());
    // The key pressed a label: it is not typing, so no warning for an empty entry either.
    EXPECT_FALSE(doubles.sound.names().contains(QStringLiteral("error")));
}

// The empty entry covers the warning sound. With 1+2 and 7*8 a stray Return or Enter would
// calculate, and with 3 a stray Space could change the text.
INSTANTIATE_TEST_SUITE_P(Keys, LabelKeyTest,
                         ::testing::Values(PressKey{Qt::Key_Space, ""}, PressKey{Qt::Key_Return, "1+2"},
                                           PressKey{Qt::Key_Enter, "7*8"}, PressKey{Qt::Key_Space, "3"}));

TEST_F(AccessibilityTest, EnterOnTheExitLabelClosesThroughTheLabelOnly)
{
    type(QStringLiteral("1+2"));
    focus(form->lblGroup[CommandLabel::Exit]);
    QTest::keyClick(form->lblGroup[CommandLabel::Exit], Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    // The pending 1+2 was not calculated on the way out: Return pressed the label and did not
    // reach the entry line.
    EXPECT_EQ(form->tape->rowCount(), 0);
}

TEST_F(AccessibilityTest, ResultAndTotalAreAnnouncedOnceAfterTheReveal)
{
    type(QStringLiteral("12*3"));
    enter();
    // Calculated but not yet shown: announcing now would speak a result that is not on screen.
    EXPECT_TRUE(namesChanged(form->lblResult).empty());
    EXPECT_TRUE(namesChanged(form->Label5).empty()) << "the total waits for its result";
    // The test calls the timer's handler itself instead of waiting, so the reveal runs at once and
    // stops where the form stops the timer.
    while (form->Timer1->isActive()) {
        form->Timer1_Timer();
        // Asked again after the step, because the last step stops the timer and is the one that
        // may announce.
        if (form->Timer1->isActive()) {
            EXPECT_TRUE(namesChanged(form->lblResult).empty()) << "announced at " << form->lblResult->text().toStdString();
        }
    }
    const auto result = namesChanged(form->lblResult);
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].name, QStringLiteral("结果 36.00"));
    const auto total = namesChanged(form->Label5);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].name, QStringLiteral("总计 36.00"));
    // The result first, then the total it changed.
    auto at = [](QObject* o) {
        // Finds the first name change of the object. Both sizes were checked above, so a match
        // exists, and positions in the same list can be compared as order in time.
        return std::find_if(g_events.begin(), g_events.end(),
                            [o](const AnnouncedEvent& e) { return e.object == o && e.type == QAccessible::NameChanged; });
    };
    EXPECT_LT(at(form->lblResult), at(form->Label5));
}

TEST_F(AccessibilityTest, TotalIsAnnouncedOnceAfterARebuild)
{
    evaluate(QStringLiteral("1+1"));
    evaluate(QStringLiteral("2+2"));
    form->ListView1->selectionModel()->select(form->tape->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    doubles.dialogs.answers.push_back(MsgAnswer::Yes);
    // The two calculations announced totals of their own, which would otherwise be counted.
    g_events.clear();
    form->lblListGroup_Click(TapeCommand::Delete);
    rebuildAll();
    const auto total = namesChanged(form->Label5);
    ASSERT_EQ(total.size(), 1u);
    // The tape held 2 and 4. With the first row deleted the total is 4.00, announced once after
    // the rebuild and not for each row added again.
    EXPECT_EQ(total[0].name, QStringLiteral("总计 4.00"));
    // Deleting a row changes the total but not the last result, so the result label must stay
    // quiet.
    EXPECT_TRUE(namesChanged(form->lblResult).empty());
}

} // namespace
