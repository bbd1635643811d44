/*
 * Works the frmClock window through its buttons and timer handlers, with a FixedClock behind the
 * display, a RecordingSystemClock taking the setting and a DaytimeServer giving the reply. A click
 * on "校准" or the fifth tick of Timer3 runs the whole sync before the handler returns, so the
 * labels can be checked on the next line. What happens during a sync is tested from the server's
 * onConnection, which runs while the handler still waits. The time display stays at "?" until a
 * sync has set the clock, and after that follows the FixedClock.
 */
#include "DaytimeServer.h"
#include "PlatformDoubles.h"
#include "RecordingSystemClock.h"
#include "ReplyCases.h"
#include "TimeDisplay.h"
#include "Twips.h"
#include "frmClock.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QByteArray kGoodReply = "\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n";
constexpr int kLongLimitMs = 20000; // never waited out: a test that does has failed
// For the tests that do wait the limit out.
constexpr int kShortLimitMs = 100;

class frmClockTest : public testing::Test {
protected:
    // The window is returned without being shown, and tests that look at visibility call show()
    // themselves. It uses the fixture's two clocks, which outlive it because it is a local of the
    // test body. The limit is set before any sync can start.
    std::unique_ptr<frmClock> open(const TimeServer& server, bool closeAfterSync = false, int limitMs = kLongLimitMs)
    {
        auto window = std::make_unique<frmClock>(clock, systemClock, nullptr, closeAfterSync, server);
        window->session().setReplyLimit(limitMs);
        return window;
    }
    // The expected text comes from the FixedClock and not from the server's reply: the
    // RecordingSystemClock only notes the request, so the time shown does not move to 2023. Going
    // through timeDisplay with the default locale keeps the tests independent of the locale they
    // run in.
    QString display() const { return timeDisplay(clock.time, QLocale()); }

    FixedClock clock;
    RecordingSystemClock systemClock;
};

TEST_F(frmClockTest, LayoutAsTheFormGivesIt)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("“汞”原子钟"));
    EXPECT_FALSE(w->windowIcon().isNull());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w->size(), QSize(twips(5925), twips(2385)));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("  “汞”原子钟是目前世界上最准确的计时器，它比曾经是世界上\n"
                                                "最准的“铯钟”还要精确1000倍。本程序将使你的计算机与美国国\n"
                                                "家标准与技术研究院的“汞”原子钟校准。\n"));
    EXPECT_EQ(w->Label1->geometry(), twipsRect(210, 225, 5370, 615));
    ASSERT_EQ(w->Line1.size(), 2);
    // Both end points are converted on their own and both end pixels count, hence the + 1.
    // Converting the difference instead could round to another width.
    EXPECT_EQ(w->Line1[0]->geometry(), QRect(twips(75), twips(960), twips(5730) - twips(75) + 1, 1));
    EXPECT_EQ(w->Line1[1]->geometry().topLeft(), QPoint(twips(60), twips(975)));
    EXPECT_NE(w->Line1[0]->palette().color(QPalette::Window), w->Line1[1]->palette().color(QPalette::Window));

    EXPECT_EQ(w->CurrentSystemTime->text(), QStringLiteral("?"));
    EXPECT_EQ(w->CurrentSystemTime->geometry(), twipsRect(525, 1275, 3675, 315));
    EXPECT_EQ(w->CurrentSystemTime->foreColor(), QColor(0, 255, 0));
    EXPECT_EQ(w->CurrentSystemTime->backColor(), QColor(Qt::black));
    EXPECT_TRUE(w->CurrentSystemTime->isBordered());
    EXPECT_EQ(w->CurrentSystemTime->alignment(), Qt::AlignCenter);
    // Half a point would be lost in the integer pointSize().
    EXPECT_DOUBLE_EQ(w->CurrentSystemTime->font().pointSizeF(), 10.5);
    EXPECT_EQ(w->lblError->text(), QString());
    EXPECT_EQ(w->lblError->geometry(), twipsRect(525, 1890, 3675, 255));
    // No background of its own, unlike the time display above.
    EXPECT_FALSE(w->lblError->backColor().has_value());

    EXPECT_EQ(w->ButtonCheck->text(), QStringLiteral("校准"));
    EXPECT_EQ(w->ButtonCheck->geometry(), twipsRect(4560, 1290, 1005, 285));
    EXPECT_EQ(w->ButtonExit->text(), QStringLiteral("退出"));
    EXPECT_EQ(w->ButtonExit->geometry(), twipsRect(4545, 1875, 1050, 285));
    EXPECT_EQ(w->ButtonCheck->palette().color(QPalette::Button), QColor(192, 192, 192));

    // Both timers already run in a window that was never shown. Timer3 ticks once a minute, so the
    // automatic sync on its fifth tick comes five minutes after opening.
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 1000);
    EXPECT_TRUE(w->Timer3->isActive());
    EXPECT_EQ(w->Timer3->interval(), 60000);
    EXPECT_EQ(w->SyncTickCount, 0);
    EXPECT_FALSE(w->session().SyncBusy);
    EXPECT_FALSE(w->session().ReplyTimedOut);
    EXPECT_EQ(w->session().LastSocketError, QString());
}

