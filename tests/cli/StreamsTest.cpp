// nbx3's standard streams at their limits: an output that cannot be written, an input that
// cannot be read, lines longer than any entry, endless input, and a terminal that shows each
// tape row as it is read.
#include "Nbx3Process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryFile>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kLongestLine = 32767;

// Every run writes something, most of it less than a pipe or stream buffer holds, so the
// failure shows only when the output is finally flushed.
class Nbx3UnwritableOutput : public testing::TestWithParam<std::vector<const char*>> {};

TEST_P(Nbx3UnwritableOutput, FailsWithAMessage)
{
    const Nbx3Run run = runNbx3With([](QProcess& p) { p.setStandardOutputFile(QStringLiteral("/dev/full")); },
                                    GetParam(), "1+1\n\n");
    EXPECT_EQ(run.err, "nbx3: cannot write the output: No space left on device\n");
    EXPECT_EQ(run.exitCode, 1);
}

INSTANTIATE_TEST_SUITE_P(EverySubcommand, Nbx3UnwritableOutput, testing::Values(
    std::vector<const char*>{"--help"}, std::vector<const char*>{"-h"}, std::vector<const char*>{"--version"},
    std::vector<const char*>{"eval", "1+1"}, std::vector<const char*>{"eval", "--help"},
    std::vector<const char*>{"tape"}, std::vector<const char*>{"tape", "--csv"},
    std::vector<const char*>{"capital", "12"}, std::vector<const char*>{"english", "12"},
    std::vector<const char*>{"speak", "12"}, std::vector<const char*>{"lunar", "--help"},
    std::vector<const char*>{"solar", "--help"}, std::vector<const char*>{"solve", "--two", "1,1,-,3", "1,-1,-,1"},
    std::vector<const char*>{"finance", "pmt1", "10000", "6", "12", "yes"},
    std::vector<const char*>{"convert", "温度", "1", "0"}, std::vector<const char*>{"sync", "--help"}),
    [](const auto& info) { return argumentsName(info.index, info.param); });

TEST(Nbx3UnreadableInput, FolderOrClosedDescriptorIsAnErrorNotAnEmptyTape)
{
    const std::pair<const char*, ChildSetup> inputs[] = {
        {"a folder", [](QProcess& p) { p.setStandardInputFile(QDir::tempPath()); }},
        {"a closed descriptor",
         [](QProcess& p) { p.setChildProcessModifier([] { ::close(STDIN_FILENO); }); }},
    };
    for (const auto& [what, setup] : inputs) {
        const Nbx3Run run = runNbx3With(setup, {"tape"});
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind("nbx3: cannot read the input: ", 0), 0u) << what << ": " << run.err;
        EXPECT_EQ(run.exitCode, 1) << what;
    }
}

// "1+1+...+1" of exactly `length` characters (odd).
std::string ones(int length)
{
    std::string sum = "1";
    while (int(sum.size()) < length)
        sum += "+1";
    return sum;
}

TEST(Nbx3LongLines, TheLongestEntryIsTakenALongerLineIsAnErrorNamingItsLine)
{
    const std::string longest = ones(kLongestLine);    // 16384 ones
    const std::string longer = ones(kLongestLine) + "0"; // one character more
    const Nbx3Run run = runNbx3("C", {"tape"}, longest + "\n" + longer + "\n5\n");
    EXPECT_EQ(run.out, longest + "\t16,384.00\n5\t5.00\n∑\t16389.00\n");
    EXPECT_EQ(run.err, "nbx3: line 2: longer than 32767 characters\n");
    EXPECT_EQ(run.exitCode, 1);
}

// The largest resident size of any child this process has waited for, in bytes.
long childPeakBytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss * 1024L;
}

constexpr long kLineBytes = 96L << 20;
// Far below what holding the line would take (three times its size), far above what nbx3
// needs for itself, under a sanitizer too.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kMemoryBound = 192L << 20;
#else
constexpr long kMemoryBound = 64L << 20;
#endif

TEST(Nbx3LongLines, AHugeLineIsSkippedInBoundedMemoryAndTheRowsAfterItKept)
{
    QTemporaryFile input;
    ASSERT_TRUE(input.open());
    const QByteArray block(1 << 20, '1');
    for (long written = 0; written < kLineBytes; written += block.size())
        ASSERT_EQ(input.write(block), block.size());
    ASSERT_TRUE(input.write("\n7\n") == 3 && input.flush());
    const QString path = input.fileName();
    const Nbx3Run run = runNbx3With([&](QProcess& p) { p.setStandardInputFile(path); }, {"tape"});
    EXPECT_EQ(run.out, "7\t7.00\n∑\t7.00\n");
    EXPECT_EQ(run.err, "nbx3: line 1: longer than 32767 characters\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_LT(childPeakBytes(), kMemoryBound);
}

// An input that never ends a line: the error is said at once, reading goes on in bounded memory.
TEST(Nbx3LongLines, EndlessInputIsReportedAndReadInBoundedMemory)
{
    QProcess child;
    child.setStandardInputFile(QStringLiteral("/dev/zero"));
    child.start(QStringLiteral(NBX3_PATH), {QStringLiteral("tape")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray err;
    QElapsedTimer waited;
    waited.start();
    while (!err.contains('\n') && waited.elapsed() < kChildTimeLimitMs && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        err += child.readAllStandardError();
    }
    EXPECT_EQ(err, "nbx3: line 1: longer than 32767 characters\n");
    child.waitForFinished(1000); // a second more of reading /dev/zero
    EXPECT_EQ(child.state(), QProcess::Running);
    child.kill();
    child.waitForFinished();
    EXPECT_LT(childPeakBytes(), kMemoryBound);
}

// Reads from the terminal until `text` has come (without the terminal's carriage returns).
bool terminalShows(int master, std::string& seen, const std::string& text)
{
    QElapsedTimer waited;
    waited.start();
    while (seen.find(text) == std::string::npos && waited.elapsed() < kChildTimeLimitMs) {
        pollfd fd{master, POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] != '\r')
                seen += buffer[i];
    }
    return seen.find(text) != std::string::npos;
}

TEST(Nbx3Terminal, TapeShowsEachRowAsItIsRead)
{
    int master = -1, terminal = -1;
    ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    QProcess child;
    child.setChildProcessModifier([terminal] { ::dup2(terminal, STDOUT_FILENO); });
    child.start(QStringLiteral(NBX3_PATH), {QStringLiteral("tape")});
    ASSERT_TRUE(child.waitForStarted());
    ::close(terminal);
    std::string seen;
    child.write("1000+234.5\n");
    child.waitForBytesWritten();
    EXPECT_TRUE(terminalShows(master, seen, "1000+234.5\t1,234.50\n")) << seen;
    child.write("\n");
    child.waitForBytesWritten();
    EXPECT_TRUE(terminalShows(master, seen, "\tSt1=1234.5\n")) << seen;
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(kChildTimeLimitMs));
    EXPECT_TRUE(terminalShows(master, seen, "∑\t1234.50\n")) << seen;
    EXPECT_EQ(seen, "1000+234.5\t1,234.50\n\tSt1=1234.5\n∑\t1234.50\n");
    ::close(master);
}

} // namespace
