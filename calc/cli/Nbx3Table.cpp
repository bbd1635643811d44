/*
 * Keeps one table of the subcommands and builds from it the texts that describe them: the usages,
 * the manual page and the bash completion. They follow the table's order, so a new entry appears
 * in them without further changes. An entry joins the function that runs the subcommand to its
 * page, with optional functions for extra usage lines and for the words its first argument may be.
 * The completion parses the option terms of the pages, so their wording is syntax and not just
 * prose.
 */
#include "Nbx3Table.h"

#include "ClockSettings.h"
#include "Subcommands.h"
#include "UnitCatalogue.h"
#include "clsAssets.h"

#include <QRegularExpression>

namespace {

using ProgramPage::Example;
using ProgramPage::Item;

// The words offered for finance's first argument; runFinance checks its argument against the same
// list, so the completion and the command agree.
QStringList routines() { return clsAssets::routineNames(); }

QStringList categories()
{
    QStringList captions;
    for (int i = 0; i < UnitCatalogue::kCategoryCount; ++i)
        captions << UnitCatalogue::category(i).caption;
    return captions;
}

// An option's term is its name and, for an option that takes a value, the value's form:
// "--places 0|2|4|8" (one of those), "--timeout SECONDS" (any).
struct OptionForm {
    QString name;
    bool takesValue = false;
    // Empty for a flag and also for a value of free form such as SECONDS, so takesValue is what
    // tells these two apart.
    QStringList values;
};

// Works on the two-word shape of a term. "--places 0|2|4|8" gives the name "--places" and the
// values 0, 2, 4 and 8; "--const NAME=VALUE" gives a name, takesValue true and no values;
// "--radians" gives the name alone.
OptionForm optionForm(const QString& term)
{
    // Split at single spaces and read no further than the second word, so a choice of values must
    // be written without spaces around its bars. The list has at least one element even for an
    // empty term, which makes first() valid.
    const QStringList words = term.split(u' ');
    OptionForm form{words.first(), false, {}};
    if (words.size() > 1) {
        form.takesValue = true;
        if (words[1].contains(u'|'))
            form.values = words[1].split(u'|');
    }
    return form;
}

} // namespace