TEST_F(frmClockTest, OpensDirectlyBelowTheMainWindow)
{
    QWidget main;
    main.setGeometry(120, 40, 460, 300);
    DaytimeServer server(kGoodReply);
    frmClock w(clock, systemClock, &main, false, server.address());
    const QRect frame = main.frameGeometry();
    // The frame counts, not just the contents, so title bar and borders are not covered. top +
    // height is the first row below the frame, one more than bottom(). Without a frame, the main
    // window at (120, 40) with height 300 gives (120, 340).
    EXPECT_EQ(w.pos(), QPoint(frame.left(), frame.top() + frame.height()));
}

TEST_F(frmClockTest, BelowAMainWindowAtTheScreensFootItStaysOnScreen)
{
    QWidget main;
    const QRect room = main.screen()->availableGeometry();
    // The main window starts 100 rows above the last screen row and is 100 high, so just one row
    // is left below it. The clock window has to move up, but it keeps the main window's x.
    main.setGeometry(room.left() + 120, room.bottom() - 100, 460, 100);
    DaytimeServer server(kGoodReply);
    frmClock w(clock, systemClock, &main, false, server.address());
    EXPECT_TRUE(room.contains(w.frameGeometry())) << w.y() << "+" << w.height();
    EXPECT_EQ(w.x(), main.x());
}

class frmClockReplies : public frmClockTest, public testing::WithParamInterface<ReplyCase> {};

TEST_P(frmClockReplies, CalibrateSetsTheClockOnlyFromAValidReply)
{
    const ReplyCase& c = GetParam();
    DaytimeServer server(QByteArray::fromStdString(c.reply));
    auto w = open(server.address());
    // A real click, so the connection from the button to its handler is tested too. It returns
    // once the sync has ended.
    QTest::mouseClick(w->ButtonCheck, Qt::LeftButton);
    EXPECT_EQ(server.connections, 1);
    // An empty utc marks a reply that must be rejected.
    if (*c.utc == '\0') {
        EXPECT_TRUE(systemClock.requests.empty());
        EXPECT_EQ(w->lblError->text(), QStringLiteral("校准失败：服务器的回答无法识别"));
        EXPECT_EQ(w->CurrentSystemTime->text(), QStringLiteral("?"));
        // A tick by hand after the failed sync: the display must not start running, since the
        // clock was never set.
        w->Timer1_Timer();
        EXPECT_EQ(w->CurrentSystemTime->text(), QStringLiteral("?"));
        return;
    }
    ASSERT_EQ(systemClock.requests.size(), 1u);
    // The text compared below carries no time zone, so local time with the same digits would pass
    // without this check.
    EXPECT_EQ(systemClock.requests[0].timeSpec(), Qt::UTC);
    EXPECT_EQ(systemClock.requests[0].toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), c.utc);
    EXPECT_EQ(w->lblError->text(), QStringLiteral("您的计算机的日期时间已经校准"));
    EXPECT_EQ(w->CurrentSystemTime->text(), display());
    // From now on the display runs with the clock.
    clock.time = clock.time.addSecs(1);
    w->Timer1_Timer();
    EXPECT_EQ(w->CurrentSystemTime->text(), display());
}

