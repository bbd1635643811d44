// nbx3 lunar and nbx3 solar as scripts run them: the control registered with regcomp into a
// temporary registry, nbx3 a child process under LC_ALL=C, its output compared byte for byte.
#include "Nbx3Process.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// GoogleTest counts the Lunar cases, the Solar cases and the TEST_F below as three suites, so the
// static set-up runs once for each of them. Within a suite the child processes share one registry
// and only read what regcomp left there.
class Nbx3Calendar : public ::testing::TestWithParam<CliCase> {
protected:
    static void SetUpTestSuite()
    {
        // This has to come before environment() is called, because registry() builds its path from
        // dir.
        dir = new QTemporaryDir;
        const Nbx3Run reg = runProgram(QStringLiteral(REGCOMP_PATH), "C", {LUNAVEX_LIBRARY}, {}, environment());
        // Shows regcomp's own error text. Without a registration the later conversions would fail
        // with a message about the control instead.
        ASSERT_EQ(reg.exitCode, 0) << reg.err;
    }
    // Destroying the QTemporaryDir removes the directory, and the registry in it.
    static void TearDownTestSuite() { delete dir; }
    static QString registry() { return dir->filePath(QStringLiteral("registry.ini")); }
    static Environment environment() { return {{QStringLiteral("NUMBRIX3_REGISTRY"), registry()}}; }
    static inline QTemporaryDir* dir = nullptr;
};

TEST_P(Nbx3Calendar, PrintsExactlyWhatScriptsRelyOn)
{
    const CliCase& c = GetParam();
    expectPrints(c, runNbx3(c.locale, c.args, c.input, environment()));
}

// The fields are locale, arguments, input, expected output, expected errors and exit code: 0 for a
// result, 1 for a date the control refuses, 2 for a command line nbx3 rejects. Messages add up in
// order, so 2000-13-40 at hour 30 gives four. At hour 23 the day pillar is already the next day's:
// 1999-12-31 shows 戊午, number 54 of the cycle from 0, which is 35 days before 癸巳 (29) of
// 2000-02-05, so it belongs to 2000-01-01, while the weekday 五 stays that of the 31st.
INSTANTIATE_TEST_SUITE_P(Lunar, Nbx3Calendar, ::testing::Values(
    CliCase{"C", {"lunar", "1900-01-31"}, "", "1900-01-01 - 三 庚子 戊寅 甲辰 甲子 鼠\n", "", 0},
    CliCase{"C", {"lunar", "2000-02-05", "0"}, "", "2000-01-01 - 六 庚辰 戊寅 癸巳 壬子 龙\n", "", 0},
    CliCase{"C", {"lunar", "2001-05-23"}, "", "2001-04-01 leap 三 辛巳 癸巳 丙戌 戊子 蛇\n", "", 0},
    CliCase{"C", {"lunar", "1999-12-31", "23"}, "", "1999-11-25 - 五 己卯 丙子 戊午 壬子 兔\n", "", 0},
    CliCase{"C", {"lunar", "2049-12-31"}, "", "2049-12-07 - 五 己巳 丁丑 庚辰 丙子 蛇\n", "", 0},
    // A date the control refuses has no result line, only its messages.
    CliCase{"C", {"lunar", "1999-02-30"}, "", "", "nbx3: 日期超出范围.\n", 1},
    CliCase{"C", {"lunar", "2024-13-01"}, "", "", "nbx3: 月份值非法.\n", 1},
    CliCase{"C", {"lunar", "2000-13-40", "30"}, "", "",
         "nbx3: 月份值非法.\nnbx3: 日期超出范围.\nnbx3: 时辰超出范围.\nnbx3: 日期超出范围.\n", 1},
    CliCase{"C", {"lunar", "2024/02/10"}, "", "", "usage: nbx3 lunar YYYY-MM-DD [HOUR]\n", 2},
    CliCase{"C", {"lunar", "2024-02-10", "--leap"}, "", "", "nbx3: unknown option --leap\nusage: nbx3 lunar YYYY-MM-DD [HOUR]\n", 2},
    CliCase{"C", {"lunar", "40000-01-01"}, "", "", "nbx3: 40000 is out of range\n", 2}));