// Built on the first call and kept for the rest of the run, so callers may hold references to its
// entries. The last two fields of an entry may be left out, and readers test them before the call;
// convert has choices but no notes and so passes nullptr to reach the later field.
const std::vector<SubcommandEntry>& subcommandTable()
{
    // A page describes its options but does not make them work: solar accepts --leap because
    // runConversion hands kLeapFlag to CliArgs, so renaming that option means changing both
    // places. Notes and choices are stored as functions, not as results, so building the table
    // does not ask clsAssets or UnitCatalogue for anything.
    static const std::vector<SubcommandEntry> table{
        {runEval,
         {QStringLiteral("eval"), QStringLiteral("eval [--radians] [--const NAME=VALUE]... EXPRESSION"),
          QStringLiteral("Evaluates EXPRESSION as the main window does and prints its value in the general form: at "
                         "most 15 significant digits, in the exponent form from 1E+15 on and below 1E-04 (`1E+15`, "
                         "`1E-05`). Exit 1 with the evaluator's message when the expression is refused, 2 when a "
                         "constant is."),
          {Item{QStringLiteral("--radians"), QStringLiteral("Trigonometric functions take and give radians, not degrees.")},
           Item{QStringLiteral("--const NAME=VALUE"),
                QStringLiteral("Defines the user constant NAME first, VALUE a plain number; may be given again.")}},
          {Example{QStringLiteral("nbx3 eval \"12*3+4/5\""), QStringLiteral("36.8")},
           Example{QStringLiteral("nbx3 eval --const rate=0.06 \"10000*rate/12\""), QStringLiteral("50")}}}},
        {runTape,
         {QStringLiteral("tape"),
          QStringLiteral("tape [--places 0|2|4|8] [--style general|scientific|thousands] [--csv] < expressions"),
          QStringLiteral("Reads expressions from standard input, one a line, and keeps a tape as the main window "
                         "does; an empty line asks for a subtotal (F10). Prints each tape row as "
                         "`expression<TAB>result` as soon as its line is read, then `∑<TAB>total`.\n\n"
                         "A line that the evaluator refuses, that is not UTF-8 or that is longer than 32767 "
                         "characters is reported on standard error with its number (`nbx3: line 3: 分母为零!`) and "
                         "left off the tape; the run then exits 1, as it does when a sum overflows."),
          {Item{QStringLiteral("--places 0|2|4|8"), QStringLiteral("Decimal places of the results and the total (2).")},
           Item{QStringLiteral("--style general|scientific|thousands"), QStringLiteral("The form of the total (general).")},
           Item{QStringLiteral("--csv"),
                QStringLiteral("Prints the tape at the end as the window exports it: comma-separated, UTF-8 with a "
                               "byte-order mark, a header, the rows and the total.")}},
          {Example{QStringLiteral("printf '1000+234.5\\n10\\n\\n' | nbx3 tape"),
                   QStringLiteral("1000+234.5\t1,234.50\n10\t10.00\n\tSt1=1244.5\n∑\t1244.50")}}}},
        {runCapital,
         {QStringLiteral("capital"), QStringLiteral("capital TOTAL"),
          QStringLiteral("Prints the Chinese capital amount (大写金额) of TOTAL, as the main window writes it for its "
                         "total. Exit 1 for a total above 10^16 in magnitude."),
          {},
          {Example{QStringLiteral("nbx3 capital 1234.56"), QStringLiteral("壹仟贰佰叁拾肆元伍角陆分")}}}},
        {runEnglish,
         {QStringLiteral("english"), QStringLiteral("english AMOUNT"),
          QStringLiteral("Prints AMOUNT in English cheque words, the cents rounded halves to even. Exit 1 for an "
                         "amount of 10^15 or more in magnitude."),
          {},
          {Example{QStringLiteral("nbx3 english 1234.5"), QStringLiteral("One thousand, two hundred thirty-four and 50/100")}}}},
        {runSpeak,
         {QStringLiteral("speak"), QStringLiteral("speak [--digits] TEXT"),
          QStringLiteral("Prints the text the reader speaks for TEXT, its numbers in Chinese numerals as the value "
                         "reading reads them, then the names of its sounds (`-` for a character without one)."),
          {Item{QStringLiteral("--digits"), QStringLiteral("Numbers are read digit by digit.")}},
          {Example{QStringLiteral("nbx3 speak 12+3.5=15.5"),
                   QStringLiteral("壹拾贰+叁.5=壹拾伍.5\nyi1 shi2 er4 jia1 san1 dian3 wu3 equal yi1 shi2 wu3 dian3 wu3")}}}},
        {runLunar,
         {QStringLiteral("lunar"), QStringLiteral("lunar YYYY-MM-DD [HOUR]"),
          QStringLiteral("Converts a solar date, at HOUR (0 to 23, 0 when left out), to its lunar date through the "
                         "calendar control, and prints the lunar date, `leap` for a leap month or `-`, the week day, "
                         "the stem-and-branch pairs of year, month, day and hour, and the zodiac animal.\n\n"
                         "A date the control refuses prints nothing on standard output and the control's messages "
                         "on standard error, exit 1. The control is created through the class registry (see "
                         "`regcomp`(1)); exit 2 when it cannot be."),
          {},
          {Example{QStringLiteral("nbx3 lunar 2001-05-23"), QStringLiteral("2001-04-01 leap 三 辛巳 癸巳 丙戌 戊子 蛇")}}}},
        {runSolar,
         {QStringLiteral("solar"), QStringLiteral("solar YYYY-MM-DD [HOUR] [--leap]"),
          QStringLiteral("Converts a lunar date to its solar date and prints it with the week day, the "
                         "stem-and-branch pairs and the animal; refused dates as for `lunar`."),
          {Item{QStringLiteral("--leap"), QStringLiteral("The month is the leap month of its year.")}},
          {Example{QStringLiteral("nbx3 solar 2001-04-01 --leap"), QStringLiteral("2001-05-23 三 辛巳 癸巳 丙戌 戊子 蛇")}}}},
        {runSolve,
         {QStringLiteral("solve"), QStringLiteral("solve [--two] A,B,C,D ..."),
          QStringLiteral("Solves linear equations as the tools window's equation tab does: each argument is one "
                         "equation, the coefficients of x, y and z and the right-hand side, typed into the tab's four "
                         "boxes and added; then 计算 is pressed. Prints the equations as entered, then the `X =`, "
                         "`Y =` and `Z =` lines. Exit 1 with the message on standard error when the tab shows one."),
          {Item{QStringLiteral("--two"), QStringLiteral("A system in two unknowns; the third field is ignored.")}},
          {Example{QStringLiteral("nbx3 solve 1,2,-3,3 3,-2,1,0 2,1,1,8"),
                   QStringLiteral("x+2y-3z =3\n3x-2y+z =0\n2x+y+z =8\nX = 1.5769\nY = 3.1923\nZ = 1.6538")}}}},
        {runFinance,
         {QStringLiteral("finance"), QStringLiteral("finance ROUTINE [ANSWER]..."),
          QStringLiteral("Runs one of the financial calculator's routines (Saving, LoanInterests, CaptalGainRate, "
                         "LoanPeriod, SYD1, SLN1, Pv1, Ppmt1, pmt1, Npv1) as the tools window runs it. The answers go "
                         "in order to its input boxes (numbers with a `.` point, or empty) and to its yes/no "
                         "questions (`yes` or `no`, in any letter case); a missing answer cancels an input box and "
                         "answers No to a question. Every message box is printed, the questions included, each "
                         "followed by a line `--`.\n\n"
                         "Exit 1 with a message on standard error when an answer is not yes or no, or not a "
                         "number, when the routine refuses the answers or asks for one again, and when answers are "
                         "left over; 2 for an unknown routine."),
          {},
          {Example{QStringLiteral("nbx3 finance pmt1 10000 6 12 yes"),
                   QStringLiteral("月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--")}}},
         financeUsageNotes,
         routines},
        {runConvert,
         {QStringLiteral("convert"), QStringLiteral("convert CATEGORY VALUE UNIT"),
          QStringLiteral("Types VALUE into the box of UNIT in the unit converter's CATEGORY and prints every unit of "
                         "the category as `index<TAB>name<TAB>text`, the typed one as typed. CATEGORY and UNIT are "
                         "captions and names as the converter shows them, or their positions from 0. Exit 2 for an "
                         "unknown category or unit."),
          {},
          {Example{QStringLiteral("nbx3 convert 温度 100 0"), QStringLiteral("0\t摄氏度\t100\n1\t华氏度\t212\n2\t凯尔文温度\t373.15")}}},
         nullptr,
         categories},
        {runSync,
         {QStringLiteral("sync"), QStringLiteral("sync [--dry-run] [--timeout SECONDS]"),
          QStringLiteral("Asks the time server once, as the clock window's 校准 does, and sets the clock through "
                         "systemd-timedated (which may ask for a password). Prints the UTC time of a valid reply "
                         "as `YYYY-MM-DD HH:MM:SS` once the clock is set, exit 0; otherwise the status on standard "
                         "error, exit 1."),
          {Item{QStringLiteral("--dry-run"), QStringLiteral("Reads and checks the reply; the clock is not touched.")},
           Item{QStringLiteral("--timeout SECONDS"), QStringLiteral("How long to wait for the reply (50).")}},
          {Example{QStringLiteral("nbx3 sync --dry-run"), QStringLiteral("2027-01-02 08:23:32")}}}},
    };
    return table;
}