INSTANTIATE_TEST_SUITE_P(Replies, frmClockReplies, testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(frmClockTest, FailedSettingSaysWhyAndLeavesTheDisplay)
{
    systemClock.answer = {false, QStringLiteral("已开启自动时间同步")};
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    w->ButtonCheck_Click();
    EXPECT_EQ(systemClock.requests.size(), 1u);
    EXPECT_EQ(w->lblError->text(), QStringLiteral("校准失败：已开启自动时间同步"));
    // The reply was good and a request was made, yet the display starts only when the setting
    // succeeds.
    EXPECT_EQ(w->CurrentSystemTime->text(), QStringLiteral("?"));
}

// The automatic sync, its ticks run by hand, against a server that never answers.
TEST_F(frmClockTest, SilentServerSaysItDidNotAnswerAfterTheLimit)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    auto w = open(server.address(), false, kShortLimitMs);
    // The last of these ticks runs the sync and returns after the 100 ms limit; the ticks before
    // it only count.
    for (int tick = 0; tick < frmClock::kTicksBeforeSync; ++tick)
        w->Timer3_Timer();
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(w->lblError->text(), QStringLiteral("校准失败：时间服务器没有回答"));
    EXPECT_EQ(w->CurrentSystemTime->text(), QStringLiteral("?"));
    EXPECT_FALSE(w->session().SyncBusy);
    EXPECT_FALSE(w->isClosed());
    // "校准" starts the next sync.
    w->ButtonCheck_Click();
    EXPECT_EQ(server.connections, 2);
}

// A slow server's reply, "\n", a pause, then the line, sets the clock.
TEST_F(frmClockTest, SlowServersReplyInPiecesSetsTheClock)
{
    DaytimeServer server({{0, "\n"}, {200, "60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n"}},
                         DaytimeServer::AfterPieces::KeepOpen);
    auto w = open(server.address());
    w->ButtonCheck_Click();
    ASSERT_EQ(systemClock.requests.size(), 1u);
    EXPECT_EQ(systemClock.requests[0], QDateTime(QDate(2023, 12, 21), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(w->lblError->text(), QStringLiteral("您的计算机的日期时间已经校准"));
}

TEST_F(frmClockTest, RefusedConnectionShowsItsErrorAtOnce)
{
    // The empty third field means there is no settings error, so the session does try to connect.
    auto w = open({QStringLiteral("127.0.0.1"), DaytimeServer::closedPort(), {}});
    QElapsedTimer waited;
    waited.start();
    w->ButtonCheck_Click();
    EXPECT_LT(waited.elapsed(), kLongLimitMs / 4);
    EXPECT_EQ(w->lblError->text(), QStringLiteral("Last Error - Connection refused"));
    // The session keeps the error after the sync, with the same prefix as in the label.
    EXPECT_EQ(w->session().LastSocketError, QStringLiteral("Last Error - Connection refused"));
}

TEST_F(frmClockTest, StatusLineShowsConnectingWhileTheSyncRuns)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    QString duringSync;
    // The label has to be read here, during the sync. By the time the handler returns it holds the
    // outcome.
    server.onConnection = [&] { duringSync = w->lblError->text(); };
    w->ButtonCheck_Click();
    EXPECT_EQ(duringSync, QStringLiteral("正在连接..."));
}

TEST_F(frmClockTest, PressingCalibrateTwiceStartsOneSync)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    // The second click arrives while the first click's handler is still waiting. If it did start a
    // sync, that would open another connection and show in the count.
    server.onConnection = [&] { QTest::mouseClick(w->ButtonCheck, Qt::LeftButton); };
    QTest::mouseClick(w->ButtonCheck, Qt::LeftButton);
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(systemClock.requests.size(), 1u);
    // The ignored click must not replace the outcome with a message of its own.
    EXPECT_EQ(w->lblError->text(), QStringLiteral("您的计算机的日期时间已经校准"));
}

TEST_F(frmClockTest, AutomaticSyncOnTheFifthTickOfTimer3)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    for (int tick = 1; tick <= 4; ++tick) {
        w->Timer3_Timer();
        EXPECT_EQ(w->SyncTickCount, tick);
    }
    // Four ticks only count; the fifth starts the sync, sets the count back to 0 and stops the
    // timer, so the automatic sync happens once.
    EXPECT_EQ(server.connections, 0);
    w->Timer3_Timer();
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(w->SyncTickCount, 0);
    EXPECT_FALSE(w->Timer3->isActive());
    EXPECT_EQ(w->CurrentSystemTime->text(), display());
}

TEST_F(frmClockTest, CalibrateAlsoStopsTimer3)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    // One tick is already counted when the button is pressed. The sync by hand must throw that
    // count away and stop the timer, or a second, automatic sync would follow.
    w->Timer3_Timer();
    w->ButtonCheck_Click();
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(w->SyncTickCount, 0);
    EXPECT_FALSE(w->Timer3->isActive());
}

struct CloseCase {
    const char* name;
    bool closeAfterSync;
    bool replies;      // the server answers, or stays silent
    bool byButton;     // "校准", or the automatic sync
};

