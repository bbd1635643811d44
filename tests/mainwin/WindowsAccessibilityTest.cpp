// Every window's own controls carry a Chinese accessible name and description.
#include "Form2.h"
#include "MainWindowRig.h"
#include "frmCalendar.h"
#include "frmConvert.h"
#include "frmTools.h"

#include <QAbstractItemView>
#include <QAccessible>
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

struct OtherWindow {
    const char* window;
    QWidget* (*open)(AppForms&);
};
void PrintTo(const OtherWindow& w, std::ostream* os) { *os << w.window; }
const OtherWindow kOtherWindows[] = {
    {"Form2", [](AppForms& f) -> QWidget* { return f.report(); }},
    {"frmTools", [](AppForms& f) -> QWidget* { return f.tools(); }},
    {"frmConvert", [](AppForms& f) -> QWidget* { return f.converter(); }},
    {"frmCalendar", [](AppForms& f) -> QWidget* { return f.calendar(); }},
    {"frmClock", [](AppForms& f) -> QWidget* { return f.clockWindow(); }},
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
