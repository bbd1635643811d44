// nbx3 finance ROUTINE [ANSWER]...
#include "ScriptedDialogs.h"
#include "Subcommands.h"
#include "clsAssets.h"

// Brings its own line end, because usageOf appends the notes unchanged.
QString financeUsageNotes()
{
    return QStringLiteral("routines: ") + clsAssets::routineNames().join(u' ') + u'\n';
}

int runFinance(const QStringList& args, CliContext& io)
{
    const CliArgs parsed(args, {}, {});
    const QStringList& positionals = parsed.positionals();
    if (!parsed.error().isEmpty() || positionals.isEmpty())
        return usageError(io, parsed.error());
    // Checked before the dialogs exist, so an unknown name gives the usage and status 2 and runs
    // nothing.
    if (!clsAssets::routineNames().contains(positionals.first()))
        return usageError(io, QStringLiteral("unknown routine: ") + positionals.first());
    ScriptedDialogs dialogs(io.out, positionals.mid(1));
    clsAssets(dialogs).run(positionals.first());
    if (const QString failure = dialogs.finish(); !failure.isEmpty()) {
        // Puts the boxes already printed ahead of the message when both streams go to one place.
        io.out.flush();
        reportError(io, positionals.first() + QStringLiteral(": ") + failure);
        return 1;
    }
    return 0;
}
