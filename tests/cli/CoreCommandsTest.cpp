/*
 * Runs the eval, tape and finance subcommands as tables of cases and compares both output streams
 * and the exit status exactly. Each case gives the locale, the arguments, the text for standard
 * input and the three expected results. Status 1 stands for input that was understood as a command
 * but could not be worked out, status 2 for a command line that is wrong in itself. Results and
 * error messages stay on separate streams, so a tape with one bad line still delivers its other
 * rows. The cases in German and Chinese locales hold the number format fixed.
 */
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

// The tape row of 10^308: its exact digits, grouped.
#define TEN_TO_308 "100,000,000,000,000,001,097,906,362,944,045,541,740,492,309,677,311,846,336,810,682,903,157," \
    "585,404,911,491,537,163,328,978,494,688,899,061,249,669,721,172,515,611,590,283,743,140,088,328,307,009,198," \
    "146,046,031,271,664,502,933,027,185,697,489,699,588,559,043,338,384,466,165,001,178,426,897,626,212,945,177," \
    "628,091,195,786,707,458,122,783,970,171,784,415,105,291,802,893,207,873,272,974,885,715,430,223,118,336.00"

// Angles are in degrees unless --radians is given, so sin(30) is 0.5 or about -0.988. Constant
// names ignore case: A=13.8 and b_1=2 make a*B_1 27.6. A fault in the expression ends with status
// 1, a bad --const with 2, and nan, inf and the overflowing 1e999 are refused as values. After
// "--" even "--radians" is read as an expression. Results have at most 15 digits, and 10^15
// already needs an exponent while 123456789012 does not.
INSTANTIATE_TEST_SUITE_P(Eval, Nbx3Prints, testing::Values(
    CliCase{"C", {"eval", "12*3+4/5"}, "", "36.8\n", "", 0},
    CliCase{"C", {"eval", "-2^2"}, "", "4\n", "", 0},          // positional although it begins with "-"
    CliCase{"C", {"eval", "--", "--radians"}, "", "", "nbx3: 算式错误。\n", 1},
    CliCase{"C", {"eval", "--", "radians"}, "", "", "nbx3: 常量名 radians 不存在！\n", 1},
    CliCase{"C", {"eval", "10^15"}, "", "1E+15\n", "", 0},
    CliCase{"C", {"eval", "1/100000"}, "", "1E-05\n", "", 0},
    CliCase{"C", {"eval", "1/3"}, "", "0.333333333333333\n", "", 0},
    CliCase{"C", {"eval", "123456789012"}, "", "123456789012\n", "", 0},
    CliCase{"C", {"eval", "1/0"}, "", "", "nbx3: 分母为零!\n", 1},
    CliCase{"C", {"eval", "(2+3"}, "", "", "nbx3: ')' Expected\n", 1},
    CliCase{"C", {"eval", "sin(30)"}, "", "0.5\n", "", 0},
    CliCase{"C", {"eval", "--radians", "sin(30)"}, "", "-0.988031624092862\n", "", 0},
    CliCase{"C", {"eval", "--const", "A=13.8", "--const", "b_1=2", "a*B_1"}, "", "27.6\n", "", 0},
    CliCase{"C", {"eval", "--const", "pi=3", "1"}, "", "", "nbx3: 常量已存在！\n", 2},
    CliCase{"C", {"eval", "--const", "sin=3", "1"}, "", "", "nbx3: 该名称是保留字。\n", 2},
    CliCase{"C", {"eval", "--const", "X=nan", "X"}, "", "", "nbx3: --const needs NAME=VALUE with a number: X=nan\n", 2},
    CliCase{"C", {"eval", "--const", "X=-inf", "X"}, "", "", "nbx3: --const needs NAME=VALUE with a number: X=-inf\n", 2},
    CliCase{"C", {"eval", "--const", "X=1e999", "X"}, "", "", "nbx3: --const needs NAME=VALUE with a number: X=1e999\n", 2},
    CliCase{"de_DE.UTF-8", {"eval", "1.5*2"}, "", "3\n", "", 0},
    CliCase{"C", {"eval"}, "", "", "usage: nbx3 eval [--radians] [--const NAME=VALUE]... EXPRESSION\n", 2}));

