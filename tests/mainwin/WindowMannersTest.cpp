// The other windows' keyboard manners, opened from the main window as the program opens them:
// Escape closes each one (and only that one), and a window the user minimised comes back when
// its command is given again.
#include "ControlIndices.h"
#include "Form2.h"
#include "MainWindowRig.h"
#include "frmCalendar.h"
#include "frmConvert.h"
#include "frmTools.h"

#include <QPointer>
#include <functional>

namespace {

class WindowManners : public MainWindowRig {
protected:
    struct Opener {
        const char* name;
        std::function<QWidget*()> open; // gives the command, returns the window it opened
    };
    std::vector<Opener> openers()
    {
        return {
            {"converter", [this] { form->mnuUnit->trigger(); return static_cast<QWidget*>(forms.existingConverter()); }},
            {"tools", [this] { form->mnuFormula->trigger(); return static_cast<QWidget*>(forms.existingTools()); }},
            {"calendar", [this] { form->lblGroup_Click(CommandLabel::Calendar); return static_cast<QWidget*>(forms.existingCalendar()); }},
            {"clock", [this] { form->lblGroup_Click(CommandLabel::ClockWindow); return forms.existingClockWindow(); }},
            {"report", [this] { form->lblListGroup_Click(TapeCommand::Report); return static_cast<QWidget*>(forms.existingReport()); }},
        };
    }
};

TEST_F(WindowManners, EscapeClosesTheWindowItIsPressedIn)
{
    for (const Opener& o : openers()) {
        QPointer<QWidget> window = o.open();
        ASSERT_TRUE(window) << o.name;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << o.name;
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << o.name;
        EXPECT_TRUE(form->isVisible()) << o.name << ": the program goes on";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WindowManners, AMinimisedWindowComesBackWhenItsCommandIsGivenAgain)
{
    for (const Opener& o : openers()) {
        QWidget* window = o.open();
        ASSERT_NE(window, nullptr) << o.name;
        window->showMinimized();
        ASSERT_TRUE(window->isMinimized()) << o.name;
        EXPECT_EQ(o.open(), window) << o.name << ": the same window";
        EXPECT_FALSE(window->isMinimized()) << o.name;
        EXPECT_TRUE(window->isVisible()) << o.name;
    }
}

} // namespace
