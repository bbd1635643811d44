// regcomp as scripts and installers run it: many at once, on a full disk, on a path it cannot
// write. Each registration goes through the test module, which registers the class named by
// NUMBRIX3_TEST_CLSID.
#include <Registry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <vector>

using namespace component;

namespace {

// The number is padded to twelve decimal digits, the width of a GUID's last group: 7 gives
// {00000000-0000-0000-0000-000000000007}. Different numbers therefore give different classes.
QUuid classNumber(int i) { return QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-%1}").arg(i, 12, 10, QLatin1Char('0'))); }

// Begins as a failure: -1 stays when a child crashed or timed out, so a check for exit code 0 or 1
// cannot pass without a real exit.
struct Outcome {
    int exitCode = -1;
    QString err;
};

class Regcomp : public ::testing::Test {
protected:
    QString registryPath() const { return dir.filePath(QStringLiteral("registry.ini")); }

    // A regcomp child for one class; limitBytes > 0 caps the size of any file it writes.
    std::unique_ptr<QProcess> start(int classNo, const QString& registry, rlim_t limitBytes = 0,
                                    const QString& module = QStringLiteral(TEST_MODULE))
    {
        // The child gets a copy of the parent's environment plus two variables of its own. Setting
        // them here rather than with qputenv() lets children that run at once register different
        // classes.
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NUMBRIX3_REGISTRY"), registry);
        env.insert(QStringLiteral("NUMBRIX3_TEST_CLSID"), guidText(classNumber(classNo)));
        child->setProcessEnvironment(env);
        // The modifier runs in the child after the fork and before regcomp is loaded, so the test
        // process keeps its own limits. Both the limit and the ignored signal survive the exec.
        if (limitBytes > 0)
            child->setChildProcessModifier([limitBytes] {
                // As `ulimit -f`, with the signal ignored so that the write itself fails.
                std::signal(SIGXFSZ, SIG_IGN);
                // With the signal ignored, a write past the limit fails with EFBIG, whose text is
                // the "File too large" that a test looks for.
                const rlimit limit{limitBytes, limitBytes};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        // Returns without waiting for the child to end. The caller must keep the pointer until
        // finish() is done, because destroying a QProcess kills a program that is still running.
        child->start(QStringLiteral(REGCOMP_PATH), {module});
        return child;
    }
    static Outcome finish(QProcess& child)
    {
        Outcome run;
        // Also false when the program could not be started, so a wrong REGCOMP_PATH is reported
        // here too.
        if (!child.waitForFinished(30000)) {
            ADD_FAILURE() << "regcomp did not finish";
            return run;
        }
        run.err = QString::fromLocal8Bit(child.readAllStandardError());
        // exitCode() means something only after a normal exit; a crash is turned into -1.
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
        return run;
    }
    Outcome regcomp(int classNo, const QString& registry, rlim_t limitBytes = 0,
                    const QString& module = QStringLiteral(TEST_MODULE))
    {
        auto child = start(classNo, registry, limitBytes, module);
        return finish(*child);
    }
    QByteArray read(const QString& file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& file, const QByteArray& bytes)
    {
        // Closed, and so flushed, when it goes out of scope: a child started after write() returns
        // sees all the bytes.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Anything but the registry and its lock file is a leftover temporary file.
    QStringList leftovers() const
    {
        // QDir leaves hidden files out unless asked, and a temporary file may well have a name
        // that begins with a dot.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.removeAll(QStringLiteral("registry.ini"));
        names.removeAll(QStringLiteral("registry.ini.lock"));
        return names;
    }

    // A new folder for each test, deleted with the fixture, so no test sees another's registry.
    QTemporaryDir dir;
};

TEST_F(Regcomp, ParallelRegistrationsOfDifferentClassesAllLand)
{
    constexpr int kRuns = 20;
    // All children are started before the first is waited for, so that their updates of the one
    // file overlap.
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= kRuns; ++i)
        children.push_back(start(i, registryPath()));
    for (auto& child : children) {
        const Outcome run = finish(*child);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    // Exit codes of 0 do not prove the point: two runs that read the same old file and each wrote
    // it back would both succeed, yet one class would be gone. Only the file shows that.
    Registry r(registryPath());
    ASSERT_TRUE(r.load()) << r.error().toStdString();
    for (int i = 1; i <= kRuns; ++i)
        EXPECT_TRUE(r.findClass(classNumber(i))) << "class " << i << " was lost";
    EXPECT_EQ(leftovers(), QStringList());
}

// A disk that fills up halfway through the new file: the old registry stays as it was.
TEST_F(Regcomp, AFailedWriteLeavesTheOldRegistryWholeAndSaysWhy)
{
    // The first section takes 57 bytes and the sixty fillers 3590, so the registry is 3647 bytes
    // long. A new file that keeps these sections hits the 1024-byte limit part of the way through.
    QByteArray before = "[CLSID\\{00000000-0000-0000-0000-000000000099}]\nName=Kept\n";
    for (int i = 0; i < 60; ++i)
        before += QByteArray("\n[Filler\\") + QByteArray::number(i) + "]\nValue=" + QByteArray(40, 'x') + "\n";
    write(registryPath(), before);

    const Outcome run = regcomp(1, registryPath(), /*limitBytes=*/1024);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(registryPath())) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("File too large"))) << run.err.toStdString();
    EXPECT_EQ(read(registryPath()), before);
    EXPECT_EQ(leftovers(), QStringList());
}

// The calendar module registers a type library and two classes: all of it or nothing, even
// when the disk fills up after the type library would have fitted.
TEST_F(Regcomp, ARegistrationIsWrittenWholeOrNotAtAll)
{
    const QString lunavex = QStringLiteral(LUNAVEX_LIBRARY);
    ASSERT_EQ(regcomp(0, registryPath(), 0, lunavex).exitCode, 0);
    // The first run, without a limit, measures the complete registry. The second may write one
    // byte less, so if the size is 2000 the limit is 1999 and all but the very end would fit.
    const qint64 whole = QFileInfo(registryPath()).size();
    // The second run must start with no registry, so that a file found afterwards can only be its
    // own partial work.
    ASSERT_TRUE(QFile::remove(registryPath()));

    const Outcome run = regcomp(0, registryPath(), rlim_t(whole - 1), lunavex);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(registryPath())) << read(registryPath()).constData();
    EXPECT_EQ(leftovers(), QStringList());
}

