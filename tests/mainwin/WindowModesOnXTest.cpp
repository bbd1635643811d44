// Tried as a user would: the real numbrix3 on a private X server, with no window manager
// and with openbox, its command labels clicked and its window dragged with xdotool, its
// geometry read back from the X server. Skips without Xvfb and xdotool (or openbox), or
// without a sound server (the program's sound-card message would take the mouse).
#include "XvfbSession.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class WindowModesOnXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = XvfbSession::cannotRunProgram())
            GTEST_SKIP() << *why;
        ASSERT_FALSE(display.start(QStringLiteral("1280x800x24")).isEmpty()) << "Xvfb gave no display";
        startWindowManager();
        if (HasFatalFailure() || IsSkipped())
            return;
        window = display.startProgram(program, QCoreApplication::applicationDirPath() + QStringLiteral("/numbrix3"),
                                      QStringLiteral("numbrix3"));
        ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
        ASSERT_TRUE(QTest::qWaitFor([&] { return geometry().size() == QSize(696, 200); }, 5000))
            << describe(geometry());
    }
    virtual void startWindowManager() {}

    // The window's place and size as the X server has them.
    QRect geometry() const
    {
        QRect r;
        const QStringList lines = display.xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window})
                                      .split(u'\n');
        for (const QString& line : lines) {
            const int value = line.section(u'=', 1).toInt();
            if (line.startsWith(QLatin1String("X=")))
                r.moveLeft(value);
            else if (line.startsWith(QLatin1String("Y=")))
                r.moveTop(value);
            else if (line.startsWith(QLatin1String("WIDTH=")))
                r.setWidth(value);
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                r.setHeight(value);
        }
        return r;
    }
    static std::string describe(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }
    // The program answers in its own time: wait for the geometry it should reach.
    bool becomes(const QRect& expected, int timeoutMs = 5000) const
    {
        return QTest::qWaitFor([&] { return geometry() == expected; }, timeoutMs);
    }

    void pointAt(QPoint at) const
    {
        display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                         QString::number(at.y())});
    }
    void click(QPoint at, int times = 1) const
    {
        pointAt(at);
        display.xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times),
                         QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }
    // Presses a button (1 left, 3 right) at `at`, moves the mouse by `step` a few times, releases.
    void drag(QPoint at, QPoint step, int steps, int button = 1) const
    {
        pointAt(at);
        display.xdotool({QStringLiteral("mousedown"), QString::number(button)});
        for (int i = 0; i < steps; ++i)
            moveBy(step);
        display.xdotool({QStringLiteral("mouseup"), QString::number(button)});
    }
    void moveBy(QPoint step) const
    {
        display.xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(step.x()),
                         QString::number(step.y())});
    }

    // Centres of the controls, in window pixels.
    // lblGroup 12, at two spots: two quick clicks on one spot are a double click, which is
    // not a second click.
    static constexpr QPoint kRecordToggle{319, 176};
    static constexpr QPoint kRecordToggleAgain{328, 183};
    static constexpr QPoint kSmallWindow{86, 138}; // lblGroup 8
    static constexpr QPoint kSmallResult{400, 10}; // lblResult in the small window
    static constexpr QPoint kMinimise{158, 138}; // lblGroup 11
    static constexpr QPoint kBackground{5, 100};

    XvfbSession::Display display;
    XvfbSession::Child manager;
    XvfbSession::Child program;
    QString window;
};

class WindowModesUnderOpenboxTest : public WindowModesOnXTest {
protected:
    void startWindowManager() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            GTEST_SKIP() << "openbox is not installed";
        ASSERT_TRUE(display.startWindowManager(manager)) << "openbox did not start";
    }
    bool shown() const
    {
        return display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                QStringLiteral("numbrix3")})
            .contains(window);
    }
};

TEST_F(WindowModesOnXTest, RecordToggleSmallWindowAndBackGiveTheirGeometries)
{
    ASSERT_EQ(geometry().topLeft(), QPoint(0, 0)) << "with nobody to place it, the window starts at the corner";
    click(kRecordToggle);
    EXPECT_TRUE(becomes(QRect(0, 0, 347, 200))) << describe(geometry());
    click(kRecordToggleAgain);
    EXPECT_TRUE(becomes(QRect(0, 0, 696, 200))) << describe(geometry());
    click(kSmallWindow);
    EXPECT_TRUE(becomes(QRect(20, 0, 566, 20))) << describe(geometry());
    click(kSmallResult, 2);
    EXPECT_TRUE(becomes(QRect(20, 0, 696, 200))) << describe(geometry());
}

