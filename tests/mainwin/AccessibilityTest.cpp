/*
 * Checks what a screen reader and a keyboard user get from the main window: names, roles, states,
 * Tab order, the focus frame and the announcements sent when something changes. The fixture
 * installs recordEvent as Qt's update handler, which stores a snapshot of each event in the global
 * g_events; a test then acts on the form and filters that list by object and event type. Tests
 * that count announcements rely on the list being empty at the right moment, so several clear it
 * again after their own preparation. Static properties are instead read straight from the
 * accessible interfaces.
 */
#include "AccessibleTree.h"
#include "ControlIndices.h"
#include "FocusAppearance.h"
#include "FocusRing.h"
#include "MainWindowRig.h"

#include <QAccessible>
#include <QMenu>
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
    // The platform integration may offer no accessibility object, in which case the switch does
    // nothing.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(active);
}

// The accessibility events the main window sends, with the name each carried when sent.
struct AnnouncedEvent {
    // Serves only for comparing identity and is never dereferenced, so an entry may outlive its
    // object.
    QObject* object;
    QAccessible::Event type;
    // Copied when the event arrives, because by the time a test looks, the object may already
    // carry a later name.
    QString name;
    QString description;
};
// Global because Qt takes the update handler as a plain function pointer, which can't carry a
// fixture along.
std::vector<AnnouncedEvent> g_events;

void recordEvent(QAccessibleEvent* event)
{
    // For an event about a child this is the child's interface while event->object() remains the
    // parent. A menu's focus event is therefore stored with the menu as object and the item's text
    // as name. Without an interface both texts stay empty.
    QAccessibleInterface* iface = event->accessibleInterface();
    g_events.push_back({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                        iface ? iface->text(QAccessible::Description) : QString()});
}

class AccessibilityTest : public MainWindowRig {
protected:
    void SetUp() override
    {
        // The handler and the active state come before the window is built, so that it is created
        // as it would be with a screen reader already listening.
        QAccessible::installUpdateHandler(recordEvent);
        setAccessibilityActive(true);
        MainWindowRig::SetUp();
        // Building the window may itself send events; dropping them lets a test count only what it
        // causes.
        g_events.clear();
    }
    void TearDown() override
    {
        // The window goes while the handler is still installed and accessibility still active, the
        // reverse of the order in SetUp.
        form.reset();
        QAccessible::installUpdateHandler(nullptr);
        setAccessibilityActive(false);
    }

    static QAccessibleInterface* accessible(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    // Dereferences the interface unchecked, as description() does, so the widget must exist and
    // have one.
    static QString name(QWidget* w) { return accessible(w)->text(QAccessible::Name); }
    static QString description(QWidget* w) { return accessible(w)->text(QAccessible::Description); }

    // Returns copies in the order sent, so a test can check both how often a name was announced
    // and with what text.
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
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(label->hasFocus());
    }
};

struct ControlName {
    const char* control;
    // Takes the form as a parameter because the table is a constant shared by the tests while each
    // test has a form of its own. The lambdas capture nothing, which is what lets them convert to
    // this pointer type.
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
    int seen = 0;
    while (!pending.empty()) {
        QAccessibleInterface* iface = pending.back();
        pending.pop_back();
        for (int i = 0; i < iface->childCount(); ++i)
            pending.push_back(iface->child(i));
        auto* widget = qobject_cast<QWidget*>(iface->object());
        // Items without a widget, and widgets nested deeper, are still walked through for their
        // children but not counted: only direct children of the window are judged.
        if (!widget || widget->parentWidget() != form.get())
            continue;
        ++seen;
        const QString n = iface->text(QAccessible::Name);
        EXPECT_FALSE(n.trimmed().isEmpty()) << widget->metaObject()->className();
        // The glyph labels draw letters of a symbol font, so a one-letter name would mean the
        // drawn text had leaked through. isLetter() is also true for Chinese characters, so a name
        // of one such character fails as well.
        EXPECT_FALSE(n.size() == 1 && n.at(0).isLetter()) << n.toStdString();
    }
    // The table has 26 rows, so the bound is 24 and at least 25 widgets must be met. This also
    // keeps the loop from passing on a nearly empty tree.
    EXPECT_GT(seen, int(std::size(kMainWindowNames)) - 2); // less "=" and "∑", which only decorate
}

