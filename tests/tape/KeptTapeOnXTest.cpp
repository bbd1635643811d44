// Tried as a user would: the real numbrix3 on a private X server with openbox and a session
// bus of the test's own, typed into with xdotool. Two starts make one program and keep every
// row; without a bus the lock beside the tape refuses the second start before any typing;
// SIGTERM, SIGHUP and SIGINT just after an Enter save the row, and one during the rebuild after
// a delete saves the tape without the deleted row; a write past the file-size
// limit fails with its message instead of ending the program, and a close during a rebuild
// that cannot save asks, as any close does. Skips without Xvfb, xdotool,
// openbox or dbus-daemon, or without test.sh's sound server (the sound-card message would
// take the keyboard).
#include "TapeFile.h"
#include "XvfbSession.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

class KeptTapeOnXTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<QString> tool = XvfbSession::missingTool({"openbox", "dbus-daemon"}))
            GTEST_SKIP() << tool->toStdString() << " is not installed";
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "PULSE_SERVER is not set: run under ./test.sh for the private sound server";
        ASSERT_FALSE(display.start(QStringLiteral("1280x800x24")).isEmpty()) << "Xvfb gave no display";
        ASSERT_TRUE(display.startWindowManager(manager)) << "openbox did not start";
        env = display.environment();
        bus.process.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                          QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.process.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bus.process.canReadLine(); }, 10000)) << "the session bus gave no address";
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(bus.process.readLine()).trimmed());
    }

    QString tapePath() const { return env.value(QStringLiteral("XDG_STATE_HOME")) + QStringLiteral("/numbrix3/tape"); }
    QStringList besideTape() const { return QDir(QFileInfo(tapePath()).absolutePath()).entryList(QDir::Files, QDir::Name); }
    QStringList expressionsKept() const
    {
        QStringList out;
        if (const auto kept = TapeFile::read(tapePath(), nullptr))
            for (const TapeModel::Row& row : kept->rows)
                out << row.expression;
        return out;
    }

    void start(XvfbSession::Child& program, const std::function<void()>& inChild = {})
    {
        program.process.setProcessEnvironment(env);
        if (inChild)
            program.process.setChildProcessModifier(inChild);
        program.process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/numbrix3"), QStringList{});
        ASSERT_TRUE(program.process.waitForStarted(5000));
    }
    // The first visible window of that program, once it has one.
    QString windowOf(const XvfbSession::Child& program) const
    {
        return display
            .xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--pid"), QString::number(program.process.processId())})
            .section(u'\n', 0, 0);
    }
    QString mainWindow(XvfbSession::Child& program)
    {
        start(program);
        const QString window = windowOf(program);
        // The tape comes back after the first frame; typing waits until the entry line has the focus.
        if (!window.isEmpty())
            display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        return window;
    }
    void typeInto(const QString& window, const QString& text)
    {
        display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("100"),
                         QStringLiteral("40"), QStringLiteral("click"), QStringLiteral("1")});
        display.xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
        display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
    // A kept tape of the records 1, 2, ... count.
    void keepRecords(int count)
    {
        TapeFile::Contents contents;
        for (int i = 1; i <= count; ++i)
            contents.rows.push_back(TapeModel::recordRow(QString::number(i), i, 2));
        QString why;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(tapePath()).absolutePath()));
        ASSERT_TRUE(TapeFile::write(tapePath(), contents, &why)) << why.toStdString();
    }
    // The program's visible windows but its main window: its message boxes.
    QStringList otherWindows(const XvfbSession::Child& program, const QString& window) const
    {
        QStringList found = display
                                .xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                          QString::number(program.process.processId())})
                                .split(u'\n', Qt::SkipEmptyParts);
        found.removeAll(window);
        return found;
    }
    // F11 on a restored tape (its last row selected) until it asks, then the answer yes; the
    // rebuild after the delete is under way when this returns.
    void deleteTheSelectedRow(const XvfbSession::Child& program, const QString& window)
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
                display.xdotool({QStringLiteral("key"), QStringLiteral("F11")});
                return QTest::qWaitFor([&] { return !otherWindows(program, window).isEmpty(); }, 1000);
            },
            10000))
            << "F11 asked nothing";
        display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), otherWindows(program, window).first()});
        display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
        ASSERT_TRUE(QTest::qWaitFor([&] { return otherWindows(program, window).isEmpty(); }, 5000)) << "the question stayed";
    }
    void closeWith(const QString& window, XvfbSession::Child& program, const char* key = "Escape")
    {
        display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        display.xdotool({QStringLiteral("key"), QString::fromLatin1(key)});
        EXPECT_TRUE(program.process.waitForFinished(10000)) << key << " did not end the program";
    }

    XvfbSession::Display display;
    XvfbSession::Child manager, bus;
    QProcessEnvironment env;
};

