/*
 * Holds the text that describes the program and its command line, and hands the arguments to
 * ProgramPage to be answered. The text is one table built by a local function;
 * answerWithoutDisplay turns argv into a string list and passes that list on together with the
 * function. The optional exit status that comes back goes to the caller unchanged. Nothing here
 * creates or needs a Qt application object, so the call can be made at the very start of the
 * program.
 */
#include "CommandLine.h"

#include "ClockSettings.h"
#include "ProgramPage.h"

#include <QStringList>

namespace CommandLine {
namespace {

using ProgramPage::Item;

// The one table of what numbrix3 takes: its usage and its manual page.
ProgramPage::Page page()
{
    // The designated initialisers must stay in the order in which Page declares its fields, or
    // this does not compile. NUMBRIX3_VERSION has to be a string literal, because QStringLiteral
    // works on literals only. The time server's default host and port are filled in from
    // TimeServer, the first arg call replacing %1 and the second %2, so the text follows those
    // defaults when they change.
    return {
        .program = QStringLiteral("numbrix3"),
        .summary = QStringLiteral("talking tape calculator in Chinese"),
        .version = QStringLiteral(NUMBRIX3_VERSION),
        .synopsis = {QStringLiteral("[QT-OPTION]... [true]"), QStringLiteral("--help | --version")},
        .description = QStringLiteral(
            "numbrix3 is a Chinese-language talking tape calculator. Type a whole expression such as "
            "`12*3+4/5` and press Enter: the result is revealed character by character in the large "
            "result label and recorded on the result tape, with subtotals and a grand total, like the "
            "paper roll of an adding machine. It speaks typed keys and results in Mandarin and can "
            "read the whole tape back, so that figures can be checked against paper.\n\n"
            "Its other windows convert the total into a Chinese capital amount (大写金额) or English "
            "cheque words, solve linear equations, run financial calculations, convert units, show a "
            "month calendar with lunar dates, and set the computer's clock from a time server. F1 "
            "opens the help page. The tape is kept between runs.\n\n"
            "The same engines run without a window in `nbx3`."),
        .options = {
            Item{QStringLiteral("-h, --help"), QStringLiteral("Print the usage on standard output and exit 0; needs no display.")},
            Item{QStringLiteral("--version"), QStringLiteral("Print the version and exit 0; needs no display.")},
            Item{QStringLiteral("true"),
                 QStringLiteral("As the last argument: the clock window closes itself after it has set the clock.")},
            Item{QStringLiteral("QT-OPTION"),
                 QStringLiteral("Qt's own options, such as `-platform xcb` or `-display :1`, see the Qt documentation.")},
        },
        .commands = {},
        .exitStatus = {
            Item{QStringLiteral("0"), QStringLiteral("The calculator was closed, or the help or version was printed.")},
            Item{QStringLiteral("2"), QStringLiteral("`--help` or `--version` was given with other arguments.")},
        },
        .environment = {
            Item{QStringLiteral("QT_QPA_PLATFORM"),
                 QStringLiteral("Qt's windowing platform (`xcb`, `wayland`, `offscreen`); chosen by the program when unset.")},
            Item{QStringLiteral("XDG_STATE_HOME"),
                 QStringLiteral("The tape is kept in `numbrix3/tape` in this folder (`~/.local/state` when unset).")},
            Item{QStringLiteral("NUMBRIX3_REGISTRY"),
                 QStringLiteral("The class registry to use instead of the user's and the installed one, see `regcomp`(1).")},
            Item{QStringLiteral("NUMBRIX3_TIME_SERVER, NUMBRIX3_TIME_PORT"),
                 QStringLiteral("The time server the clock window asks (%1 when unset), and its port (%2 when unset).")
                     .arg(TimeServer::defaultHost())
                     .arg(TimeServer::kDefaultPort)},
        },
        .files = {
            Item{QStringLiteral("share/numbrix3/RESOURCE.dll"), QStringLiteral("The sound library the calculator speaks from.")},
            Item{QStringLiteral("share/numbrix3/nbx3Help.html"), QStringLiteral("The help page that F1 opens.")},
            Item{QStringLiteral("share/numbrix3/registry.ini"),
                 QStringLiteral("The class registry the installed tree ships, naming the calendar control.")},
        },
        .examples = {},
        .seeAlso = {QStringLiteral("nbx3(1)"), QStringLiteral("regcomp(1)")},
    };
}

} // namespace

// A status in the result means the program should end with it; an empty result means start-up goes
// on.
std::optional<int> answerWithoutDisplay(int argc, char** argv)
{
    // Read from argv directly, since QCoreApplication::arguments() needs an application object.
    // The loop starts at 1 to leave out the program's name, so a start without arguments gives an
    // empty list.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Passes page itself, not its result: the table is not built at this point.
    return ProgramPage::answerAboutProgram(args, page);
}

} // namespace CommandLine
