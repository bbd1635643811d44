/*
 * Checks how TimedatedSystemClock asks the system's time service to set the clock, using real
 * D-Bus calls over a private bus. A global environment starts that bus once, and each test
 * registers a FakeTimedated on it under the service's name and removes it again. The fake answers
 * from the test's own event loop, so a test has to keep that loop running until the answer
 * arrives. The later tests put a DaytimeServer in front and follow a reply through SyncSession, or
 * through a run of nbx3 sync, to the recorded SetTime.
 */
#include "../cli/Nbx3Process.h"
#include "DaytimeServer.h"
#include "PrivateSystemBus.h"
#include "SyncSession.h"
#include "TimedatedSystemClock.h"

#include <QDBusContext>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// org.freedesktop.timedate1 as systemd-timedated serves it, recording SetTime and answering
// with `refusal` (an error name) when one is set.
class FakeTimedated : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
public:
    // The three arguments of SetTime, and one flag that is no argument: it travels in the header
    // of the D-Bus message and tells the service whether it may ask the user.
    struct Call {
        qlonglong usecUtc;
        bool relative;
        bool interactive;
        bool interactiveAuthorizationAllowed;
    };
    std::vector<Call> calls;
    QString refusal;
    // Leaves the caller without an answer and wins over refusal. The test answers later by sending
    // a reply made from heldCall.
    bool holdReply = false;
    QDBusMessage heldCall;
    // Runs on each SetTime, once it is recorded and held or answered.
    std::function<void()> onSetTime;

public slots:
    // D-Bus finds this slot by its name and argument types, so the signature has to stay as the
    // service defines it. A plain return sends an empty reply, which the caller takes as success.
    void SetTime(qlonglong usecUtc, bool relative, bool interactive)
    {
        calls.push_back({usecUtc, relative, interactive, message().isInteractiveAuthorizationAllowed()});
        if (holdReply) {
            // Without this QtDBus would send the success reply as soon as the slot returns.
            setDelayedReply(true);
            heldCall = message();
        } else if (!refusal.isEmpty()) {
            // This also suppresses the automatic reply, so the caller gets the error only.
            sendErrorReply(refusal, QStringLiteral("refused by the fake"));
        }
        if (onSetTime)
            onSetTime();
    }
};

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QDateTime kUtc(QDate(2023, 12, 21), QTime(3, 4, 5), Qt::UTC);
// kUtc in microseconds since 1970: 19712 days * 86400 s + 11045 s (03:04:05) = 1703127845 s. The
// LL suffix keeps the product in 64 bits.
constexpr qlonglong kUsecUtc = 1703127845LL * 1000000;

// One private bus for the whole binary: the process's system bus connection, once made,
// stays with the bus it first reached.
PrivateSystemBus* s_bus = nullptr;

class PrivateBusEnvironment : public testing::Environment {
public:
    void SetUp() override { s_bus = new PrivateSystemBus; }
    void TearDown() override { delete s_bus; }
};

// Registered during static initialisation, so it is in place when the tests are run. The bus
// itself starts later, in SetUp. GoogleTest owns the environment and deletes it.
testing::Environment* const kBusEnvironment = testing::AddGlobalTestEnvironment(new PrivateBusEnvironment);

class TimedatedSystemClockTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_connection = s_bus->connect(QStringLiteral("fake-timedated"));
        // The object goes up before the name, so a caller that finds the service also finds the
        // object.
        ASSERT_TRUE(m_connection.registerObject(kPath, &fake, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_connection.registerService(kService));
    }
    void TearDown() override
    {
        m_connection.unregisterService(kService);
        m_connection.unregisterObject(kPath);
        // connectToBus returns the existing connection for a name already in use. Dropping it here
        // gives the next test a fresh one.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-timedated"));
    }

    // Returns an empty optional when no answer came within 10 seconds. The context is declared
    // after result and so is destroyed before it; an answer arriving after this function has
    // returned is then dropped instead of being written to a dead variable.
    std::optional<ClockSetResult> setAndWait(const QDateTime& utc)
    {
        std::optional<ClockSetResult> result;
        QObject context;
        clock.setTime(utc, &context, [&](const ClockSetResult& r) { result = r; });
        // The answer must come through the event loop, not from within setTime, so callers can
        // finish their own setup first.
        EXPECT_FALSE(result.has_value()) << "answered inside the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result;
    }

    FakeTimedated fake;
    TimedatedSystemClock clock;
    // QDBusConnection has no default constructor; SetUp replaces this unnamed one.
    QDBusConnection m_connection{QString()};
};

TEST_F(TimedatedSystemClockTest, SetTimeGetsUtcMicrosecondsAbsoluteAndInteractive)
{
    const auto result = setAndWait(kUtc);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->ok);
    EXPECT_EQ(result->reason, QString());
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].usecUtc, kUsecUtc);
    EXPECT_FALSE(fake.calls[0].relative);
    EXPECT_TRUE(fake.calls[0].interactive);
    EXPECT_TRUE(fake.calls[0].interactiveAuthorizationAllowed);
}