TEST_F(AccessibilityTest, CommandGlyphsAreButtonsThatPress)
{
    for (FormLabel* label : form->lblGroup) {
        QAccessibleInterface* iface = accessible(label);
        // The date and time label sits in the same array as the commands but only shows text, so
        // it must be neither a button nor a Tab stop.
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
    EXPECT_FALSE(accessible(form->Label1)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    // A screen reader's press does what a click does.
    ASSERT_FALSE(form->Shape1->isVisible());
    accessible(form->lblGroup[CommandLabel::Background])->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form->Shape1->isVisible());
}

TEST_F(AccessibilityTest, TabVisitsTheControlsInReadingOrder)
{
    evaluate(QStringLiteral("5+5")); // Tab passes over the tape's cells
    QStringList visited;
    // Tab goes to whichever widget has the focus at the moment, starting from the entry line,
    // until the focus comes back there. The limit of 40 ends the loop if Tab gets caught in a
    // circle that leaves the entry line out.
    do {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << name(QApplication::focusWidget());
    } while (QApplication::focusWidget() != form->ExprText && visited.size() < 40);
    // 21 stops, the entry line last because the round ends there. Of the two reading options only
    // 朗读数值 is among them. The focus-frame test and the count of focusable objects use the same 21.
    EXPECT_EQ(visited, (QStringList{"打开/关闭 过程发音", "打开/关闭 结果发音", "小数位:2", "退出", "帮助", "小窗口", "工具",
                                    "背景", "最小化", "查看日历", "校准时间", "打开/关闭纪录窗", "纪录带", "有声核对",
                                    "停止核对", "朗读数值", "列表", "小计", "删除一条纪录", "清空全部纪录", "算式"}));
}

TEST_F(AccessibilityTest, VoiceTogglesShowWhetherTheVoiceIsOn)
{
    for (FormLabel* toggle : {form->lblSpeak1, form->lblSpeak2}) {
        QAccessibleInterface* iface = accessible(toggle);
        EXPECT_TRUE(iface->state().checkable);
        EXPECT_TRUE(iface->state().checked);
        focus(toggle);
        QTest::keyClick(toggle, Qt::Key_Space);
        // state() is asked again after the key, since it returns a value and not a live view.
        EXPECT_FALSE(iface->state().checked);
        // The focus change just before is recorded too, so the object alone would not do; the type
        // must be a state change.
        const bool announced = std::any_of(g_events.begin(), g_events.end(), [toggle](const AnnouncedEvent& e) {
            return e.object == toggle && e.type == QAccessible::StateChanged;
        });
        EXPECT_TRUE(announced);
    }
    EXPECT_FALSE(form->ProcessVoiceOn);
    EXPECT_FALSE(form->ResultVoiceOn);
}

TEST_F(AccessibilityTest, MenuPressedFromTheKeyboardOpensUnderItsLabel)
{
    FormLabel* tools = form->lblGroup[CommandLabel::ToolsMenu];
    // Parks the pointer away from the label, so a menu that opened at the pointer would miss the
    // position expected below.
    QCursor::setPos(form->mapToGlobal(QPoint(600, 5)));
    focus(tools);
    QTest::keyClick(tools, Qt::Key_Space);
    ASSERT_TRUE(form->mnuTool->isVisible());
    // The label's lower left corner in screen coordinates, which is where the menu's top left must
    // be.
    EXPECT_EQ(form->mnuTool->pos(), tools->mapToGlobal(QPoint(0, tools->height())));
    form->mnuTool->hide();
}

// The pop-up menus are Qt's own menus to screen readers: each item with its name, its role
// and its shortcut, a submenu as an item that opens one.
TEST_F(AccessibilityTest, MenusExposeTheirItemsWithNamesRolesAndShortcuts)
{
    // The item lists follow the order of the menus' actions; an empty string stands for a
    // separator.
    const struct {
        const char* menu;
        QMenu* widget;
        QStringList items;
    } menus[] = {
        {"mnuHelp", form->mnuHelp, {"帮助", "关于"}},
        {"mnuTool", form->mnuTool,
         {"数字格式", "公式计算", "财务计算", "方程求解", "单位换算", "", "将结果转换成中文大写金额", "将结果转换成英文"}},
        {"mnuFormat", form->mnuFormat, {"通用数值型（0000000...)(默认)", "科学型 （0.00E+00）", "千位符 (#,##0.00) "}},
        {"MMcopy", form->MMcopy, {"复制", "导出...", "打印..."}},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.menu);
        QAccessibleInterface* iface = accessible(m.widget);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::PopupMenu);
        // Fatal on purpose: the loop indexes m.items by child number and would run past its end if
        // the menu had more children.
        ASSERT_EQ(iface->childCount(), m.items.size());
        const QList<QAction*> actions = m.widget->actions();
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* item = iface->child(i);
            ASSERT_TRUE(item) << i;
            const QAction* action = actions.value(i);
            EXPECT_EQ(item->role(), action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem) << i;
            EXPECT_EQ(item->text(QAccessible::Name), m.items[i]) << i;
            EXPECT_EQ(item->text(QAccessible::Accelerator), action->shortcut().toString(QKeySequence::NativeText)) << i;
            // A submenu counts as the one child of its item; an ordinary item has none.
            EXPECT_EQ(item->childCount(), action->menu() ? 1 : 0) << i;
        }
    }
}

