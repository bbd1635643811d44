// nbx3 finance ROUTINE [ANSWER]...
#include "ScriptedDialogs.h"
#include "Subcommands.h"
#include "clsAssets.h"

int runFinance(const QStringList& args, CliContext& io)
{
    if (args.isEmpty() || !clsAssets::routineNames().contains(args.first())) {
        if (!args.isEmpty())
            io.err << "unknown routine: " << args.first() << '\n';
        io.err << "usage: nbx3 finance ROUTINE [ANSWER]...\n"
               << "routines: " << clsAssets::routineNames().join(u' ') << '\n';
        return 2;
    }
    ScriptedDialogs dialogs(io.out, args.mid(1));
    clsAssets(dialogs).run(args.first());
    return 0;
}