TEST_F(TimedatedSystemClockTest, RefusalsAreReportedWithAShortReason)
{
    const std::pair<const char*, QString> cases[] = {
        {"org.freedesktop.DBus.Error.AccessDenied", QStringLiteral("没有得到授权")},
        {"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", QStringLiteral("没有得到授权")},
        {"org.freedesktop.timedate1.AutomaticTimeSyncEnabled", QStringLiteral("已开启自动时间同步")},
        {"org.freedesktop.DBus.Error.Failed", QStringLiteral("系统时间服务拒绝了请求")},
    };
    for (const auto& [error, reason] : cases) {
        fake.refusal = QString::fromLatin1(error);
        const auto result = setAndWait(kUtc);
        ASSERT_TRUE(result.has_value()) << error;
        EXPECT_FALSE(result->ok) << error;
        EXPECT_EQ(result->reason, reason) << error;
    }
    // The calls add up over the loop, so equal counts mean that each refusal came from the service
    // and that nothing was tried twice.
    EXPECT_EQ(fake.calls.size(), std::size(cases));
}

TEST_F(TimedatedSystemClockTest, MissingServiceIsReported)
{
    // Only the name goes; the object stays registered. The call therefore fails because nobody
    // owns the service name.
    m_connection.unregisterService(kService);
    const auto result = setAndWait(kUtc);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->ok);
    EXPECT_EQ(result->reason, QStringLiteral("系统时间服务不可用"));
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(TimedatedSystemClockTest, AnswerAfterTheContextIsGoneIsDropped)
{
    fake.holdReply = true;
    bool called = false;
    auto context = std::make_unique<QObject>();
    clock.setTime(kUtc, context.get(), [&](const ClockSetResult&) { called = true; });
    // The call has to reach the fake first, or there would be no held message to answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fake.calls.empty(); }, 10000));
    ASSERT_EQ(fake.calls.size(), 1u);
    // The context goes before the reply is sent, so the answer finds its receiver gone.
    context.reset();
    m_connection.send(fake.heldCall.createReply());
    // A missing callback can only be shown by giving it time: the event loop runs for 100 ms, in
    // which a wrongly delivered answer would arrive.
    QTest::qWait(100);
    EXPECT_FALSE(called);
}

// While the service holds the request (polkit asking the user), the status line says so;
// the answer, when it comes, ends the wait.
TEST_F(TimedatedSystemClockTest, WhileTheServiceWaitsForAuthorisationTheStatusSaysSo)
{
    DaytimeServer server("\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n");
    SyncSession session(clock, server.address());
    session.setReplyLimit(10000);
    fake.holdReply = true;
    QString whileHeld;
    // Runs inside the fake's SetTime, while SyncClock is waiting below. The status is read before
    // any answer exists, and the reply follows 50 ms later from a timer in the same event loop.
    // heldCall is already filled, since SetTime stores it before calling this.
    fake.onSetTime = [&] {
        whileHeld = session.status();
        QTimer::singleShot(50, [&] { m_connection.send(fake.heldCall.createReply()); });
    };
    const SyncResult result = session.SyncClock();
    EXPECT_EQ(whileHeld, QStringLiteral("正在等待授权..."));
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].usecUtc, kUsecUtc);
    EXPECT_EQ(result.outcome, SyncResult::Outcome::Set);
    EXPECT_EQ(session.status(), SyncSession::calibratedText());
}

// nbx3 sync without --dry-run, as a script runs it, with the fake as the clock service.
class Nbx3SyncSetsTheClock : public TimedatedSystemClockTest {
protected:
    Nbx3Run sync()
    {
        qputenv("NUMBRIX3_TIME_SERVER", "127.0.0.1");
        qputenv("NUMBRIX3_TIME_PORT", QByteArray::number(server.port()));
        return runNbx3Serving("C", {"sync", "--timeout", "10"});
    }
    // One server for the whole test, so two calls of sync() in a test read the same reply.
    DaytimeServer server{"\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n"};
};

TEST_F(Nbx3SyncSetsTheClock, PrintsTheTimeOnlyWhenTheClockWasSet)
{
    const Nbx3Run accepted = sync();
    EXPECT_EQ(accepted.out, "2023-12-21 03:04:05\n");
    EXPECT_EQ(accepted.err, "");
    EXPECT_EQ(accepted.exitCode, 0);
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].usecUtc, kUsecUtc);

    fake.refusal = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    const Nbx3Run refused = sync();
    // The time was read from the server, but it is not printed, because the clock was not set. A
    // script can take any output as success.
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "nbx3: 校准失败：没有得到授权\n");
    EXPECT_EQ(refused.exitCode, 1);
}

TEST_F(Nbx3SyncSetsTheClock, WithoutASystemBusSaysSo)
{
    // Kept so that the private bus can be put back; later tests in this binary start their runs
    // with the same environment.
    const QByteArray ours = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    const QTemporaryDir empty;
    // A path in a new, empty directory: no socket exists there, so the connection fails without
    // reaching any other bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + empty.filePath(QStringLiteral("no_bus")).toUtf8());
    const Nbx3Run run = sync();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", ours);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "nbx3: 校准失败：无法连接系统总线\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(fake.calls.empty());
}

} // namespace

#include "TimedatedSystemClockTest.moc"
