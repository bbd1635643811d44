#pragma once
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// nbx3 run as a script runs it: a child process with a chosen LC_ALL, its output taken whole.
struct Nbx3Run {
    std::string out, err;
    int exitCode = -1;
};

inline Nbx3Run runNbx3(const char* locale, const std::vector<const char*>& args, const std::string& input = {})
{
    QProcess nbx3;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    nbx3.setProcessEnvironment(env);
    QStringList list;
    for (const char* a : args)
        list << QString::fromUtf8(a);
    nbx3.start(QStringLiteral(NBX3_PATH), list);
    nbx3.write(input.data(), qint64(input.size()));
    nbx3.closeWriteChannel();
    Nbx3Run run;
    if (!nbx3.waitForFinished(10000))
        return run;
    run.out = nbx3.readAllStandardOutput().toStdString();
    run.err = nbx3.readAllStandardError().toStdString();
    run.exitCode = nbx3.exitCode();
    return run;
}

// One row of a table of runs: the arguments and exactly what nbx3 must print.
struct Nbx3Case {
    const char* locale; // LC_ALL for the run
    std::vector<const char*> args;
    const char* out; // UTF-8, exactly
    const char* err;
    int exitCode;
};

inline void PrintTo(const Nbx3Case& c, std::ostream* os)
{
    *os << "LC_ALL=" << c.locale;
    for (const char* a : c.args)
        *os << " '" << a << "'";
}

inline void expectPrinted(const Nbx3Case& c)
{
    const Nbx3Run run = runNbx3(c.locale, c.args);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
}