// The first two rows differ only in --leap and land 30 days apart, 05-23 and 04-23, with 丙戌 and 丙辰
// as day pillars. For month 13 the wording differs from the lunar command's, so the two
// expectations can't be merged.
INSTANTIATE_TEST_SUITE_P(Solar, Nbx3Calendar, ::testing::Values(
    CliCase{"C", {"solar", "2001-04-01", "--leap"}, "", "2001-05-23 三 辛巳 癸巳 丙戌 戊子 蛇\n", "", 0},
    CliCase{"C", {"solar", "2001-04-01"}, "", "2001-04-23 一 辛巳 癸巳 丙辰 戊子 蛇\n", "", 0},
    CliCase{"C", {"solar", "1999-11-25", "23"}, "", "1999-12-31 五 己卯 丙子 戊午 壬子 兔\n", "", 0},
    CliCase{"C", {"solar", "2049-12-29"}, "", "", "nbx3: 年度超出范围.\n", 1},
    CliCase{"C", {"solar", "2024-13-01"}, "", "", "nbx3: 月份值超出范围.\n", 1},
    CliCase{"C", {"solar", "2001-05-01", "--leap"}, "", "", "nbx3: 阴历本月不是该年中的闰月.\n", 1},
    CliCase{"C", {"solar", "2024-01-01", "x"}, "", "", "usage: nbx3 solar YYYY-MM-DD [HOUR] [--leap]\n", 2}));

// What the conversions print does not depend on the locale.
TEST_F(Nbx3Calendar, PrintsUnderEveryLocaleWhatItPrintsUnderC)
{
    // A leap-month result, a solar result and a refusal, so that both output streams and both exit
    // codes 0 and 1 are compared. The element type is spelled out because nested braces alone give
    // the loop nothing to deduce.
    for (const std::vector<const char*>& args : {std::vector<const char*>{"lunar", "2001-05-23", "13"},
                                                 std::vector<const char*>{"solar", "2001-04-01", "--leap"},
                                                 std::vector<const char*>{"lunar", "2024-13-01"}}) {
        const Nbx3Run inC = runNbx3("C", args, {}, environment());
        for (const char* locale : {"zh_CN.UTF-8", "de_DE.UTF-8"}) {
            const Nbx3Run run = runNbx3(locale, args, {}, environment());
            EXPECT_EQ(run.out, inC.out) << locale << ' ' << args[0];
            EXPECT_EQ(run.err, inC.err) << locale << ' ' << args[0];
            EXPECT_EQ(run.exitCode, inC.exitCode) << locale << ' ' << args[0];
        }
    }
}

// A plain TEST, so the fixture's registration does not run and the registry file is named but
// never created.
TEST(Nbx3CalendarUnregistered, SaysTheControlCannotBeCreated)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    const Nbx3Run r = runNbx3("C", {"lunar", "2024-02-10"}, {}, {{QStringLiteral("NUMBRIX3_REGISTRY"), registry}});
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "nbx3: cannot create the calendar control: the class registry " + registry.toStdString()
                         + " does not exist\n");
    EXPECT_EQ(r.exitCode, 2);
}

// What the dynamic loader initialised for a converting nbx3 that also shows a message: the
// control, but neither a widget library nor the control's windows module.
TEST(Nbx3CalendarLoading, LoadsTheControlButNoWidgetOrGuiLibrary)
{
    QTemporaryDir dir;
    const QString registry = dir.filePath(QStringLiteral("registry.ini"));
    const Environment environment{{QStringLiteral("NUMBRIX3_REGISTRY"), registry}};
    // Being outside the fixture, this test registers the control itself, and does so before
    // LD_DEBUG is set, which keeps regcomp's loading out of the picture.
    ASSERT_EQ(runProgram(QStringLiteral(REGCOMP_PATH), "C", {LUNAVEX_LIBRARY}, {}, environment).exitCode, 0);
    Environment debugging = environment;
    // Makes the glibc loader write its trace to standard error, among nbx3's messages. That is why
    // the message is searched for below instead of compared whole.
    debugging[QStringLiteral("LD_DEBUG")] = QStringLiteral("libs");
    const Nbx3Run r = runNbx3("C", {"lunar", "2024-13-10"}, {}, debugging);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("nbx3: 月份值非法."), std::string::npos) << r.err;

    QStringList initialised;
    static const QRegularExpression initLine(QStringLiteral("calling init: (\\S+)"));
    for (auto it = initLine.globalMatch(QString::fromStdString(r.err)); it.hasNext();)
        initialised << it.next().captured(1).section(QLatin1Char('/'), -1);
    // Proves that the trace was parsed. With an empty list the loop below would pass without
    // checking anything.
    EXPECT_TRUE(initialised.contains(QStringLiteral("liblunavex.so"))) << initialised.join(QLatin1Char(' ')).toStdString();
    // Compared by prefix, since a library's file name may carry a version, as in libQt6Gui.so.6.
    for (const QString& library : initialised)
        for (const char* forbidden : {"libQt6Widgets.so", "libQt6Gui.so", "liblunavex_ui.so"})
            EXPECT_FALSE(library.startsWith(QLatin1String(forbidden))) << library.toStdString();
}

} // namespace