class frmClockCloseAfterSync : public frmClockTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(frmClockCloseAfterSync, ClosesAfterTheSyncEitherWay)
{
    const CloseCase& c = GetParam();
    // The silent mode has to be asked for: with an empty reply alone the server closes the
    // connection, and the sync would end with a connection error instead of at the limit.
    DaytimeServer server(c.replies ? kGoodReply : QByteArray(), c.replies ? DaytimeServer::Mode::Reply : DaytimeServer::Mode::Silent);
    auto w = open(server.address(), c.closeAfterSync, kShortLimitMs);
    // A window never shown is not visible either way, so without this the isVisible check would
    // say nothing.
    w->show();
    EXPECT_EQ(w->CloseAfterSync, c.closeAfterSync);
    if (c.byButton) {
        w->ButtonCheck_Click();
    } else {
        for (int tick = 0; tick < frmClock::kTicksBeforeSync; ++tick)
            w->Timer3_Timer();
    }
    EXPECT_EQ(server.connections, 1);
    EXPECT_EQ(w->isClosed(), c.closeAfterSync);
    EXPECT_EQ(w->isVisible(), !c.closeAfterSync);
}

// With the switch on, the window closes for each pairing of button or timer with an answer or
// silence. The last case has the switch off and shows that the sync alone does not close it.
INSTANTIATE_TEST_SUITE_P(Cases, frmClockCloseAfterSync, testing::Values(
    CloseCase{"ButtonAnswered", true, true, true},
    CloseCase{"ButtonSilent", true, false, true},
    CloseCase{"TimerAnswered", true, true, false},
    CloseCase{"TimerSilent", true, false, false},
    CloseCase{"StaysOpenWithoutTheSwitch", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A second request during a sync is ignored whole: the running sync still closes the window.
TEST_F(frmClockTest, CloseAfterSyncWaitsForTheRunningSync)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address(), true);
    w->show();
    // Starts as true, so the test fails if the hook never runs.
    bool closedDuringSync = true;
    server.onConnection = [&] {
        // The nested request returns at once because a sync is running. It must not close the
        // window under that sync, which still needs it.
        w->ButtonCheck_Click();
        closedDuringSync = w->isClosed();
    };
    w->ButtonCheck_Click();
    EXPECT_FALSE(closedDuringSync);
    EXPECT_TRUE(w->isClosed());
    EXPECT_EQ(systemClock.requests.size(), 1u);
}

TEST_F(frmClockTest, EnterPressesTheFocusedButton)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    w->show();
    w->ButtonCheck->setFocus();
    QTest::keyClick(w->ButtonCheck, Qt::Key_Return);
    EXPECT_EQ(server.connections, 1);
    // keyClick sends the key to the widget it is given, so the exit button gets it without
    // setFocus.
    QTest::keyClick(w->ButtonExit, Qt::Key_Return);
    EXPECT_TRUE(w->isClosed());
}

TEST_F(frmClockTest, ExitClosesTheWindow)
{
    DaytimeServer server(kGoodReply);
    auto w = open(server.address());
    w->show();
    QTest::mouseClick(w->ButtonExit, Qt::LeftButton);
    EXPECT_TRUE(w->isClosed());
}

// As the directory opens it: deleted on close, here while the reply is awaited.
TEST_F(frmClockTest, ClosingDuringTheWaitEndsItAndDeletesTheWindow)
{
    DaytimeServer server({}, DaytimeServer::Mode::Silent);
    // The window deletes itself on closing, so no unique_ptr may own it. The QPointer becomes null
    // when that has happened.
    QPointer<frmClock> w = new frmClock(clock, systemClock, nullptr, false, server.address());
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->session().setReplyLimit(kLongLimitMs);
    w->show();
    // Exit is pressed while ButtonCheck_Click is still on the stack. The window may be destroyed
    // before that handler resumes, so after the wait it must not use the window without checking.
    server.onConnection = [&] { w->ButtonExit->click(); };
    QElapsedTimer waited;
    waited.start();
    w->ButtonCheck_Click();
    EXPECT_LT(waited.elapsed(), kLongLimitMs / 4);
    // The deletion is deferred to an event loop and may still be pending when the handler returns,
    // so this keeps processing events until the pointer is null.
    QTRY_VERIFY(w.isNull());
    // A sync cut short by closing the window must not set the clock.
    EXPECT_TRUE(systemClock.requests.empty());
}

} // namespace
