// Help, version and misuse, the same for every subcommand: help on stdout with status 0,
// misuse on stderr with "nbx3: " and status 2; the usage texts all come from one table.
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

// A macro and not a constant, so that the compiler can join it to the error line written before it
// in the cases below. A new subcommand or option has to be added here too, since the output is
// compared exactly.
#define PROGRAM_USAGE                                                                          \
    "usage: nbx3 SUBCOMMAND ...\n"                                                             \
    "  nbx3 eval [--radians] [--const NAME=VALUE]... EXPRESSION\n"                             \
    "  nbx3 tape [--places 0|2|4|8] [--style general|scientific|thousands] [--csv] < expressions\n" \
    "  nbx3 capital TOTAL\n"                                                                   \
    "  nbx3 english AMOUNT\n"                                                                  \
    "  nbx3 speak [--digits] TEXT\n"                                                           \
    "  nbx3 lunar YYYY-MM-DD [HOUR]\n"                                                         \
    "  nbx3 solar YYYY-MM-DD [HOUR] [--leap]\n"                                                \
    "  nbx3 solve [--two] A,B,C,D ...\n"                                                       \
    "  nbx3 finance ROUTINE [ANSWER]...\n"                                                     \
    "  nbx3 convert CATEGORY VALUE UNIT\n"                                                     \
    "  nbx3 sync [--dry-run] [--timeout SECONDS]\n"                                           \
    "  nbx3 SUBCOMMAND --help\n"                                                               \
    "  nbx3 --help | --version\n"

// Repeats the eval line of PROGRAM_USAGE with "usage: " in front, as the subcommand prints it
// alone. The two copies have to change together; the same holds for tape below.
#define EVAL_USAGE "usage: nbx3 eval [--radians] [--const NAME=VALUE]... EXPRESSION\n"
#define TAPE_USAGE "usage: nbx3 tape [--places 0|2|4|8] [--style general|scientific|thousands] [--csv] < expressions\n"

// Each case gives the locale, the arguments, standard input, the expected standard output and
// standard error, and the exit status. Errors before a subcommand is recognised bring the whole
// usage, later ones only that subcommand's. A help option wins over the arguments around it, as in
// "eval --radians --help 1", but a top-level --help or --version tolerates nothing after it. No
// arguments at all count as misuse: the usage goes to standard error without an "nbx3: " line.
INSTANTIATE_TEST_SUITE_P(Manners, Nbx3Prints, testing::Values(
    CliCase{"C", {"--help"}, "", PROGRAM_USAGE, "", 0},
    CliCase{"C", {"-h"}, "", PROGRAM_USAGE, "", 0},
    CliCase{"C", {"--version", "extra"}, "", "", "nbx3: --version takes no arguments\n" PROGRAM_USAGE, 2},
    CliCase{"C", {"--help", "eval"}, "", "", "nbx3: --help takes no arguments\n" PROGRAM_USAGE, 2},
    CliCase{"C", {"eval", "-h"}, "", EVAL_USAGE, "", 0},
    CliCase{"C", {"tape", "--csv", "-h"}, "", TAPE_USAGE, "", 0},
    CliCase{"C", {"--version"}, "", "nbx3 " NBX3_VERSION "\n", "", 0},
    CliCase{"C", {}, "", "", PROGRAM_USAGE, 2},
    CliCase{"C", {"--bogus"}, "", "", "nbx3: unknown option --bogus\n" PROGRAM_USAGE, 2},
    CliCase{"C", {"-x"}, "", "", "nbx3: unknown option -x\n" PROGRAM_USAGE, 2},
    CliCase{"C", {"frobnicate"}, "", "", "nbx3: unknown subcommand frobnicate\n" PROGRAM_USAGE, 2},
    CliCase{"C", {"eval", "--help"}, "", EVAL_USAGE, "", 0},
    CliCase{"C", {"eval", "--radians", "--help", "1"}, "", EVAL_USAGE, "", 0},
    CliCase{"C", {"tape", "--help"}, "", TAPE_USAGE, "", 0},
    CliCase{"C", {"convert", "--help"}, "", "usage: nbx3 convert CATEGORY VALUE UNIT\n", "", 0},
    CliCase{"C", {"solar", "--help"}, "", "usage: nbx3 solar YYYY-MM-DD [HOUR] [--leap]\n", "", 0},
    CliCase{"C", {"finance", "--help"}, "",
             "usage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", "", 0},
    // After "--" it is an argument like any other.
    CliCase{"C", {"speak", "--", "--help"}, "", "--help\nfu4 jian3 - - - -\n", "", 0},
    CliCase{"C", {"eval", "--bogus", "1"}, "", "", "nbx3: unknown option --bogus\n" EVAL_USAGE, 2},
    CliCase{"C", {"speak", "--slow", "12"}, "", "", "nbx3: unknown option --slow\nusage: nbx3 speak [--digits] TEXT\n", 2},
    CliCase{"C", {"finance", "--bogus"}, "", "",
             "nbx3: unknown option --bogus\nusage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", 2},
    CliCase{"C", {"tape", "--places"}, "", "",
             "nbx3: option --places needs a value\n" TAPE_USAGE, 2},
    // A single "-" begins an expression or a number, never an option.
    CliCase{"C", {"eval", "-2^2"}, "", "4\n", "", 0},
    CliCase{"C", {"english", "-5"}, "", "Minus five and 00/100\n", "", 0}));

// numbrix3 answers these without a display: with none at hand it would abort in QApplication.
TEST(Numbrix3Manners, HelpAndVersionNeedNoDisplay)
{
    // Expected alone on standard output for help, and after the error line on standard error for
    // misuse.
    const char* usage = "usage: numbrix3 [QT-OPTION]... [true]\n       numbrix3 --help | --version\n";
    // Changes the environment of the child only. QT_QPA_PLATFORM goes too, because a value such as
    // offscreen would give Qt a platform that needs no display and the test would prove nothing.
    const ChildSetup noDisplay = [](QProcess& p) {
        QProcessEnvironment env = p.processEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        p.setProcessEnvironment(env);
    };
    // Every case needs at least one argument, since the loop below names a failure by
    // args.front().
    const struct {
        std::vector<const char*> args;
        std::string out, err;
        int exitCode;
    } cases[] = {
        {{"--help"}, usage, "", 0},
        {{"-h"}, usage, "", 0},
        {{"--version"}, "numbrix3 " NBX3_VERSION "\n", "", 0},
        {{"--version", "extra"}, "", std::string("numbrix3: --version takes no arguments\n") + usage, 2},
    };
    for (const auto& c : cases) {
        const Nbx3Run run =
            runProgram(QStringLiteral(NUMBRIX3_PATH), "C", c.args, {}, {}, Waiting::Blocked, noDisplay);
        // Both streams are compared in full, so a stray warning on standard error fails a case
        // even when its status is right.
        EXPECT_EQ(run.out, c.out) << c.args.front();
        EXPECT_EQ(run.err, c.err) << c.args.front();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.front();
    }
}

} // namespace