// Root writes anywhere, so "cannot write here" is a registry whose folder is a plain file.
TEST_F(Regcomp, APathItCannotWriteNamesTheFileAndTheReason)
{
    write(dir.filePath(QStringLiteral("plain")), "not a folder\n");
    // The path leads through a plain file, so the system answers ENOTDIR, whatever the user's
    // rights.
    const QString registry = dir.filePath(QStringLiteral("plain/registry.ini"));
    const Outcome run = regcomp(1, registry);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(registry)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Not a directory"))) << run.err.toStdString();
}

TEST_F(Regcomp, RefusesARegistryThatIsNotARegularFile)
{
    // Reading this device never ends. A regcomp that tried would run into the time limit in
    // finish() instead of exiting with 1.
    const Outcome run = regcomp(1, QStringLiteral("/dev/zero"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("/dev/zero is not a regular file"))) << run.err.toStdString();
}

// A macro and not a constant, so that the table below can join it to the message before it as
// adjacent string literals.
#define kUsage "usage: regcomp [-u] [--registry FILE] LIBRARY\n       regcomp --help | --version\n"

TEST(RegcompUsage, AnythingButTheKnownOptionsAndOneLibraryIsAUsageError)
{
    // In order: no library, an option without its value, an unknown option, and two libraries.
    const QStringList lists[] = {{}, {QStringLiteral("--registry")}, {QStringLiteral("-x"), QStringLiteral(TEST_MODULE)},
                                 {QStringLiteral(TEST_MODULE), QStringLiteral(TEST_MODULE)}};
    for (const QStringList& args : lists) {
        QProcess child;
        child.start(QStringLiteral(REGCOMP_PATH), args);
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitCode(), 2) << args.join(u' ').toStdString();
        // Compared whole, so no other message may come before or after the usage text.
        EXPECT_EQ(child.readAllStandardError(), QByteArray(kUsage));
    }
}

TEST(RegcompUsage, HelpAndVersionAnswerOnStdoutAloneAndTakeNoArguments)
{
    // Each case fixes both streams: the one that is not used must be empty. An extra argument
    // moves the answer from stdout with code 0 to stderr with code 2.
    const struct {
        QStringList args;
        QByteArray out, err;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("--help")}, kUsage, {}, 0},
        {{QStringLiteral("-h")}, kUsage, {}, 0},
        {{QStringLiteral("--version")}, "regcomp " REGCOMP_VERSION "\n", {}, 0},
        {{QStringLiteral("--version"), QStringLiteral("extra")}, {}, "regcomp: --version takes no arguments\n" kUsage, 2},
        {{QStringLiteral("--help"), QStringLiteral(TEST_MODULE)}, {}, "regcomp: --help takes no arguments\n" kUsage, 2},
    };
    for (const auto& c : cases) {
        QProcess child;
        child.start(QStringLiteral(REGCOMP_PATH), c.args);
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.readAllStandardOutput(), c.out) << c.args.join(u' ').toStdString();
        EXPECT_EQ(child.readAllStandardError(), c.err) << c.args.join(u' ').toStdString();
        EXPECT_EQ(child.exitCode(), c.exitCode) << c.args.join(u' ').toStdString();
    }
}

} // namespace
