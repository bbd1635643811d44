/*
 * Runs SyncSession::SyncClock() against a DaytimeServer living in the same process, with a
 * RecordingSystemClock that keeps the requested times for checking. SyncClock returns only once
 * the sync has ended, and the server gets its turn because the wait runs the event loop. Code put
 * into the server's onConnection therefore runs in the middle of a sync, and that is how a second
 * sync, a deletion and a program exit are made to happen during the wait. Most single syncs go
 * through syncWith, which saves the session's final state in the fixture.
 */
#include "DaytimeServer.h"
#include "RecordingSystemClock.h"
#include "SyncSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

const QByteArray kGoodReply = "\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n";
const QDateTime kGoodUtc(QDate(2023, 12, 21), QTime(3, 4, 5), Qt::UTC);
constexpr int kLongLimitMs = 20000; // never waited out: a test that does has failed

class SyncSessionTest : public testing::Test {
protected:
    // The session lives only for this call. Its flags, signal count and socket state are copied
    // into the fixture after SyncClock returns, because the session and its socket are gone when
    // the test looks at them.
    SyncResult syncWith(const TimeServer& server, int limitMs = kLongLimitMs)
    {
        SyncSession session(clock, server);
        session.setReplyLimit(limitMs);
        // A spy counts only what is emitted after it was made, so it has to come before SyncClock.
        QSignalSpy set(&session, &SyncSession::clockSet);
        QElapsedTimer waited;
        waited.start();
        const SyncResult result = session.SyncClock();
        waitedMs = waited.elapsed();
        clockSetSignals = int(set.count());
        busyAfter = session.SyncBusy;
        timedOutAfter = session.ReplyTimedOut;
        socketStateAfter = session.Winsock1.state();
        return result;
    }

    RecordingSystemClock clock;
    int clockSetSignals = 0;
    qint64 waitedMs = 0;
    // These three start at the opposite of what the tests expect, so a check made without a
    // finished syncWith fails instead of passing on a default.
    bool busyAfter = true;
    bool timedOutAfter = true;
    QAbstractSocket::SocketState socketStateAfter = QAbstractSocket::ConnectedState;
};

TEST_F(SyncSessionTest, GoodReplySetsTheClockToTheReplyTime)
{
    DaytimeServer server(kGoodReply);
    const SyncResult r = syncWith(server.address());
    EXPECT_EQ(r.outcome, SyncResult::Outcome::Set);
    EXPECT_EQ(r.replyTime, kGoodUtc);
    EXPECT_EQ(r.status, SyncSession::calibratedText());
    ASSERT_EQ(clock.requests.size(), 1u);
    EXPECT_EQ(clock.requests[0], kGoodUtc);
    // QDateTime's equality compares moments, so a local time for the same instant would pass the
    // line above. The time spec needs its own check.
    EXPECT_EQ(clock.requests[0].timeSpec(), Qt::UTC);
    EXPECT_EQ(clockSetSignals, 1);
    EXPECT_FALSE(busyAfter);
    EXPECT_FALSE(timedOutAfter);
    EXPECT_EQ(socketStateAfter, QAbstractSocket::UnconnectedState);
}

TEST_F(SyncSessionTest, FailedSettingIsReportedWithItsReasonNeverAsSuccess)
{
    // The reason given here must come back in the status behind the "校准失败：" prefix. The reply
    // itself was good, so replyTime is still filled in.
    clock.answer = {false, QStringLiteral("没有得到授权")};
    DaytimeServer server(kGoodReply);
    const SyncResult r = syncWith(server.address());
    EXPECT_EQ(r.outcome, SyncResult::Outcome::SetFailed);
    EXPECT_EQ(r.status, QStringLiteral("校准失败：没有得到授权"));
    EXPECT_EQ(r.replyTime, kGoodUtc);
    EXPECT_EQ(clockSetSignals, 0);
}

TEST_F(SyncSessionTest, ReplyWithoutTimeNeverSetsTheClock)
{
    // The line has the right shape, but 30 February does not exist.
    DaytimeServer server("\n60299 23-02-30 03:04:05 UTC\n");
    const SyncResult r = syncWith(server.address());
    EXPECT_EQ(r.outcome, SyncResult::Outcome::Unrecognised);
    EXPECT_EQ(r.status, QStringLiteral("校准失败：服务器的回答无法识别"));
    EXPECT_TRUE(clock.requests.empty());
}

TEST_F(SyncSessionTest, SilentServerWaitsTheLimitThenSaysItDidNotAnswer)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    const SyncResult r = syncWith(server.address(), 200);
    EXPECT_GE(waitedMs, 200);
    EXPECT_EQ(r.outcome, SyncResult::Outcome::NoReply);
    EXPECT_EQ(r.status, QStringLiteral("校准失败：时间服务器没有回答"));
    // The connection was made, so NoReply here comes from the limit passing and not from a failed
    // connection.
    EXPECT_EQ(server.connections, 1);
    EXPECT_FALSE(busyAfter);
    EXPECT_FALSE(timedOutAfter); // cleared for the next sync
    EXPECT_EQ(socketStateAfter, QAbstractSocket::UnconnectedState);
    EXPECT_TRUE(clock.requests.empty());
}