TEST_F(AccessibilityTest, MovingThroughAMenuByKeysAnnouncesEachItem)
{
    for (int command : {CommandLabel::ToolsMenu, CommandLabel::HelpMenu}) {
        FormLabel* label = form->lblGroup[command];
        QMenu* menu = command == CommandLabel::ToolsMenu ? form->mnuTool : form->mnuHelp;
        focus(label);
        QTest::keyClick(label, Qt::Key_Space);
        ASSERT_TRUE(menu->isVisible());
        // Opening the menu may send focus events of its own; only those caused by the two Down
        // keys should count.
        g_events.clear();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QStringList focused;
        // The menu is the object of these events and the item supplies the name, so the collected
        // texts are the items moved to: the first Down reaches the first item, the second Down the
        // next.
        for (const AnnouncedEvent& e : g_events)
            if (e.object == menu && e.type == QAccessible::Focus)
                focused << e.name;
        const QStringList expected = command == CommandLabel::ToolsMenu ? QStringList{"数字格式", "公式计算"}
                                                                        : QStringList{"帮助", "关于"};
        EXPECT_EQ(focused, expected);
        // Closes the menu before the next round, which needs the keyboard focus on another label.
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
}

// Pictures, glyphs and panels that only decorate are not read out: a screen reader walking
// the window meets none of them, and Tab stops only at controls.
TEST_F(AccessibilityTest, DecorationsAreNoPartOfTheTree)
{
    const QList<QObject*> tree = objectsInAccessibleTree(accessible(form.get()));
    const struct {
        const char* name;
        QWidget* widget;
    } decorations[] = {
        {"Label1 =", form->Label1},          {"Label4 ∑", form->Label4},
        {"Label6 VELTA-v3", form->Label6},   {"lblMakerEn 0", form->lblMakerEn[0]},
        {"lblMakerEn 1", form->lblMakerEn[1]}, {"lblMakerCn 0", form->lblMakerCn[0]},
        {"Picture1", form->Picture1},        {"Shape1 0", form->Shape1},
        {"Shape2", form->Shape2},
    };
    for (const auto& d : decorations) {
        EXPECT_FALSE(tree.contains(d.widget)) << d.name;
        // Being absent from the tree is not enough: a decoration that took the focus would still
        // be a silent Tab stop.
        EXPECT_EQ(d.widget->focusPolicy(), Qt::NoFocus) << d.name;
    }
    // Three labels that must be present, so the absences above can't come from an empty tree.
    EXPECT_TRUE(tree.contains(form->lblResult));
    EXPECT_TRUE(tree.contains(form->Label5));
    EXPECT_TRUE(tree.contains(form->lblListGroup[TapeCommand::Clear]));
}

TEST_F(AccessibilityTest, EveryFocusableObjectHasANameWithoutLeadingBlanks)
{
    evaluate(QStringLiteral("5+5"));
    int focusable = 0;
    for (QAccessibleInterface* iface : accessibleTree(accessible(form.get()))) {
        const QString n = iface->text(QAccessible::Name);
        const std::string what = std::to_string(int(iface->role())) + " " + n.toStdString();
        // Applies to the whole tree, whereas an empty name is a failure only for objects that can
        // take the focus.
        EXPECT_EQ(n, n.trimmed()) << what;
        if (!iface->state().focusable)
            continue;
        ++focusable;
        EXPECT_FALSE(n.isEmpty()) << what;
    }
    // A lower bound, because objects that are focusable without being Tab stops are counted as
    // well.
    EXPECT_GE(focusable, 21); // every Tab stop
}

TEST_F(AccessibilityTest, TapeHeadersAreNamedWithoutTheirLeadingBlanks)
{
    // Collected by role over the list's whole subtree, so the check does not depend on where the
    // headers stand among its children.
    QStringList headers;
    for (QAccessibleInterface* iface : accessibleTree(accessible(form->ListView1)))
        if (iface->role() == QAccessible::ColumnHeader)
            headers << iface->text(QAccessible::Name);
    EXPECT_EQ(headers, (QStringList{"过程", "结果"}));
    // The header row still draws them after its blanks (the hint picture sits there).
    EXPECT_EQ(form->tape->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("   过程"));
}

// WCAG 2.2's focus appearance, measured on the pixels drawn: those around a control that
// change by at least 3:1 when the keyboard gives it the focus cover at least a band of 2
// pixels along its whole edge, at least 2 pixels thick on every side.
TEST_F(AccessibilityTest, KeyboardFocusShowsAFrameTwoPixelsThickAtThreeToOne)
{
    evaluate(QStringLiteral("5+5"));
    QStringList measured;
    QWidget* w = form->ExprText;
    do {
        // Measured before Tab moves on, so the entry line comes first here, and the loop ends when
        // the focus returns to it.
        const FocusAppearance::Measure m = FocusAppearance::focusFrameOf(w);
        EXPECT_GE(m.area, m.needed) << name(w).toStdString();
        EXPECT_GE(m.thinnestSide, 2) << name(w).toStdString();
        measured << name(w);
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    } while (w != form->ExprText && measured.size() < 40);
    // Guards the loop itself: if Tab skipped a control or the limit of 40 were hit, the frames
    // measured would not be those of the 21 stops.
    EXPECT_EQ(measured.size(), 21);
}

// A real Tab shows the frame; a click does not, and takes it away.
TEST_F(AccessibilityTest, TheFrameFollowsTheKeyboardAndGoesWithAClick)
{
    QTest::keyClick(form->ExprText, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->lblSpeak1);
    FocusRing* ring = FocusRing::instance();
    ASSERT_TRUE(ring);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->target(), form->lblSpeak1);
    // The ring must enclose the label entirely, so it is drawn around the control and not across
    // it.
    EXPECT_TRUE(ring->geometry().contains(form->lblSpeak1->geometry()));
    QTest::mouseClick(form->ExprText, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), form->ExprText);
    EXPECT_FALSE(ring->isVisible());
    QTest::keyClick(form->ExprText, Qt::Key_Tab);
    EXPECT_TRUE(ring->isVisible());
    // Screen readers do not meet it.
    EXPECT_FALSE(objectsInAccessibleTree(accessible(form.get())).contains(ring));
}

