// nbx3: the calculator's engines for scripts. Qt Core only, so it starts in milliseconds.
#include "Subcommands.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

struct Entry {
    const char* name;
    SubcommandFn run;
    const char* usage;
};

// One line per subcommand; each lives in its own file.
const Entry kSubcommands[] = {
    {"eval", runEval, "eval [--radians] [--const NAME=VALUE]... EXPRESSION"},
    {"tape", runTape, "tape [--places N] [--style general|scientific|thousands] < expressions"},
    {"capital", runCapital, "capital TOTAL"},
    {"english", runEnglish, "english AMOUNT"},
    {"speak", runSpeak, "speak [--digits] TEXT"},
    {"lunar", runLunar, "lunar YYYY-MM-DD [HOUR]"},
    {"solar", runSolar, "solar YYYY-MM-DD [HOUR] [--leap]"},
    {"finance", runFinance, "finance ROUTINE [ANSWER]..."},
    {"convert", runConvert, "convert CATEGORY VALUE UNIT"},
    {"sync", runSync, "sync [--dry-run] [--timeout SECONDS]"},
};

int usage(QTextStream& err)
{
    err << "usage: nbx3 SUBCOMMAND ...\n";
    for (const Entry& e : kSubcommands)
        err << "  nbx3 " << e.usage << '\n';
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // No QCoreApplication event loop is needed; arguments are decoded from the local 8-bit form.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QTextStream in(stdin), out(stdout), err(stderr);
    // UTF-8 whatever the locale, LC_ALL=C included.
    in.setEncoding(QStringConverter::Utf8);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    CliContext io{in, out, err};

    if (args.isEmpty())
        return usage(err);
    const QString name = args.takeFirst();
    for (const Entry& e : kSubcommands)
        if (name == QLatin1String(e.name)) {
            int rc = e.run(args, io);
            out.flush();
            err.flush();
            return rc;
        }
    return usage(err);
}