// User plus system time of the whole process, all threads included. The microsecond part is scaled
// to seconds: 1 s and 500000 µs give 1.5.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The wait sleeps in the event loop: a busy loop would burn a whole core for the time.
TEST_F(SyncSessionTest, WaitingForASilentServerTakesNoProcessorTime)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    QElapsedTimer wall;
    const double cpuBefore = cpuSeconds();
    wall.start();
    syncWith(server.address(), 1500);
    const double wallSeconds = double(wall.elapsed()) / 1000;
    const double cpu = cpuSeconds() - cpuBefore;
    EXPECT_GE(wallSeconds, 1.5);
    // Two percent of the wait: for 1.5 s that allows 0.03 s of processor time.
    EXPECT_LT(cpu, 0.02 * wallSeconds) << cpu << " s of processor time in " << wallSeconds << " s";
}

struct FailingConnection {
    const char* name;
    // A function, so that the address is made when the case runs. The refused case ignores the
    // server it is given and names a closed port.
    std::function<TimeServer(DaytimeServer&)> server;
    QString status;
};

// Nothing can come on a connection that failed: its error shows at once, not after the limit.
TEST_F(SyncSessionTest, FailedConnectionShowsItsErrorAtOnce)
{
    DaytimeServer closing({}); // accepts, then closes without a word
    const FailingConnection cases[] = {
        {"refused", [](DaytimeServer&) { return TimeServer{QStringLiteral("127.0.0.1"), DaytimeServer::closedPort(), {}}; },
         QStringLiteral("Last Error - Connection refused")},
        {"closed without reply", [](DaytimeServer& s) { return s.address(); },
         QStringLiteral("Last Error - The remote host closed the connection")},
    };
    for (const FailingConnection& c : cases) {
        QElapsedTimer waited;
        waited.start();
        const SyncResult r = syncWith(c.server(closing));
        // A quarter of the limit is 5000 ms, far from both an immediate error and the 20000 ms of
        // a wait that ran out.
        EXPECT_LT(waited.elapsed(), kLongLimitMs / 4) << c.name;
        EXPECT_EQ(r.outcome, SyncResult::Outcome::NoReply) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
        EXPECT_FALSE(busyAfter) << c.name;
    }
}

TEST_F(SyncSessionTest, PortThatIsNoPortIsReportedWithoutConnecting)
{
    // The third field carries a settings error. Host and port are usable here, yet the sync must
    // end with that text as its status.
    const SyncResult r = syncWith({QStringLiteral("127.0.0.1"), 13, QStringLiteral("NUMBRIX3_TIME_PORT 不是有效的端口：x")});
    EXPECT_EQ(r.outcome, SyncResult::Outcome::NoReply);
    EXPECT_EQ(r.status, QStringLiteral("NUMBRIX3_TIME_PORT 不是有效的端口：x"));
}

TEST_F(SyncSessionTest, SecondSyncWhileOneRunsIsIgnored)
{
    DaytimeServer server(kGoodReply);
    SyncSession session(clock, server.address());
    session.setReplyLimit(kLongLimitMs);
    std::optional<SyncResult> inner;
    // This call is nested inside the outer SyncClock, on the same session. It must return Busy
    // straight away, since the outer call cannot go on until it does.
    server.onConnection = [&] { inner = session.SyncClock(); };
    const SyncResult outer = session.SyncClock();
    ASSERT_TRUE(inner.has_value());
    EXPECT_EQ(inner->outcome, SyncResult::Outcome::Busy);
    EXPECT_EQ(outer.outcome, SyncResult::Outcome::Set);
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(clock.requests.size(), 1u);
    // and the next one runs again
    EXPECT_EQ(session.SyncClock().outcome, SyncResult::Outcome::Set);
    // The hook is still in place, so this sync had a nested attempt too, and that one opened no
    // third connection.
    EXPECT_EQ(server.connections, 2);
}

TEST_F(SyncSessionTest, DestroyedWhileWaitingReturnsAtOnce)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    // On the heap because deleteLater will delete it.
    auto* session = new SyncSession(clock, server.address());
    session->setReplyLimit(kLongLimitMs);
    // The deferred deletion is carried out by the event loop inside SyncClock, so the session is
    // destroyed while its own method is still on the stack. After the wait SyncClock must find
    // that out before it touches any member.
    server.onConnection = [&] { session->deleteLater(); };
    // Becomes null when the session is destroyed, so the check below never touches freed memory.
    QPointer<SyncSession> watch(session);
    QElapsedTimer waited;
    waited.start();
    session->SyncClock();
    EXPECT_TRUE(watch.isNull());
    EXPECT_LT(waited.elapsed(), kLongLimitMs / 4);
}

