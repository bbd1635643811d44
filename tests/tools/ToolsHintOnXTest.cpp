// The tools window's hint box as a user meets it: the real numbrix3 on a private X server
// without a window manager, driven with xdotool. Skips without Xvfb and xdotool, or without a
// sound server (the program's sound-card message would take the keys).
#include "XvfbSession.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ToolsHintOnXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = XvfbSession::cannotRunProgram())
            GTEST_SKIP() << *why;
        ASSERT_FALSE(display.start(QStringLiteral("1280x800x24")).isEmpty()) << "Xvfb gave no display";
        mainWindow = display.startProgram(program, QCoreApplication::applicationDirPath() + QStringLiteral("/numbrix3"),
                                          QStringLiteral("numbrix3"));
        ASSERT_FALSE(mainWindow.isEmpty()) << "the main window did not appear";
    }

    QStringList shownNamed(const QString& title) const
    {
        return display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                QLatin1Char('^') + title + QLatin1Char('$')})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    bool shown(const QString& title) const { return !shownNamed(title).isEmpty(); }
    void key(const QStringList& keys) const { display.xdotool(QStringList{QStringLiteral("key")} + keys); }

    XvfbSession::Display display;
    XvfbSession::Child program;
    QString mainWindow;
};

const QString kTools = QStringLiteral("岚泰计算器辅助工具");
const QString kHint = QStringLiteral("操作提示");

// The box closed, the keys go back to the window it opened over, not to the window under the
// mouse: a second Escape closes the tools window and leaves the calculator running.
TEST_F(ToolsHintOnXTest, EscapeOnTheHintGivesTheKeysBackToTheToolsWindow)
{
    constexpr QPoint kToolsMenu{108, 138}; // lblGroup 9
    const auto shownWindows = [&] {
        return display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                QStringLiteral("numbrix3")})
            .count(u'\n');
    };
    const qsizetype before = shownWindows();
    display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), mainWindow,
                     QString::number(kToolsMenu.x()), QString::number(kToolsMenu.y())});
    display.xdotool({QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownWindows() > before; }, 5000)) << "the tools menu did not open";
    // The menu's second item, 公式计算; the mouse stays over the calculator.
    key({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(kHint); }, 5000)) << "the hint did not open";
    ASSERT_TRUE(shown(kTools));

    key({QStringLiteral("Escape")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown(kHint); }, 5000)) << "Escape left the hint open";
    ASSERT_TRUE(shown(kTools));
    key({QStringLiteral("Escape")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shown(kTools); }, 5000)) << "the second Escape left the tools window";
    EXPECT_FALSE(QTest::qWaitFor([&] { return program.process.state() == QProcess::NotRunning; }, 1000))
        << "the second Escape closed the calculator";
    EXPECT_TRUE(display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                 QStringLiteral("numbrix3")})
                    .split(u'\n')
                    .contains(mainWindow));
}

} // namespace
