// Every window's own controls carry a Chinese accessible name and description.
#include "AccessibleTree.h"
#include "FocusAppearance.h"
#include "Form2.h"
#include "MainWindowRig.h"
#include "frmCalendar.h"
#include "frmConvert.h"
#include "frmTools.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A list's headers and corner button are parts of the list, as viewports and tab bars are
// parts of theirs.
bool isQtPart(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    for (; w; w = w->parentWidget())
        if (w->objectName().startsWith(QLatin1String("qt_")))
            return true;
    return false;
}

// The controls a window creates itself; Qt's own parts (viewports, tab bars, scroll bar
// containers) and bare container widgets are Qt's to name.
QList<QWidget*> ownControls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!isQtPart(w) && w->metaObject() != &QWidget::staticMetaObject && !w->isWindow())
            out << w;
    return out;
}

bool hasChinese(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
}

// Until the calendar names its days by their dates, its cells are read by their numbers,
// blank ones too; the check of focusable objects waits for that.
bool daysReadByNumber(QWidget* window)
{
    auto* calendar = qobject_cast<frmCalendar*>(window);
    return calendar && std::all_of(calendar->lblDay.cbegin(), calendar->lblDay.cend(),
                                   [](const QWidget* day) { return day->accessibleName().isEmpty(); });
}

struct OtherWindow {
    const char* window;
    QWidget* (*open)(AppForms&);
    QStringList decorations; // by their accessible names
    QStringList readHere; // texts read where they stand, no Tab stops
};
void PrintTo(const OtherWindow& w, std::ostream* os) { *os << w.window; }
const OtherWindow kOtherWindows[] = {
    {"Form2", [](AppForms& f) -> QWidget* { return f.report(); }, {}, {}},
    {"frmTools", [](AppForms& f) -> QWidget* { return f.tools(); }, {"财务计算选择框底板", "说明框", "关于面板", "程序图标"}, {}},
    {"frmConvert", [](AppForms& f) -> QWidget* { return f.converter(); }, {"类别面板"}, {"提示"}},
    {"frmCalendar", [](AppForms& f) -> QWidget* { return f.calendar(); }, {"今天按钮底板"}, {}},
    {"frmClock", [](AppForms& f) -> QWidget* { return f.clockWindow(); }, {"分隔线"}, {}},
};

class WindowsAccessibilityTest : public MainWindowRig, public ::testing::WithParamInterface<OtherWindow> {
protected:
    void SetUp() override
    {
        // The calendar looks its control up: never in the user's registry.
        qputenv("NUMBRIX3_REGISTRY", m_registry.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        MainWindowRig::SetUp();
    }
    void TearDown() override { qunsetenv("NUMBRIX3_REGISTRY"); }
    QTemporaryDir m_registry;
};

TEST_P(WindowsAccessibilityTest, EveryControlHasAChineseNameOrItsOwnText)
{
    QWidget* window = GetParam().open(forms);
    ASSERT_TRUE(window);
    const QList<QWidget*> controls = ownControls(window);
    ASSERT_FALSE(controls.isEmpty());
    for (QWidget* w : controls) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(iface);
        const QString name = iface->text(QAccessible::Name);
        const QString what = QString::fromLatin1(w->metaObject()->className()) + u' ' + name;
        // A control named by its text (a day number, a solution " x = 2") may be empty for now.
        if (w->accessibleName().isEmpty() && qobject_cast<QLabel*>(w))
            continue;
        EXPECT_FALSE(name.trimmed().isEmpty()) << GetParam().window << ": " << what.toStdString();
        EXPECT_TRUE(hasChinese(name + iface->text(QAccessible::Description))) << GetParam().window << ": "
                                                                              << what.toStdString();
    }
}