TEST_F(KeptTapeOnXTest, ASecondStartBringsTheFirstForwardAndEveryRowIsKept)
{
    XvfbSession::Child first, second;
    const QString window = mainWindow(first);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    typeInto(window, QStringLiteral("100"));
    display.xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), window});

    start(second);
    ASSERT_TRUE(second.process.waitForFinished(10000)) << "the second start did not end";
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return display.xdotool({QStringLiteral("getactivewindow")}) == window; }, 5000))
        << "the running window did not come to the front";

    typeInto(window, QStringLiteral("200"));
    closeWith(window, first);
    EXPECT_EQ(expressionsKept(), (QStringList{"100", "200"}));
}

// A start that hands over ends at once, while the first copy's work would still be starting
// in threads of its own (the artwork decoding ahead): nothing may be left running under the
// teardown. Rare for one start, so many of them.
TEST_F(KeptTapeOnXTest, ManySecondStartsEachEndCleanly)
{
    XvfbSession::Child first;
    ASSERT_FALSE(mainWindow(first).isEmpty()) << "the main window did not appear";
    for (int i = 0; i < 40; ++i) {
        XvfbSession::Child second;
        start(second);
        ASSERT_TRUE(second.process.waitForFinished(10000)) << "start " << i << " did not end";
        ASSERT_EQ(second.process.exitStatus(), QProcess::NormalExit) << "start " << i << " crashed";
        ASSERT_EQ(second.process.exitCode(), 0) << "start " << i;
    }
}

TEST_F(KeptTapeOnXTest, WithoutASessionBusTheLockRefusesASecondStartBeforeAnyTyping)
{
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + tapePath() + QStringLiteral(".nobus"));
    XvfbSession::Child first, second;
    const QString window = mainWindow(first);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    typeInto(window, QStringLiteral("100"));

    start(second);
    const QString refusal = windowOf(second);
    ASSERT_FALSE(refusal.isEmpty()) << "the second start showed nothing";
    EXPECT_EQ(display.xdotool({QStringLiteral("getwindowname"), refusal}), QStringLiteral("numbrix3"));
    display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), refusal});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(second.process.waitForFinished(10000)) << "the refusal did not end the second start";
    EXPECT_EQ(second.process.exitCode(), 1);

    typeInto(window, QStringLiteral("200"));
    closeWith(window, first);
    EXPECT_EQ(expressionsKept(), (QStringList{"100", "200"}));
}

// A copy that holds the name but does not answer: the second start says so and ends.
TEST_F(KeptTapeOnXTest, ACopyThatDoesNotAnswerIsNamedAndTheSecondStartEnds)
{
    // The name for a tape folder of its own: the application's name, ".t" and the first 16 hex
    // digits of the folder's SHA-256.
    const QByteArray folder = QFileInfo(tapePath()).absolutePath().toUtf8();
    const QString name = QStringLiteral("org.numbrix3.numbrix3.t") +
                         QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
    QDBusConnection owner =
        QDBusConnection::connectToBus(env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")), QStringLiteral("owner"));
    ASSERT_TRUE(owner.isConnected());
    ASSERT_TRUE(owner.registerService(name));

    XvfbSession::Child program;
    start(program);
    const QString refusal = windowOf(program);
    ASSERT_FALSE(refusal.isEmpty()) << "the start showed nothing";
    display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), refusal});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(program.process.waitForFinished(10000)) << "the refusal did not end the start";
    EXPECT_EQ(program.process.exitCode(), 1);
    EXPECT_FALSE(QFile::exists(tapePath())) << "it never got as far as the tape";
    QDBusConnection::disconnectFromBus(QStringLiteral("owner"));
}

