#include "../cli/Nbx3Process.h"
#include "DaytimeServer.h"
#include "ReplyCases.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Only --dry-run here: these runs never reach a clock service.
Nbx3Run dryRun(quint16 port, std::vector<const char*> extra = {})
{
    // These variables stay set in the test process after the run, so a later call has to overwrite
    // them.
    qputenv("NUMBRIX3_TIME_SERVER", "127.0.0.1");
    qputenv("NUMBRIX3_TIME_PORT", QByteArray::number(port));
    std::vector<const char*> args = {"sync", "--dry-run"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runNbx3Serving("C", args);
}

class Nbx3SyncReplies : public testing::TestWithParam<ReplyCase> {};

TEST_P(Nbx3SyncReplies, PrintsTheUtcTimeOfAValidReplyOnly)
{
    const ReplyCase& c = GetParam();
    DaytimeServer server(QByteArray::fromStdString(c.reply));
    const Nbx3Run run = dryRun(server.port(), {"--timeout", "10"});
    EXPECT_EQ(server.connections, 1);
    // An empty utc marks a reply that must be rejected.
    if (*c.utc == '\0') {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "nbx3: 校准失败：服务器的回答无法识别\n");
        EXPECT_EQ(run.exitCode, 1);
    } else {
        EXPECT_EQ(run.out, std::string(c.utc) + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitCode, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Replies, Nbx3SyncReplies, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Nbx3Sync, SilentServerWaitsTheTimeoutThenSaysNoReply)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    QElapsedTimer waited;
    waited.start();
    const Nbx3Run run = dryRun(server.port(), {"--timeout", "0.3"});
    // The option takes fractions of a second: 0.3 is 300 ms.
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nbx3: 校准失败：时间服务器没有回答\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Nbx3Sync, RefusedConnectionFailsAtOnce)
{
    QElapsedTimer waited;
    waited.start();
    const Nbx3Run run = dryRun(DaytimeServer::closedPort()); // the full 50-second limit
    EXPECT_LT(waited.elapsed(), 5000);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nbx3: Last Error - Connection refused\n");
    EXPECT_EQ(run.exitCode, 1);
}

TEST(Nbx3Sync, BadArgumentsAndSettingsAreReported)
{
    const std::string usage = "usage: nbx3 sync [--dry-run] [--timeout SECONDS]\n";
    const struct {
        std::vector<const char*> extra;
        // Empty when the usage alone is expected.
        std::string why; // the line before the usage
    } badArguments[] = {{{"--timeout"}, "nbx3: option --timeout needs a value\n"},
                        {{"--timeout", "abc"}, ""},
                        {{"--timeout", "0"}, ""},
                        {{"--timeout", "-1"}, ""},
                        {{"--timeout", "nan"}, ""},
                        {{"now"}, ""}};
    for (const auto& bad : badArguments) {
        const Nbx3Run run = dryRun(13, bad.extra);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, bad.why + usage) << bad.extra.back();
        EXPECT_EQ(run.exitCode, 2);
    }
    // The highest TCP port is 65535. dryRun cannot be used here: its quint16 parameter would turn
    // 70000 into 4464, and it would overwrite the variable.
    qputenv("NUMBRIX3_TIME_PORT", "70000");
    const Nbx3Run run = runNbx3Serving("C", {"sync", "--dry-run"});
    EXPECT_EQ(run.err, "nbx3: NUMBRIX3_TIME_PORT 不是有效的端口：70000\n");
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