INSTANTIATE_TEST_SUITE_P(Tape, Nbx3Prints, testing::Values(
    CliCase{"C", {"tape"}, "1000+234.5\n10\n\n5\n\n\n",
             "1000+234.5\t1,234.50\n10\t10.00\n\tSt1=1244.5\n5\t5.00\n\tSt2=5\n\tSt3=0\n∑\t1249.50\n", "", 0},
    CliCase{"C", {"tape"}, "", "∑\t0\n", "", 0},
    CliCase{"C", {"tape"}, "\n", "∑\t0\n", "", 0}, // a subtotal of an empty tape adds nothing
    // An error names its line; the rows around it stay.
    CliCase{"C", {"tape"}, "1\n2\n1/0\n4\n", "1\t1.00\n2\t2.00\n4\t4.00\n∑\t7.00\n", "nbx3: line 3: 分母为零!\n", 1},
    // Numbers in the C form whatever the locale.
    CliCase{"de_DE.UTF-8", {"tape"}, "1000+234.5\n\n", "1000+234.5\t1,234.50\n\tSt1=1234.5\n∑\t1234.50\n", "", 0},
    CliCase{"zh_CN.UTF-8", {"tape", "--style", "thousands"}, "1234567.5\n", "1234567.5\t1,234,567.50\n∑\t1,234,567.50\n", "", 0},
    CliCase{"C", {"tape"}, "2\n1+\n3\n", "2\t2.00\n3\t3.00\n∑\t5.00\n", "nbx3: line 2: 算式错误。\n", 1},
    CliCase{"C", {"tape", "--places", "4", "--style", "thousands"}, "1234567.5\n", "1234567.5\t1,234,567.5000\n∑\t1,234,567.5000\n",
             "", 0},
    CliCase{"C", {"tape", "--style", "scientific"}, "0.1\n0.2\n", "0.1\t0.10\n0.2\t0.20\n∑\t0.3\n", "", 0},
    CliCase{"C", {"tape", "--places", "0"}, "2.5\n", "2.5\t3\n∑\t3\n", "", 0},
    // Standard input is UTF-8 whatever its first bytes: FF FE is no switch to UTF-16 but a
    // line that is not UTF-8, reported; a UTF-8 byte-order mark is skipped.
    CliCase{"C", {"tape"}, "\xff\xfe" "1+1\n2\n", "2\t2.00\n∑\t2.00\n", "nbx3: line 1: not UTF-8 text\n", 1},
    CliCase{"C", {"tape"}, "\xef\xbb\xbf" "1+1\r\n2\n", "1+1\t2.00\n2\t2.00\n∑\t4.00\n", "", 0},
    CliCase{"C", {"tape"}, "1\n3\xe9\n\n4", "1\t1.00\n\tSt1=1\n4\t4.00\n∑\t5.00\n", "nbx3: line 2: not UTF-8 text\n", 1},
    CliCase{"C", {"tape"}, "1\n2*\xc3\xa9\n", "1\t1.00\n∑\t1.00\n", "nbx3: line 2: 算式错误。\n", 1}, // UTF-8, then refused by the evaluator
    // A sum that overflows: the records stay, the sums show the overflow error, the run fails.
    CliCase{"C", {"tape"}, "10^308\n10^308\n\n5\n\n",
             "10^308\t" TEN_TO_308 "\n10^308\t" TEN_TO_308 "\n\tSt1=溢出\n5\t5.00\n\tSt2=5\n∑\t溢出\n", "nbx3: line 2: 溢出\nnbx3: line 3: 溢出\n", 1},
    CliCase{"C", {"tape", "--places", "3"}, "", "",
             "usage: nbx3 tape [--places 0|2|4|8] [--style general|scientific|thousands] [--csv] < expressions\n", 2},
    // The same CSV the window exports: a header, the rows as shown, the total.
    CliCase{"C", {"tape", "--csv"}, "1000+234.5\n-12\n\n\"x\"\n",
             "\xEF\xBB\xBF过程,结果\r\n1000+234.5,\"1,234.50\"\r\n-12,-12.00\r\n,St1=1222.5\r\n∑,1222.50\r\n",
             "nbx3: line 4: 算式错误。\n", 1}));

