/*
 * Feeds each table entry straight to TimeReply::parse, without a socket, and compares the time
 * found, or its absence, with the entry.
 */
#include "ReplyCases.h"
#include "SyncSession.h"
#include "TimeReply.h"

#include <gtest/gtest.h>

namespace {

class TimeReplyParse : public testing::TestWithParam<ReplyCase> {};

// The text as the session reads it from the socket: its first 1 KiB.
TEST_P(TimeReplyParse, FindsTheValidUtcTimeOrNone)
{
    const ReplyCase& c = GetParam();
    const std::string received = c.reply.substr(0, SyncSession::kMaxReplyBytes);
    const auto utc = TimeReply::parse(QString::fromLatin1(received.data(), qsizetype(received.size())));
    if (*c.utc == '\0') {
        // gtest evaluates the streamed text only when the check fails, which is when utc holds a
        // value, so the dereference is valid.
        EXPECT_FALSE(utc.has_value()) << utc->toString(Qt::ISODate).toStdString();
        return;
    }
    ASSERT_TRUE(utc.has_value());
    EXPECT_EQ(utc->timeSpec(), Qt::UTC);
    EXPECT_EQ(utc->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), c.utc);
}

INSTANTIATE_TEST_SUITE_P(Replies, TimeReplyParse, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