struct PressKey {
    Qt::Key key;
    const char* entry; // what stands in the entry line meanwhile
};
// Adds the parameter to the finished fixture through WithParamInterface, since TestWithParam would
// bring in a second ::testing::Test base.
class LabelKeyTest : public AccessibilityTest, public ::testing::WithParamInterface<PressKey> {};

TEST_P(LabelKeyTest, FocusedSubtotalLabelSubtotalsOnceAndLeavesTheEntry)
{
    evaluate(QStringLiteral("5"));
    type(QString::fromUtf8(GetParam().entry));
    focus(form->lblListGroup[TapeCommand::Subtotal]);
    // Drops the sounds of the preparation, so an error sound found below can only come from the
    // key press or what follows it.
    doubles.sound.clear();
    QTest::keyClick(form->lblListGroup[TapeCommand::Subtotal], GetParam().key);
    revealAll();
    // Row 0 is the 5 and row 1 the subtotal. A third row would mean the key acted twice, or that
    // Return also calculated the entry, for example 1+2.
    ASSERT_EQ(form->tape->rowCount(), 2);
    // A subtotal row leaves the expression column empty and puts its text, beginning with St, in
    // the result column.
    EXPECT_TRUE(form->tape->index(1, 0).data().toString().isEmpty());
    EXPECT_TRUE(form->tape->index(1, 1).data().toString().startsWith(QStringLiteral("St")));
    EXPECT_EQ(form->ExprText->text(), QString::fromUtf8(GetParam().entry));
    EXPECT_TRUE(form->isVisible());
    // The key pressed a label: it is not typing, so no warning for an empty entry either.
    EXPECT_FALSE(doubles.sound.names().contains(QStringLiteral("error")));
}

