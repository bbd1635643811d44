// The manual pages and nbx3's completion the build writes: every subcommand and option of
// nbx3's usage is in both, each option is one its subcommand takes, each example prints what
// the page says, and man finds nothing to warn about.
#include "Nbx3Process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

QString pagePath(const char* program) { return QStringLiteral(MAN_DIR "/%1.1.gz").arg(QLatin1String(program)); }

struct Tool {
    QString out, err;
    int exitCode = -1;
};

Tool runTool(const QString& program, const QStringList& args, const QByteArray& input = {},
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    p.write(input);
    // Ends the child's standard input before waiting. A program that reads to the end of its input
    // would otherwise wait until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(kChildTimeLimitMs))
        p.kill();
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()),
            p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1};
}

QString roffOf(const char* program) { return runTool(QStringLiteral("gzip"), {QStringLiteral("-dc"), pagePath(program)}).out; }

// Roff's escapes back to the text they stand for.
QString plain(QString roff)
{
    roff.remove(QStringLiteral("\\fB")).remove(QStringLiteral("\\fR")).remove(QStringLiteral("\\&"));
    // \e is turned into a backslash last. Done first, the text \e- would become \- and then lose
    // its backslash as if it were an escaped hyphen.
    return roff.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
}

// Each subcommand's section of nbx3's page: its options and its examples (command, output).
struct Section {
    QStringList options;
    std::vector<std::pair<QString, QString>> examples;
};

// Walks the page's roff source line by line. current points at the subcommand whose heading came
// last and is null before the first one and after any .SH, so .TP and .nf entries there are
// ignored.
std::map<QString, Section> sectionsOfNbx3()
{
    std::map<QString, Section> sections;
    // Pointers into a std::map stay valid as entries are added, so inserting a later section does
    // not disturb the earlier ones.
    Section* current = nullptr;
    const QStringList lines = roffOf("nbx3").split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A heading such as ".SS nbx3 tape [\-\-csv]" has its first 9 characters cut and its first
        // word kept, giving tape. Under it, a .TP takes its option from the next line:
        // "\fB\-\-places\fR N" becomes --places.
        if (line.startsWith(QLatin1String(".SH")))
            current = nullptr;
        else if (line.startsWith(QLatin1String(".SS nbx3 ")))
            current = &sections[plain(line.mid(9)).section(u' ', 0, 0)];
        else if (current && line == QLatin1String(".TP"))
            current->options << plain(lines[i + 1]).section(u' ', 0, 0);
        else if (current && line == QLatin1String(".nf")) {
            // An example whose .nf is line i has its command at i+1, behind a two-character
            // prefix, and its output from i+2 up to .fi. The page must close each .nf with .fi,
            // which alone ends the loop.
            QStringList output;
            qsizetype j = i + 2;
            for (; lines[j] != QLatin1String(".fi"); ++j)
                output << plain(lines[j]);
            current->examples.push_back({plain(lines[i + 1]).mid(2), output.join(u'\n')});
            i = j;
        }
    }
    return sections;
}

// The subcommands as `nbx3 --help` lists them.
QStringList subcommandsInUsage()
{
    QStringList names;
    const Nbx3Run help = runNbx3("C", {"--help"});
    // A usage line such as "  nbx3 solve [--two] A,B,C,D ..." loses its 7 leading characters and
    // gives solve. The order of the usage is kept, and the completion test compares it.
    for (const QString& line : QString::fromStdString(help.out).split(u'\n'))
        if (line.startsWith(QLatin1String("  nbx3 ")) && !line.contains(QLatin1String("--help")))
            names << line.mid(7).section(u' ', 0, 0);
    return names;
}

TEST(ManPages, EverySubcommandAndOptionOfTheUsageIsInTheManualPage)
{
    const QStringList names = subcommandsInUsage();
    // A new subcommand needs this count raised. It also stops an empty list, with which the loop
    // below would check nothing.
    ASSERT_EQ(names.size(), 11);
    const std::map<QString, Section> sections = sectionsOfNbx3();
    EXPECT_EQ(sections.size(), size_t(names.size()));
    for (const QString& name : names) {
        ASSERT_TRUE(sections.count(name)) << name.toStdString();
        const std::string usage = runNbx3("C", {name.toUtf8().constData(), "--help"}).out;
        static const QRegularExpression option(QStringLiteral("--[a-z-]+"));
        QStringList inUsage;
        for (auto it = option.globalMatch(QString::fromStdString(usage)); it.hasNext();)
            inUsage << it.next().captured();
        // Only the first mention of an option counts. The lists are then compared in order, so the
        // page must give each option once, in the order of the usage.
        inUsage.removeDuplicates();
        EXPECT_EQ(sections.at(name).options, inUsage) << name.toStdString();
        EXPECT_FALSE(sections.at(name).examples.empty()) << name.toStdString();
    }
}