// Answers go to input boxes and questions in turn; a missing one cancels or says No.
INSTANTIATE_TEST_SUITE_P(Finance, Nbx3Prints, testing::Values(
    CliCase{"C", {"finance", "pmt1", "10000", "6", "12", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--\n", "", 0},
    CliCase{"C", {"finance", "Pv1", "8.25", "20", "50000", "1000000", "no"}, "",
             "您是在月底付款吗?\n--\n养老金的现值 =  316,811.96.\n--\n", "", 0},
    CliCase{"C", {"finance", "Ppmt1", "1000", "12", "3", "yes", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额为： 340.02.\n\n是否要本金同利息的明细报告？ \n--\n"
             "月份  偿还金额   本金   利息\n\n1\t340.02\t330.02\t10.00\n\n2\t340.02\t333.32\t6.70\n\n"
             "3\t340.02\t336.66\t3.36\n\n\n--\n", "", 0},
    CliCase{"C", {"finance", "LoanPeriod", "10000", "6", "860.67"}, "", "月底付款吗?\n--\n需 12 个月还清贷款.\n--\n", "", 0},
    CliCase{"C", {"finance", "CaptalGainRate", "1"}, "", "数据有误.(最低2年,最高20年。)\n--\n",
             "nbx3: CaptalGainRate: the routine refused the answers: 数据有误.(最低2年,最高20年。)\n", 1},
    CliCase{"C", {"finance", "pmt1", "10000"}, "", "", "", 0},
    // Yes and no in any letter case; anything else, an answer refused, or one left over fails.
    CliCase{"C", {"finance", "pmt1", "10000", "6", "12", "YES"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--\n", "", 0},
    CliCase{"C", {"finance", "Pv1", "8.25", "20", "50000", "1000000", "No"}, "",
             "您是在月底付款吗?\n--\n养老金的现值 =  316,811.96.\n--\n", "", 0},
    CliCase{"C", {"finance", "Ppmt1", "1000", "12", "3", "Yes", "NO"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额为： 340.02.\n\n是否要本金同利息的明细报告？ \n--\n", "", 0},
    CliCase{"C", {"finance", "pmt1", "10000", "6", "12", "y"}, "", "月底付款吗?\n--\n",
             "nbx3: pmt1: answer 4 is neither yes nor no: y\n", 1},
    CliCase{"C", {"finance", "pmt1", "abc", "6", "12", "yes"}, "", "", "nbx3: pmt1: answer 1 is not a number: abc\n", 1},
    CliCase{"C", {"finance", "pmt1", "", "6", "12", "yes"}, "", "月底付款吗?\n--\n",
             "nbx3: pmt1: the routine refused the answers\n", 1},
    CliCase{"C", {"finance", "SYD1", "10000", "1000", "5", "30", "3"}, "", "资产的可用年限应大于等于一年.\n--\n",
             "nbx3: SYD1: the routine refused answer 3: 5\n", 1},
    CliCase{"C", {"finance", "pmt1", "10000", "6", "12", "yes", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--\n", "nbx3: pmt1: answers left over: yes\n", 1},
    CliCase{"de_DE.UTF-8", {"finance", "pmt1", "10000", "6", "12", "yes"}, "",
             "月底付款吗?\n--\n每月还贷的本金加利息总额： 860.66\n--\n", "", 0},
    CliCase{"C", {"finance", "Loan"}, "", "",
             "nbx3: unknown routine: Loan\nusage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", 2},
    CliCase{"C", {"finance"}, "", "",
             "usage: nbx3 finance ROUTINE [ANSWER]...\n"
             "routines: Saving LoanInterests CaptalGainRate LoanPeriod SYD1 SLN1 Pv1 Ppmt1 pmt1 Npv1\n", 2}));

} // namespace