// One subcommand's usage, ending in a line end. For convert it is the single line "usage: nbx3
// convert CATEGORY VALUE UNIT"; for finance a second line with the routine names follows.
QString usageOf(const SubcommandEntry& e)
{
    QString usage = QStringLiteral("usage: nbx3 ") + e.page.synopsis + u'\n';
    if (e.notes)
        usage += e.notes();
    return usage;
}

// The synopsis lines come from the table, but the notes are left out: finance takes one line here,
// and its routine names show in its own usage instead.
QString programUsage()
{
    QString usage = QStringLiteral("usage: nbx3 SUBCOMMAND ...\n");
    for (const SubcommandEntry& e : subcommandTable())
        usage += QStringLiteral("  nbx3 ") + e.page.synopsis + u'\n';
    // These forms belong to no table entry, so they are written by hand; programPage and
    // bashCompletion also name --help and --version themselves and must be kept in step.
    return usage + QStringLiteral("  nbx3 SUBCOMMAND --help\n  nbx3 --help | --version\n");
}

// Gathers the manual page as data: the texts about the whole program are written here, those about
// the subcommands come from the table. Notes and choices are not carried over, so what the page
// should say of them has to stand in the entry's description, as finance's routine names do.
ProgramPage::Page programPage()
{
    QStringList synopsis{QStringLiteral("SUBCOMMAND [OPTION]... [ARGUMENT]..."), QStringLiteral("SUBCOMMAND --help"),
                         QStringLiteral("--help | --version")};
    std::vector<ProgramPage::Command> commands;
    for (const SubcommandEntry& e : subcommandTable())
        commands.push_back(e.page);
    // Designated initializers must follow the order in which Page declares its members, so a new
    // one goes in at its declared place. NBX3_VERSION has to be a string literal for
    // QStringLiteral to take it. The term "-h, --help" would give optionForm the name "-h,"; that
    // does not matter here, because the completion parses the options of the table entries and not
    // these.
    return {
        .program = QStringLiteral("nbx3"),
        .summary = QStringLiteral("the numbrix3 calculator's engines for scripts"),
        .version = QStringLiteral(NBX3_VERSION),
        .synopsis = synopsis,
        .description = QStringLiteral(
            "`nbx3` runs the engines of the numbrix3 calculator without a window: the evaluator, the tape, "
            "amounts in words, the reader, the calendar control, the equation solver, the financial "
            "routines, the unit converter and the time synchronisation. Message boxes that the windows "
            "would show are printed on standard error as `nbx3: MESSAGE`.\n\n"
            "Input and output are UTF-8 whatever the locale (a byte-order mark at the start of the input is "
            "skipped), and numbers are read and written in the C form, with `.` as the decimal point and `,` "
            "between thousands, whatever the locale.\n\n"
            "Only the options a subcommand lists are options: any other argument is positional even when "
            "it begins with `-` (`nbx3 eval -2^2` prints 4), except one of the form `--name`, which is an "
            "unknown option; `--` ends the options."),
        .options = {
            Item{QStringLiteral("-h, --help"),
                 QStringLiteral("Prints the usage on standard output and exits 0; after a subcommand, that "
                                "subcommand's usage.")},
            Item{QStringLiteral("--version"), QStringLiteral("Prints the version and exits 0.")},
        },
        .commands = commands,
        .exitStatus = {
            Item{QStringLiteral("0"), QStringLiteral("Success.")},
            Item{QStringLiteral("1"),
                 QStringLiteral("An input, answer or date was refused, a computation failed, or the input could not "
                                "be read or the output written; the message says which.")},
            Item{QStringLiteral("2"),
                 QStringLiteral("Misuse: an unknown subcommand or option, or arguments the subcommand cannot take; "
                                "the usage is printed on standard error.")},
        },
        .environment = {
            Item{QStringLiteral("NUMBRIX3_REGISTRY"),
                 QStringLiteral("The class registry through which `lunar` and `solar` create the calendar control, "
                                "instead of the user's and the installed one.")},
            Item{QStringLiteral("NUMBRIX3_TIME_SERVER, NUMBRIX3_TIME_PORT"),
                 QStringLiteral("The time server `sync` asks (%1 when unset), and its port (%2 when unset).")
                     .arg(TimeServer::defaultHost())
                     .arg(TimeServer::kDefaultPort)},
            Item{QStringLiteral("LC_ALL, LANG"), QStringLiteral("Change nothing nbx3 reads or prints.")},
        },
        .files = {},
        .examples = {},
        .seeAlso = {QStringLiteral("numbrix3(1)"), QStringLiteral("regcomp(1)")},
    };
}