// The program quits while a sync waits: the wait ends instead of spinning out its limit.
TEST_F(SyncSessionTest, QuittingApplicationEndsTheWait)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    server.onConnection = [] { QCoreApplication::exit(0); };
    QElapsedTimer waited;
    waited.start();
    const SyncResult r = syncWith(server.address());
    EXPECT_LT(waited.elapsed(), kLongLimitMs / 4);
    EXPECT_EQ(r.outcome, SyncResult::Outcome::NoReply);
    // Let the later tests of this binary run their event loops again.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    // exec() clears the quit state left by exit(0); until then a new QEventLoop would return at
    // once. The zero timer queued above ends this loop as soon as it runs.
    QCoreApplication::exec();
}

// Connecting, then waiting for the clock service (which may ask the user), then the outcome.
TEST_F(SyncSessionTest, StatusLineShowsEachStageOfTheSync)
{
    DaytimeServer server(kGoodReply);
    SyncSession session(clock, server.address());
    QSignalSpy status(&session, &SyncSession::statusChanged);
    session.SyncClock();
    // Each entry is one emission and its [0] the text sent. The exact count also catches a stage
    // reported twice.
    ASSERT_EQ(status.count(), 3);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("正在连接..."));
    EXPECT_EQ(status[1][0].toString(), QStringLiteral("正在等待授权..."));
    EXPECT_EQ(status[2][0].toString(), SyncSession::calibratedText());
}

struct SlowReply {
    const char* name;
    // Each piece is a delay and the bytes sent after it, so {150, line} follows the piece before
    // it after a pause.
    std::vector<DaytimeServer::Piece> pieces;
    DaytimeServer::AfterPieces after;
};

// A reply written in pieces is read whole: until its time line ends or the server closes.
TEST_F(SyncSessionTest, ReplyInPiecesIsReadUntilItsTimeLineEnds)
{
    const QByteArray line = "60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n";
    using P = DaytimeServer::Piece;
    // The reply opens with a line feed, so stopping at the first one would leave nothing to read.
    // In the kept-open cases no close marks the end, and the line feed after the time has to. The
    // split case joins "03:0" and "4:05" into 03:04:05 and ends by the close alone. The last case
    // has neither a closing line feed nor a close: its 25 + 1100 = 1125 bytes are past 1024 and
    // must be accepted without waiting for the limit.
    const SlowReply cases[] = {
        {"line feed, pause, line", {{0, "\n"}, {150, line}}, DaytimeServer::AfterPieces::Close},
        {"line feed, pause, line, kept open", {{0, "\n"}, {150, line}}, DaytimeServer::AfterPieces::KeepOpen},
        {"a byte at a time", DaytimeServer::byteByByte("\n" + line, 2), DaytimeServer::AfterPieces::Close},
        {"a byte at a time, kept open", DaytimeServer::byteByByte("\n" + line, 2), DaytimeServer::AfterPieces::KeepOpen},
        {"time line without its end, then closed", {{0, "\n60299 23-12-21 03:0"}, {100, "4:05 UTC"}},
         DaytimeServer::AfterPieces::Close},
        {"one piece past 1 KiB, kept open", {{0, "\n60299 23-12-21 03:04:05 " + QByteArray(1100, '*')}},
         DaytimeServer::AfterPieces::KeepOpen},
    };
    for (const SlowReply& c : cases) {
        // The clock belongs to the fixture and outlives each case. Without this the second case
        // would find two requests.
        clock.requests.clear();
        DaytimeServer server(c.pieces, c.after);
        const SyncResult r = syncWith(server.address());
        EXPECT_LT(waitedMs, kLongLimitMs / 4) << c.name; // never waited out
        EXPECT_EQ(r.outcome, SyncResult::Outcome::Set) << c.name;
        EXPECT_EQ(r.replyTime, kGoodUtc) << c.name;
        ASSERT_EQ(clock.requests.size(), 1u) << c.name;
        EXPECT_EQ(socketStateAfter, QAbstractSocket::UnconnectedState) << c.name;
    }
}

// A time line still unfinished when the limit passes is not trusted: its time is that old.
TEST_F(SyncSessionTest, TimeLineUnfinishedAtTheLimitSetsNothing)
{
    // Date and time are complete, but no line feed follows and the server keeps the connection
    // open. The same kind of unfinished line is accepted when the server closes after it, as in
    // the pieces test.
    DaytimeServer server({{0, "\n60299 23-12-21 03:04:05 00 0 0"}}, DaytimeServer::AfterPieces::KeepOpen);
    const SyncResult r = syncWith(server.address(), 300);
    EXPECT_GE(waitedMs, 300);
    // Bytes did arrive, so the outcome is Unrecognised and not NoReply.
    EXPECT_EQ(r.outcome, SyncResult::Outcome::Unrecognised);
    EXPECT_EQ(r.status, QStringLiteral("校准失败：服务器的回答无法识别"));
    EXPECT_TRUE(clock.requests.empty());
    EXPECT_EQ(socketStateAfter, QAbstractSocket::UnconnectedState);
}

} // namespace
