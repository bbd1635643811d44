// nbx3: the calculator's engines for scripts. No Gui or Widgets, so it starts in milliseconds.
#include "Nbx3Table.h"
#include "Subcommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kWriteFailed = 1;

bool isHelp(const QString& a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }

// "--help" or "-h" among a subcommand's options (before any "--").
bool asksForHelp(const QStringList& args)
{
    for (const QString& a : args) {
        if (a == QLatin1String("--"))
            return false;
        if (isHelp(a))
            return true;
    }
    return false;
}

const SubcommandEntry* subcommandNamed(const QString& name)
{
    for (const SubcommandEntry& e : subcommandTable())
        if (name == e.page.name)
            return &e;
    return nullptr;
}

int misuse(QTextStream& err, const QString& why)
{
    reportError(err, why);
    err << programUsage();
    return 2;
}

int runSubcommand(const SubcommandEntry& e, const QStringList& args, CliContext& io)
{
    io.usage = usageOf(e);
    if (asksForHelp(args)) {
        io.out << io.usage;
        return 0;
    }
    return e.run(args, io);
}

int runProgram(QStringList args, CliContext& io)
{
    if (args.isEmpty()) {
        io.err << programUsage();
        return 2;
    }
    const QString first = args.takeFirst();
    const bool help = isHelp(first), version = first == QLatin1String("--version");
    // Not in the usage: what the build installs, written from the one table.
    const bool manPage = first == QLatin1String("--man-page"), completion = first == QLatin1String("--bash-completion");
    if ((help || version || manPage || completion) && !args.isEmpty())
        return misuse(io.err, first + QStringLiteral(" takes no arguments"));
    if (manPage || completion) {
        io.out << (manPage ? ProgramPage::manPage(programPage()) : bashCompletion());
        return 0;
    }
    if (help) {
        io.out << programUsage();
        return 0;
    }
    if (version) {
        io.out << "nbx3 " << NBX3_VERSION << '\n';
        return 0;
    }
    if (first.startsWith(u'-'))
        return misuse(io.err, QStringLiteral("unknown option ") + first);
    const SubcommandEntry* e = subcommandNamed(first);
    if (!e)
        return misuse(io.err, QStringLiteral("unknown subcommand ") + first);
    return runSubcommand(*e, args, io);
}

} // namespace

int main(int argc, char** argv)
{
    // No QCoreApplication event loop is needed; arguments are decoded from the local 8-bit form.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Scripts read what nbx3 prints: numbers in the C form whatever the locale.
    QLocale::setDefault(QLocale::c());

    InputLines in(STDIN_FILENO);
    // Unbuffered: a failed write shows in the stream's status.
    QFile output;
    output.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
    QTextStream out(&output), err(stderr);
    // UTF-8 whatever the locale, LC_ALL=C included.
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    CliContext io{in, out, err, {}, isatty(STDOUT_FILENO) == 1};

    int rc = runProgram(args, io);
    out.flush();
    if (out.status() != QTextStream::Ok) {
        reportError(err, QStringLiteral("cannot write the output: ") + output.errorString());
        rc = kWriteFailed;
    }
    err.flush();
    return rc;
}
