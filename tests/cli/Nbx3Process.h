#pragma once
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

// A command-line program run as a script runs it: a child process with a chosen LC_ALL and
// any further environment, its standard input given, its output taken whole. Every
// command-line test runs nbx3 (or regcomp) through this one runner and states its cases as
// CliCase rows.

struct Nbx3Run {
    std::string out, err;
    int exitCode = -1;
};

using Environment = std::map<QString, QString>;

constexpr int kChildTimeLimitMs = 10000;

// How the test waits for the child: blocked, or running its own event loop so that a server
// of the test's own can answer the child (needs a QCoreApplication).
enum class Waiting { Blocked, Serving };

// Whatever else the child needs before it starts: its standard streams redirected, a limit.
using ChildSetup = std::function<void(QProcess&)>;

inline Nbx3Run runProgram(const QString& program, const char* locale, const std::vector<const char*>& args,
                          const std::string& input = {}, const Environment& environment = {},
                          Waiting waiting = Waiting::Blocked, const ChildSetup& setup = {})
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    for (const auto& [name, value] : environment)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    QStringList list;
    for (const char* a : args)
        list << QString::fromUtf8(a);
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    if (setup)
        setup(child);
    child.start(program, list);
    if (!input.empty())
        child.write(input.data(), qint64(input.size()));
    child.closeWriteChannel();
    if (waiting == Waiting::Serving) {
        QTimer::singleShot(kChildTimeLimitMs, &loop, &QEventLoop::quit);
        if (child.state() != QProcess::NotRunning)
            loop.exec();
    } else {
        child.waitForFinished(kChildTimeLimitMs);
    }
    Nbx3Run run;
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return run;
    }
    run.out = child.readAllStandardOutput().toStdString();
    run.err = child.readAllStandardError().toStdString();
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return run;
}

#ifdef NBX3_PATH
inline Nbx3Run runNbx3(const char* locale, const std::vector<const char*>& args, const std::string& input = {},
                       const Environment& environment = {})
{
    return runProgram(QStringLiteral(NBX3_PATH), locale, args, input, environment);
}

// The same, the child set up further before it starts.
inline Nbx3Run runNbx3With(const ChildSetup& setup, const std::vector<const char*>& args, const std::string& input = {})
{
    return runProgram(QStringLiteral(NBX3_PATH), "C", args, input, {}, Waiting::Blocked, setup);
}

// The same, with this process's event loop running while nbx3 runs.
inline Nbx3Run runNbx3Serving(const char* locale, const std::vector<const char*>& args, const std::string& input = {},
                              const Environment& environment = {})
{
    return runProgram(QStringLiteral(NBX3_PATH), locale, args, input, environment, Waiting::Serving);
}
#endif

// One run of a command and exactly what it must print and return.
struct CliCase {
    const char* locale; // LC_ALL for the run
    std::vector<const char*> args;
    const char* input; // standard input
    const char* out;   // UTF-8, exactly
    const char* err;
    int exitCode;
};

inline void PrintTo(const CliCase& c, std::ostream* os)
{
    *os << "LC_ALL=" << c.locale;
    for (const char* a : c.args)
        *os << " '" << a << "'";
}

// A test name from a run's arguments: their letters and digits, "_" between them.
inline std::string argumentsName(size_t index, const std::vector<const char*>& args)
{
    std::string name = std::to_string(index);
    for (const char* a : args) {
        name += '_';
        for (const char* c = a; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
    }
    return name;
}

inline void expectPrints(const CliCase& c, const Nbx3Run& run)
{
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
}

#ifdef NBX3_PATH
// The parameterised test of nbx3's case tables (Nbx3Prints.cpp); a table instantiates it.
class Nbx3Prints : public testing::TestWithParam<CliCase> {};
#endif
