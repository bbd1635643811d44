/*
 * Checks, without starting a program, how the clock reads its time server from the environment,
 * when it closes after a sync and how it shows the time. The environment belongs to the whole
 * process, so the server cases set both variables before reading them and clear them afterwards.
 */
#include "ClockSettings.h"
#include "TimeDisplay.h"

#include <gtest/gtest.h>

namespace {

struct ServerCase {
    // An empty string is a case apart from unset; both lead to the default server.
    const char* host; // nullptr: unset
    const char* port;
    const char* expectedHost;
    quint16 expectedPort;
    // When true, the error text is compared and expectedPort is not, so those rows leave it at 0.
    bool portError;
};

class TimeServerSettings : public testing::TestWithParam<ServerCase> {
protected:
    // Passes an empty string on as a value; only nullptr removes the variable.
    static void setOrUnset(const char* name, const char* value)
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Also runs after a failed case, so that no setting leaks into later tests.
    void TearDown() override
    {
        qunsetenv("NUMBRIX3_TIME_SERVER");
        qunsetenv("NUMBRIX3_TIME_PORT");
    }
};

TEST_P(TimeServerSettings, ComeFromTheEnvironment)
{
    const ServerCase& c = GetParam();
    setOrUnset("NUMBRIX3_TIME_SERVER", c.host);
    setOrUnset("NUMBRIX3_TIME_PORT", c.port);
    const TimeServer server = TimeServer::fromEnvironment();
    EXPECT_EQ(server.host.toStdString(), c.expectedHost);
    if (c.portError) {
        // The message ends with the port exactly as it was given.
        EXPECT_EQ(server.error, QStringLiteral("NUMBRIX3_TIME_PORT 不是有效的端口：") + QString::fromUtf8(c.port));
    } else {
        EXPECT_TRUE(server.error.isEmpty());
        EXPECT_EQ(server.port, c.expectedPort);
    }
}

// 65535 and 65536 lie on either side of the upper limit. "13a" shows that the whole text must be a
// number, not just its first digits.
INSTANTIATE_TEST_SUITE_P(Environment, TimeServerSettings, testing::Values(
    ServerCase{nullptr, nullptr, "time.nist.gov", 13, false},
    ServerCase{"", "", "time.nist.gov", 13, false},
    ServerCase{"127.0.0.1", "1313", "127.0.0.1", 1313, false},
    ServerCase{"localhost", "65535", "localhost", 65535, false},
    ServerCase{nullptr, "0", "time.nist.gov", 0, true},
    ServerCase{nullptr, "65536", "time.nist.gov", 0, true},
    ServerCase{nullptr, "13a", "time.nist.gov", 0, true},
    ServerCase{nullptr, "-13", "time.nist.gov", 0, true}));

TEST(CloseAfterSync, WhenTheCommandLineEndsWithTrueInAnyCase)
{
    const std::pair<QStringList, bool> cases[] = {
        {{"numbrix3"}, false},
        {{"numbrix3", "true"}, true},
        {{"numbrix3", "TRUE"}, true},
        {{"numbrix3", "--sync", "True"}, true},
        {{"numbrix3", "untrue"}, true}, // only the last four characters count
        {{"numbrix3", "true", "x"}, false},
        {{"/opt/true"}, false}, // the program's own name is no part of the command line
    };
    for (const auto& [arguments, expected] : cases)
        EXPECT_EQ(closeAfterSyncRequested(arguments), expected) << arguments.join(u' ').toStdString();
}

TEST(TimeDisplay, LongDateIdeographicSpaceAndTwelveHourTime)
{
    // An ideographic space, U+3000, separates date and time. Midnight and noon both show as 12,
    // told apart by AM and PM, which stay in Latin letters even in the Chinese locale.
    const QDate day(2024, 2, 10);
    const std::tuple<QLocale, QTime, QString> cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(9, 30, 0), QStringLiteral("Saturday, February 10, 2024　09:30:00 AM")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(21, 5, 7), QStringLiteral("Saturday, February 10, 2024　09:05:07 PM")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QTime(0, 0, 1), QStringLiteral("Saturday, February 10, 2024　12:00:01 AM")},
        {QLocale(QLocale::Chinese, QLocale::China), QTime(12, 0, 0), QStringLiteral("2024年2月10日星期六　12:00:00 PM")},
    };
    for (const auto& [locale, time, expected] : cases)
        EXPECT_EQ(timeDisplay(QDateTime(day, time), locale), expected);
}

} // namespace