// A dock groups the running window with its launcher by the window's class.
TEST_F(WindowModesOnXTest, TheWindowsClassIsTheOneTheDesktopEntryNames)
{
    QSettings entry(QStringLiteral(DESKTOP_ENTRY), QSettings::IniFormat);
    const QString windowClass = entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString();
    ASSERT_FALSE(windowClass.isEmpty()) << "the desktop entry names no StartupWMClass";
    const QString found = display.xdotool({QStringLiteral("search"), QStringLiteral("--class"),
                                           QLatin1Char('^') + windowClass + QLatin1Char('$')});
    EXPECT_TRUE(found.split(u'\n').contains(window)) << windowClass.toStdString() << ": " << found.toStdString();
}

TEST_F(WindowModesOnXTest, WithoutAWindowManagerTheWindowFollowsTheMouseItself)
{
    ASSERT_EQ(geometry().topLeft(), QPoint(0, 0));
    drag(kBackground, QPoint(20, 15), 5);
    EXPECT_TRUE(becomes(QRect(100, 75, 696, 200))) << describe(geometry());
    click(kSmallWindow);
    ASSERT_TRUE(becomes(QRect(20, 0, 566, 20))) << describe(geometry());
    drag(kSmallResult, QPoint(30, 40), 3);
    EXPECT_TRUE(becomes(QRect(110, 120, 566, 20))) << describe(geometry());
    click(kSmallResult, 2);
    EXPECT_TRUE(becomes(QRect(110, 120, 696, 200))) << "a drag leaves the double click working: "
                                                    << describe(geometry());
}

} // namespace

// The window manager takes the move once the mouse has travelled past a double click's
// allowance, and starts it from wherever the pointer is by the time it gets the request: the
// window trails the pointer by the travel before that, one step or, on a busy machine, more.
TEST_F(WindowModesUnderOpenboxTest, TheWindowManagerMovesTheWindowAndTheModesKeepTheirGeometries)
{
    const QPoint start = geometry().topLeft();
    const auto moved = [&] { return geometry().topLeft() - start; };
    pointAt(kBackground);
    display.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    for (int i = 0; i < 5; ++i)
        moveBy(QPoint(20, 15));
    // Held until the window manager has taken the move, as a hand would hold it.
    const bool followed = QTest::qWaitFor([&] { return moved().x() > 0; }, 5000);
    display.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    ASSERT_TRUE(followed) << "the window manager never moved the window";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QPoint m = moved();
            return m.x() >= 20 && m.x() <= 100 && std::abs(4 * m.y() - 3 * m.x()) <= 8;
        },
        5000))
        << "along the drag, by at most its travel: from " << start.x() << "," << start.y() << " to "
        << describe(geometry());

    // The right button moves it too, and its release lets go.
    const QPoint before = geometry().topLeft();
    drag(kBackground, QPoint(10, 10), 3, 3);
    EXPECT_TRUE(becomes(QRect(before + QPoint(30, 30), QSize(696, 200)))) << describe(geometry());
    moveBy(QPoint(40, 40));
    EXPECT_FALSE(becomes(QRect(before + QPoint(70, 70), QSize(696, 200)), 1000)) << "still follows after the release";

    click(kSmallWindow);
    EXPECT_TRUE(becomes(QRect(20, 0, 566, 20))) << describe(geometry());
    click(kSmallResult, 2);
    EXPECT_TRUE(becomes(QRect(20, 0, 696, 200))) << describe(geometry());
    click(kRecordToggle);
    EXPECT_TRUE(becomes(QRect(20, 0, 347, 200))) << describe(geometry());

    click(kMinimise);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(); }, 5000)) << "the window is still shown";
}

// The help command of the help menu, chosen by keys, shows the help in front of the topmost
// calculator, as F1 does: later in the window manager's stacking order.
TEST_F(WindowModesUnderOpenboxTest, TheHelpMenuItemShowsTheHelpInFrontLikeF1)
{
    constexpr QPoint kHelpMenu{62, 138}; // lblGroup 7
    const auto stacking = [&] {
        QProcess xprop;
        xprop.setProcessEnvironment(display.environment());
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
        xprop.waitForFinished(5000);
        QList<qulonglong> ids;
        for (const QString& id : QString::fromLatin1(xprop.readAllStandardOutput()).section(u'#', 1).split(u','))
            ids << id.trimmed().toULongLong(nullptr, 16);
        return ids;
    };
    // Only the program's windows are on this display: the help is last, above the calculator.
    const auto helpInFront = [&] {
        const QList<qulonglong> order = stacking();
        const qulonglong help = display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                                 QStringLiteral("帮助")})
                                    .section(u'\n', 0, 0)
                                    .toULongLong();
        return order.size() >= 2 && help != 0 && order.last() == help;
    };
    const auto shownWindows = [&] {
        return display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                QStringLiteral("numbrix3")})
            .count(u'\n');
    };
    const qsizetype before = shownWindows();
    click(kHelpMenu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWindows() > before; }, 5000)) << "the help menu did not open";
    display.xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor(helpInFront, 5000)) << "the help opened behind the calculator";
    EXPECT_FALSE(QTest::qWaitFor([&] { return !helpInFront(); }, 1000)) << "the calculator came back in front";
}