// An option the page lists is one the subcommand takes: never "unknown option".
TEST(ManPages, EveryOptionOnThePageIsTakenByItsSubcommand)
{
    for (const auto& [name, section] : sectionsOfNbx3())
        for (const QString& option : section.options) {
            const QByteArray n = name.toUtf8(), o = option.toUtf8();
            // sync --dry-run asks a closed port on loopback, never a real time server.
            const Nbx3Run run = runNbx3("C", {n.constData(), o.constData()}, {},
                                        {{QStringLiteral("NUMBRIX3_TIME_SERVER"), QStringLiteral("127.0.0.1")},
                                         {QStringLiteral("NUMBRIX3_TIME_PORT"), QStringLiteral("1")}});
            // The option is given without a value or operands, so the run may well fail. Only this
            // one message counts, not the exit code.
            EXPECT_EQ(run.err.find("unknown option"), std::string::npos) << run.err;
        }
}

TEST(ManPages, EveryExampleOfNbx3PrintsWhatThePageSays)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The examples call nbx3 by its bare name; putting the built program's folder first makes the
    // shell find it before an installed one.
    env.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(NBX3_PATH)).absolutePath() + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("NUMBRIX3_REGISTRY"), dir.filePath(QStringLiteral("registry.ini")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ASSERT_EQ(runTool(QStringLiteral(REGCOMP_PATH), {QStringLiteral(LUNAVEX_LIBRARY)}, {}, env).exitCode, 0);
    int run = 0;
    for (const auto& [name, section] : sectionsOfNbx3())
        for (const auto& [command, output] : section.examples) {
            if (name == QLatin1String("sync"))
                continue; // it needs a time server
            const Tool t = runTool(QStringLiteral("sh"), {QStringLiteral("-c"), command}, {}, env);
            // The output lines were joined without a final newline, which is added back: lines a
            // and b are expected as "a\nb\n".
            EXPECT_EQ(t.out.toStdString(), (output + u'\n').toStdString()) << command.toStdString();
            EXPECT_EQ(t.exitCode, 0) << command.toStdString() << t.err.toStdString();
            ++run;
        }
    // Eleven subcommands less sync, with at least one example each, make ten. Without this, a page
    // parsed to nothing would pass.
    EXPECT_GE(run, 10);
}

TEST(ManPages, ManFindsNothingToWarnAboutAndLexgrogReadsTheirNames)
{
    if (QStandardPaths::findExecutable(QStringLiteral("man")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("lexgrog")).isEmpty())
        GTEST_SKIP() << "man-db is not installed";
    for (const char* program : {"numbrix3", "nbx3", "regcomp"}) {
        // As lintian checks a page.
        const Tool man = runTool(QStringLiteral("man"), {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                                          QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), pagePath(program)});
        EXPECT_EQ(man.exitCode, 0) << program;
        EXPECT_EQ(man.err.toStdString(), "") << program;
        EXPECT_FALSE(man.out.isEmpty()) << program;
        const Tool names = runTool(QStringLiteral("lexgrog"), {pagePath(program)});
        EXPECT_TRUE(names.out.contains(QStringLiteral(": \"%1 - ").arg(QLatin1String(program)))) << names.out.toStdString();
    }
}

// What bash offers after the words typed so far (the last one being completed).
QStringList completions(const QStringList& words)
{
    // Single quotes keep the empty last word as an array element: nbx3 and an empty word give
    // COMP_WORDS=('nbx3' '') and COMP_CWORD=1. The words themselves must hold no single quote.
    QStringList quoted;
    for (const QString& w : words)
        quoted << u'\'' + w + u'\'';
    const QString script = QStringLiteral("source '" COMPLETION_FILE "'; COMP_WORDS=(%1); COMP_CWORD=%2; _nbx3; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\"")
                               .arg(quoted.join(u' '))
                               .arg(words.size() - 1);
    // With nothing to offer, printf still writes one empty line; skipping empty parts turns that
    // into an empty list.
    return runTool(QStringLiteral("bash"), {QStringLiteral("--norc"), QStringLiteral("-c"), script}).out.split(u'\n', Qt::SkipEmptyParts);
}

TEST(Completion, OffersEverySubcommandItsOptionsAndTheirValues)
{
    const QStringList names = subcommandsInUsage();
    EXPECT_EQ(completions({QStringLiteral("nbx3"), QString()}), (names + QStringList{QStringLiteral("--help"), QStringLiteral("--version")}));
    for (const auto& [name, section] : sectionsOfNbx3())
        EXPECT_EQ(completions({QStringLiteral("nbx3"), name, QStringLiteral("--")}), (section.options + QStringList{QStringLiteral("--help")}))
            << name.toStdString();
    EXPECT_EQ(completions({QStringLiteral("nbx3"), QStringLiteral("tape"), QStringLiteral("--style"), QString()}),
              (QStringList{QStringLiteral("general"), QStringLiteral("scientific"), QStringLiteral("thousands")}));
    EXPECT_EQ(completions({QStringLiteral("nbx3"), QStringLiteral("tape"), QStringLiteral("--places"), QString()}),
              (QStringList{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")}));
    // The routines as `nbx3 finance --help` lists them.
    const QString routines = QString::fromStdString(runNbx3("C", {"finance", "--help"}).out).section(QStringLiteral("routines: "), 1).trimmed();
    // Everything after "routines: " is split at single spaces, so the help must end with that list
    // on one line.
    EXPECT_EQ(completions({QStringLiteral("nbx3"), QStringLiteral("finance"), QString()}), routines.split(u' '));
    EXPECT_EQ(completions({QStringLiteral("nbx3"), QStringLiteral("convert"), QStringLiteral("温")}), (QStringList{QStringLiteral("温度")}));
}

} // namespace