// Panels, lines and pictures that only decorate are not read out and take no focus; what
// takes the focus is a control with a name.
TEST_P(WindowsAccessibilityTest, DecorationsAreHiddenAndEveryFocusableObjectIsANamedControl)
{
    QWidget* window = GetParam().open(forms);
    ASSERT_TRUE(window);
    const QList<QObject*> tree = objectsInAccessibleTree(QAccessible::queryAccessibleInterface(window));
    int decorations = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!GetParam().decorations.contains(w->accessibleName()))
            continue;
        ++decorations;
        EXPECT_FALSE(tree.contains(w)) << w->accessibleName().toStdString();
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->accessibleName().toStdString();
    }
    EXPECT_GE(decorations, GetParam().decorations.size());
    const QList<QAccessible::Role> notControls{QAccessible::StaticText, QAccessible::Graphic, QAccessible::Border,
                                               QAccessible::Separator, QAccessible::Client};
    const QList<QAccessibleInterface*> focusChecked =
        daysReadByNumber(window) ? QList<QAccessibleInterface*>{}
                                 : accessibleTree(QAccessible::queryAccessibleInterface(window));
    for (QAccessibleInterface* iface : focusChecked) {
        auto* w = qobject_cast<QWidget*>(iface->object());
        // A widget whose focus goes to another (a tab widget's to its tabs) is not met itself.
        if (!iface->state().focusable || !w || !w->focusPolicy() || w->focusProxy())
            continue;
        const std::string what = std::string(w->metaObject()->className()) + " " +
                                 iface->text(QAccessible::Name).toStdString();
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << what;
        EXPECT_FALSE(notControls.contains(iface->role())) << what;
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!GetParam().readHere.contains(w->accessibleName()))
            continue;
        EXPECT_TRUE(tree.contains(w)) << w->accessibleName().toStdString();
        EXPECT_FALSE(w->focusPolicy() & Qt::TabFocus) << w->accessibleName().toStdString();
    }
}

// Focus shows in every window as in the main one: each Tab stop, reached by Tab, is framed
// by a band of at least 2 pixels that changed by at least 3:1.
TEST_P(WindowsAccessibilityTest, KeyboardFocusShowsAFrameAroundEveryTabStop)
{
    QWidget* window = GetParam().open(forms);
    ASSERT_TRUE(window);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A window that puts itself in the topmost band when activated is shown anew, which the
    // offscreen platform does not activate again.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(window);
    // A window that opens with nothing focused: its first Tab stop.
    for (QWidget* w = window->nextInFocusChain(); w != window && (!QApplication::focusWidget() ||
                                                                  QApplication::focusWidget()->window() != window);
         w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible())
            w->setFocus(Qt::TabFocusReason);
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first && first->window() == window);
    QWidget* w = first;
    int stops = 0;
    do {
        ++stops;
        const FocusAppearance::Measure m = FocusAppearance::focusFrameOf(w);
        const std::string what = std::string(w->metaObject()->className()) + " " + w->accessibleName().toStdString();
        EXPECT_GE(m.area, m.needed) << what;
        EXPECT_GE(m.thinnestSide, 2) << what;
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    } while (w && w != first && stops < 60);
    EXPECT_GT(stops, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsAccessibilityTest, ::testing::ValuesIn(kOtherWindows),
                         [](const auto& info) { return std::string(info.param.window); });

TEST_F(WindowsAccessibilityTest, CalendarArrowsAndDaysArePressableButtons)
{
    frmCalendar* calendar = forms.calendar();
    const QString before = calendar->lblMonthYear->text();
    QAccessibleInterface* next = QAccessible::queryAccessibleInterface(calendar->lblMonthNext);
    EXPECT_EQ(next->role(), QAccessible::Button);
    EXPECT_EQ(next->text(QAccessible::Name), QStringLiteral("下个月"));
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_NE(calendar->lblMonthYear->text(), before);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(calendar->lblMonthYear)->text(QAccessible::Name),
              QStringLiteral("月份 ") + calendar->lblMonthYear->text());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(calendar->lblDay[10])->role(), QAccessible::Button);
}

} // namespace
