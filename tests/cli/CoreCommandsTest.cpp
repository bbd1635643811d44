#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

struct CoreCase {
    const char* locale;
    std::vector<const char*> args;
    const char* input; // stdin
    const char* out;
    const char* err;
    int exitCode;
};

void PrintTo(const CoreCase& c, std::ostream* os)
{
    *os << "LC_ALL=" << c.locale;
    for (const char* a : c.args)
        *os << " '" << a << "'";
}

class Nbx3Core : public testing::TestWithParam<CoreCase> {};

TEST_P(Nbx3Core, PrintsExactlyWhatScriptsRelyOn)
{
    const CoreCase& c = GetParam();
    const Nbx3Run run = runNbx3(c.locale, c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Eval, Nbx3Core, testing::Values(
    CoreCase{"C", {"eval", "12*3+4/5"}, "", "36.8\n", "", 0},
    CoreCase{"C", {"eval", "-2^2"}, "", "4\n", "", 0},          // positional although it begins with "-"
    CoreCase{"C", {"eval", "--", "--radians"}, "", "", "算式错误。\n", 1},
    CoreCase{"C", {"eval", "--", "radians"}, "", "", "常量名 radians 不存在！\n", 1},
    CoreCase{"C", {"eval", "10^15"}, "", "1E+15\n", "", 0},
    CoreCase{"C", {"eval", "1/100000"}, "", "1E-05\n", "", 0},
    CoreCase{"C", {"eval", "1/3"}, "", "0.333333333333333\n", "", 0},
    CoreCase{"C", {"eval", "123456789012"}, "", "123456789012\n", "", 0},
    CoreCase{"C", {"eval", "1/0"}, "", "", "分母为零!\n", 1},
    CoreCase{"C", {"eval", "(2+3"}, "", "", "')' Expected\n", 1},
    CoreCase{"C", {"eval", "sin(30)"}, "", "0.5\n", "", 0},
    CoreCase{"C", {"eval", "--radians", "sin(30)"}, "", "-0.988031624092862\n", "", 0},
    CoreCase{"C", {"eval", "--const", "A=13.8", "--const", "b_1=2", "a*B_1"}, "", "27.6\n", "", 0},
    CoreCase{"C", {"eval", "--const", "pi=3", "1"}, "", "", "常量已存在！\n", 2},
    CoreCase{"C", {"eval", "--const", "sin=3", "1"}, "", "", "该名称是保留字。\n", 2},
    CoreCase{"de_DE.UTF-8", {"eval", "1.5*2"}, "", "3\n", "", 0},
    CoreCase{"C", {"eval"}, "", "", "usage: nbx3 eval [--radians] [--const NAME=VALUE]... EXPRESSION\n", 2}));

INSTANTIATE_TEST_SUITE_P(Tape, Nbx3Core, testing::Values(
    CoreCase{"C", {"tape"}, "1000+234.5\n10\n\n5\n\n\n",
             "1000+234.5\t1,234.50\n10\t10.00\n\tSt1=1244.5\n5\t5.00\n\tSt2=5\n\tSt3=0\n∑\t1249.50\n", "", 0},
    CoreCase{"C", {"tape"}, "", "∑\t0\n", "", 0},
    CoreCase{"C", {"tape"}, "\n", "∑\t0\n", "", 0}, // a subtotal of an empty tape adds nothing
    CoreCase{"C", {"tape"}, "2\n1+\n3\n", "2\t2.00\n3\t3.00\n∑\t5.00\n", "算式错误。\n", 1},
    CoreCase{"C", {"tape", "--places", "4", "--style", "thousands"}, "1234567.5\n", "1234567.5\t1,234,567.5000\n∑\t1,234,567.5000\n",
             "", 0},
    CoreCase{"C", {"tape", "--style", "scientific"}, "0.1\n0.2\n", "0.1\t0.10\n0.2\t0.20\n∑\t0.3\n", "", 0},
    CoreCase{"C", {"tape", "--places", "0"}, "2.5\n", "2.5\t3\n∑\t3\n", "", 0},
    CoreCase{"C", {"tape", "--places", "3"}, "", "",
             "usage: nbx3 tape [--places 0|2|4|8] [--style general|scientific|thousands] < expressions\n", 2}));

// Answers go to input boxes and questions in turn; a missing one cancels or says No.
INSTANTIATE_TEST_SUITE_P(Finance, Nbx3Core, testing::Values(
    CoreCase{"C", {"finance", "pmt1", "10000", "6", "12", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--\n", "", 0},
    CoreCase{"C", {"finance", "Pv1", "8.25", "20", "50000", "1000000", "no"}, "",
             "您是在月底付款吗?\n--\n养老金的现值 =  316,811.96.\n--\n", "", 0},
    CoreCase{"C", {"finance", "Ppmt1", "1000", "12", "3", "yes", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额为： 340.02.\n\n是否要本金同利息的明细报告？ \n--\n"
             "月份  偿还金额   本金   利息\n\n1\t340.02\t330.02\t10.00\n\n2\t340.02\t333.32\t6.70\n\n"
             "3\t340.02\t336.66\t3.36\n\n\n--\n", "", 0},
    CoreCase{"C", {"finance", "LoanPeriod", "10000", "6", "860.67"}, "", "月底付款吗?\n--\n需 12 个月还清贷款.\n--\n", "", 0},
    CoreCase{"C", {"finance", "CaptalGainRate", "1"}, "", "数据有误.(最低2年,最高20年。)\n--\n", "", 0},
    CoreCase{"C", {"finance", "pmt1", "10000"}, "", "", "", 0},
    CoreCase{"C", {"finance", "Loan"}, "", "",
             "unknown routine: Loan\nusage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", 2},
    CoreCase{"C", {"finance"}, "", "",
             "usage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", 2}));

} // namespace