// Covers an empty entry and calculable ones: had the key reached the entry line, the empty one
// could sound the error and the others could add a row.
INSTANTIATE_TEST_SUITE_P(Keys, LabelKeyTest,
                         ::testing::Values(PressKey{Qt::Key_Space, ""}, PressKey{Qt::Key_Return, "1+2"},
                                           PressKey{Qt::Key_Enter, "7*8"}, PressKey{Qt::Key_Space, "3"}));

TEST_F(AccessibilityTest, EnterOnTheExitLabelClosesThroughTheLabelOnly)
{
    // Leaves an expression waiting, so that a Return passed on to the entry line would show up as
    // a row on the tape.
    type(QStringLiteral("1+2"));
    focus(form->lblGroup[CommandLabel::Exit]);
    QTest::keyClick(form->lblGroup[CommandLabel::Exit], Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->tape->rowCount(), 0);
}

TEST_F(AccessibilityTest, ResultAndTotalAreAnnouncedOnceAfterTheReveal)
{
    type(QStringLiteral("12*3"));
    enter();
    EXPECT_TRUE(namesChanged(form->lblResult).empty());
    EXPECT_TRUE(namesChanged(form->Label5).empty()) << "the total waits for its result";
    // Steps the reveal by hand until Timer1_Timer stops the timer. The inner check skips the last
    // step, because that is the one allowed to announce the result.
    while (form->Timer1->isActive()) {
        form->Timer1_Timer();
        if (form->Timer1->isActive()) {
            EXPECT_TRUE(namesChanged(form->lblResult).empty()) << "announced at " << form->lblResult->text().toStdString();
        }
    }
    const auto result = namesChanged(form->lblResult);
    ASSERT_EQ(result.size(), 1u);
    // 12*3 is 36, shown with the two decimals that are the default; on a tape with no other row
    // the total is the same.
    EXPECT_EQ(result[0].name, QStringLiteral("结果 36.00"));
    const auto total = namesChanged(form->Label5);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].name, QStringLiteral("总计 36.00"));
    // The result first, then the total it changed.
    auto at = [](QObject* o) {
        return std::find_if(g_events.begin(), g_events.end(),
                            [o](const AnnouncedEvent& e) { return e.object == o && e.type == QAccessible::NameChanged; });
    };
    // Both iterators point into g_events, so the smaller one was sent earlier. The size checks
    // above make sure that neither is end().
    EXPECT_LT(at(form->lblResult), at(form->Label5));
}

// In the small window the result is the button back, named by that: its news comes in its
// description, once, and the name a screen reader reads for the button stays put.
TEST_F(AccessibilityTest, TheSmallWindowsResultIsAnnouncedInTheWayBacksDescription)
{
    form->lblGroup_Click(CommandLabel::SmallWindow);
    // Changing to the small window renames the result label, and that news must not be counted
    // with the result's.
    g_events.clear();
    evaluate(QStringLiteral("12*3"));
    std::vector<AnnouncedEvent> told;
    // Gathers both kinds of change, so a result that was also announced through the name would
    // make two entries and fail the count.
    for (const AnnouncedEvent& e : g_events)
        if (e.object == form->lblResult && (e.type == QAccessible::NameChanged || e.type == QAccessible::DescriptionChanged))
            told.push_back(e);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].type, QAccessible::DescriptionChanged);
    EXPECT_EQ(told[0].name, QStringLiteral("恢复窗口"));
    EXPECT_EQ(told[0].description, QStringLiteral("结果 36.00"));
}

TEST_F(AccessibilityTest, TotalIsAnnouncedOnceAfterARebuild)
{
    evaluate(QStringLiteral("1+1"));
    evaluate(QStringLiteral("2+2"));
    form->ListView1->selectionModel()->select(form->tape->index(0, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Queued before the click, since deleting asks for confirmation and the dialog double takes
    // its answer from this list.
    doubles.dialogs.answers.push_back(MsgAnswer::Yes);
    // The two calculations have already announced totals; from here only the deletion's counts.
    g_events.clear();
    form->lblListGroup_Click(TapeCommand::Delete);
    rebuildAll();
    const auto total = namesChanged(form->Label5);
    ASSERT_EQ(total.size(), 1u);
    // The rows held 2 and 4; with the first deleted, the total falls from 6 to 4.
    EXPECT_EQ(total[0].name, QStringLiteral("总计 4.00"));
    EXPECT_TRUE(namesChanged(form->lblResult).empty());
}

} // namespace