// The save waits 300 ms after a change: the signal comes first.
TEST_F(KeptTapeOnXTest, EndSignalsJustAfterAnEnterSaveTheRow)
{
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        XvfbSession::Child program;
        const QString window = mainWindow(program);
        ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
        typeInto(window, QStringLiteral("7+%1").arg(signal));
        QTest::qWait(100);
        ::kill(pid_t(program.process.processId()), signal);
        ASSERT_TRUE(program.process.waitForFinished(10000)) << "the signal did not end the program";
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit) << "ended by the signal, not by the program";
        EXPECT_TRUE(expressionsKept().endsWith(QStringLiteral("7+%1").arg(signal)));
    }
    EXPECT_EQ(besideTape(), (QStringList{"tape", "tape.lock"})) << "no temporary file left";
}

// A delete on a long tape rebuilds it for about a second; a signal in that second saves the
// tape as the delete left it, not the one from before the delete.
TEST_F(KeptTapeOnXTest, ASignalDuringARebuildSavesTheTapeAfterTheDelete)
{
    ASSERT_NO_FATAL_FAILURE(keepRecords(2000));
    XvfbSession::Child program;
    const QString window = mainWindow(program);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    ASSERT_NO_FATAL_FAILURE(deleteTheSelectedRow(program, window));
    ::kill(pid_t(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(10000)) << "the signal did not end the program";

    const QStringList kept = expressionsKept();
    EXPECT_EQ(kept.size(), 1999);
    EXPECT_EQ(kept.value(0), QStringLiteral("1"));
    EXPECT_EQ(kept.value(1998), QStringLiteral("1999"));
}

// Closed during a rebuild with the disk refusing the write: the close asks or says where the
// rows went, as it does with no rebuild, instead of ending with the rows unsaved.
TEST_F(KeptTapeOnXTest, ACloseDuringARebuildThatCannotSaveAsks)
{
    ASSERT_NO_FATAL_FAILURE(keepRecords(2000));
    env.insert(QStringLiteral("TMPDIR"), QFileInfo(tapePath()).absolutePath());
    XvfbSession::Child program;
    start(program, [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100; // neither the tape nor a rescued copy fits
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    const QString window = windowOf(program);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    ASSERT_NO_FATAL_FAILURE(deleteTheSelectedRow(program, window));
    display.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    display.xdotool({QStringLiteral("key"), QStringLiteral("Escape")});

    EXPECT_TRUE(QTest::qWaitFor([&] { return !otherWindows(program, window).isEmpty(); }, 10000))
        << "the close said nothing of the tape it could not save";
    EXPECT_EQ(program.process.state(), QProcess::Running) << "the program ended with the tape unsaved";
    program.process.kill();
    program.process.waitForFinished(5000);
}

// Past the limit the write fails with EFBIG: the save's message, the kept file whole.
TEST_F(KeptTapeOnXTest, AWritePastTheFileSizeLimitFailsWithItsMessage)
{
    const QByteArray kept = TapeFile::serialise({{TapeModel::recordRow(QStringLiteral("1"), 1, 2)}, 0, 2});
    QDir().mkpath(QFileInfo(tapePath()).absolutePath());
    {
        QFile f(tapePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    XvfbSession::Child program;
    start(program, [] {
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100; // the kept tape fits, one more long row does not
        setrlimit(RLIMIT_FSIZE, &limit);
    });
    const QString window = windowOf(program);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";
    typeInto(window, QStringLiteral("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22+23+24+25"));

    // The message box is a second visible window of the program.
    const QString pid = QString::number(program.process.processId());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return display.xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid})
                       .split(u'\n', Qt::SkipEmptyParts)
                       .size() >= 2;
        },
        10000))
        << "no message about the failed save";
    EXPECT_EQ(program.process.state(), QProcess::Running) << "the file-size signal ended the program";
    QFile f(tapePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), kept);
    EXPECT_EQ(besideTape(), (QStringList{"tape", "tape.lock"})) << "no temporary file left";
}

} // namespace
