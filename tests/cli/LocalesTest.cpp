// What nbx3 prints does not depend on the locale: every subcommand prints under zh_CN and
// de_DE (decimal comma, "." grouping) exactly what it prints under C.
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

struct Command {
    std::vector<const char*> args;
    // Standard input for the run. It is passed on as a std::string, so a row that reads nothing
    // holds "" and not a null pointer.
    const char* input;
};

class Nbx3InEveryLocale : public testing::TestWithParam<Command> {};

TEST_P(Nbx3InEveryLocale, PrintsWhatItPrintsUnderC)
{
    const Command& c = GetParam();
    const Nbx3Run inC = runNbx3("C", c.args, c.input);
    // Empty outputs would compare equal, so a command that printed nothing under any locale would
    // pass without showing anything. The assertion ends the case before the other locales are run.
    ASSERT_FALSE(inC.out.empty());
    for (const char* locale : {"zh_CN.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        const Nbx3Run run = runNbx3(locale, c.args, c.input);
        EXPECT_EQ(run.out, inC.out) << locale;
        EXPECT_EQ(run.err, inC.err) << locale;
        EXPECT_EQ(run.exitCode, inC.exitCode) << locale;
    }
}

// The names come from argumentsName, which keeps only letters and digits: the first row is
// 0_eval_12345213 and the 长度 row 15_convert__12345_0. The leading index keeps names distinct when
// rows differ only in dropped characters.
INSTANTIATE_TEST_SUITE_P(EverySubcommand, Nbx3InEveryLocale, testing::Values(
    Command{{"eval", "1234.5*2+1/3"}, ""},
    Command{{"eval", "--const", "R=0.5", "R*10^20"}, ""},
    Command{{"tape"}, "1000+234.5\n0.1\n\n1e20\n1/0\n"},
    Command{{"tape", "--places", "4", "--style", "thousands"}, "1234567.5\n2\n"},
    Command{{"tape", "--style", "scientific"}, "1234.5\n0.001\n"},
    Command{{"tape", "--csv"}, "1000+234.5\n-12\n\n"},
    Command{{"capital", "1234567.89"}, ""},
    Command{{"english", "1234567.891"}, ""},
    Command{{"speak", "1234.5+2=1236.5"}, ""},
    Command{{"solve", "1,2,-3,3", "3,-2,1,0", "2,1,1,8"}, ""},
    Command{{"solve", "--two", "1.5,1,-,3.25", "1,-1,-,1"}, ""},
    Command{{"finance", "Pv1", "8.25", "20", "50000", "1000000", "no"}, ""},
    Command{{"finance", "Saving", "1234.5", "6.5", "120", "yes", "10000"}, ""},
    Command{{"finance", "Ppmt1", "100000", "6", "3", "yes", "yes"}, ""},
    Command{{"finance", "CaptalGainRate", "3", "0.1", "-70000.5", "30000", "30000", "30000"}, ""},
    Command{{"convert", "长度", "1234.5", "0"}, ""},
    Command{{"convert", "温度", "-40.5", "0"}, ""}),
    [](const auto& info) { return argumentsName(info.index, info.param.args); });

} // namespace
