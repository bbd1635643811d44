#pragma once
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTimer>
#include <string>
#include <vector>

// nbx3 run as a script runs it: a child process with a chosen LC_ALL, its output taken whole.
struct Nbx3Run {
    std::string out, err;
    int exitCode = -1;
};

constexpr int kNbx3TimeLimitMs = 10000;

inline void startNbx3(QProcess& nbx3, const char* locale, const std::vector<const char*>& args, const std::string& input)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    nbx3.setProcessEnvironment(env);
    QStringList list;
    for (const char* a : args)
        list << QString::fromUtf8(a);
    nbx3.start(QStringLiteral(NBX3_PATH), list);
    nbx3.write(input.data(), qint64(input.size()));
    nbx3.closeWriteChannel();
}

inline Nbx3Run finishedRun(QProcess& nbx3)
{
    Nbx3Run run;
    if (nbx3.state() != QProcess::NotRunning)
        return run;
    run.out = nbx3.readAllStandardOutput().toStdString();
    run.err = nbx3.readAllStandardError().toStdString();
    run.exitCode = nbx3.exitCode();
    return run;
}

inline Nbx3Run runNbx3(const char* locale, const std::vector<const char*>& args, const std::string& input = {})
{
    QProcess nbx3;
    startNbx3(nbx3, locale, args, input);
    nbx3.waitForFinished(kNbx3TimeLimitMs);
    return finishedRun(nbx3);
}

// The same, with this process's event loop running while nbx3 runs, so that a server of the
// test's own can answer it. Needs a QCoreApplication.
inline Nbx3Run runNbx3Serving(const char* locale, const std::vector<const char*>& args, const std::string& input = {})
{
    QProcess nbx3;
    QEventLoop loop;
    QObject::connect(&nbx3, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&nbx3, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kNbx3TimeLimitMs, &loop, &QEventLoop::quit);
    startNbx3(nbx3, locale, args, input);
    if (nbx3.state() != QProcess::NotRunning)
        loop.exec();
    if (nbx3.state() != QProcess::NotRunning) {
        nbx3.kill();
        nbx3.waitForFinished();
        return {};
    }
    return finishedRun(nbx3);
}