namespace {

// A word list for compgen, each word quoted for the shell.
QString words(const QStringList& list)
{
    // Single quotes keep the shell from expanding anything in a word. A quote inside one closes
    // the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. An empty list
    // gives an empty text, so "reply=(%3)" becomes the empty array "reply=()".
    QStringList quoted;
    for (const QString& w : list)
        quoted << QStringLiteral("'") + QString(w).replace(u'\'', QStringLiteral("'\\''")) + QStringLiteral("'");
    return quoted.join(u' ');
}

} // namespace

// Writes the script in one pass over the table. The lists are fixed at that moment, so a changed
// option, routine or category reaches the shell only with a newly written script.
QString bashCompletion()
{
    QStringList names;
    // These gather branches of the script's case statements: values has one for each option that
    // takes a value, options one for each subcommand, choices one for each subcommand whose first
    // argument has a known set of words.
    QString options, values, choices;
    for (const SubcommandEntry& e : subcommandTable()) {
        const QString& name = e.page.name;
        names << name;
        QStringList optionNames;
        QStringList valueCases;
        for (const Item& option : e.page.options) {
            const OptionForm form = optionForm(option.term);
            optionNames << form.name;
            // The label pairs subcommand and option, quoted because of the space between them:
            // "'tape --places') reply=('0' '2' '4' '8') ;;". A free value gets a branch too, with
            // an empty reply, so a value beginning with "-" after "sync --timeout" is not
            // completed to an option name.
            if (form.takesValue)
                values += QStringLiteral("        '%1 %2') reply=(%3) ;;\n").arg(name, form.name, words(form.values));
        }
        // No entry lists --help among its options, so it is added here and each subcommand has a
        // branch; solar's is "solar) options=('--leap' '--help') ;;".
        options += QStringLiteral("                %1) options=(%2) ;;\n").arg(name, words(optionNames << QStringLiteral("--help")));
        if (e.choices)
            choices += QStringLiteral("                    %1) choices=(%2) ;;\n").arg(name, words(e.choices()));
    }
    // The order of the script's tests decides what is offered. The first word completes to a
    // subcommand; after that an option waiting for its value wins, then a word beginning with "-"
    // completes to options, and the choices are left for the second word. IFS becomes a line end
    // before the reply is joined, so compgen splits it at the same character and a word with
    // spaces stays whole. The four texts go in by one arg() call, which does not look for markers
    // inside them, as chained calls would.
    return QStringLiteral(
               "# bash completion for nbx3, written by nbx3 from its usage table.\n"
               "_nbx3()\n"
               "{\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} command=${COMP_WORDS[1]}\n"
               "    local -a reply=() options=() choices=()\n"
               "    COMPREPLY=()\n"
               "    if ((COMP_CWORD == 1)); then\n"
               "        reply=(%1 --help --version)\n"
               "    else\n"
               "        case \"$command $prev\" in\n"
               "%2"
               "        *)\n"
               "            case $command in\n"
               "%3"
               "            esac\n"
               "            if [[ $cur == -* ]]; then\n"
               "                reply=(\"${options[@]}\")\n"
               "            elif ((COMP_CWORD == 2)); then\n"
               "                case $command in\n"
               "%4"
               "                esac\n"
               "                reply=(\"${choices[@]}\")\n"
               "            fi ;;\n"
               "        esac\n"
               "    fi\n"
               "    local IFS=$'\\n'\n"
               "    COMPREPLY=($(compgen -W \"${reply[*]}\" -- \"$cur\"))\n"
               "}\n"
               "complete -F _nbx3 nbx3\n")
        .arg(words(names), values, options, choices);
}
