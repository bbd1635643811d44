// Each routine run on scripted answers: what it asks, in order, and every box it shows.
#include "PlatformDoubles.h"
#include "clsAssets.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <vector>

namespace {

// Drives the financial routines of clsAssets through a RecordingDialogs double that answers from a
// script and records what was asked and shown. Table rows of type RoutineCase flow through
// script() into the double, the routine is run by name, and the recorded prompts and boxes are
// compared with the row, text for text. Both parameterised tests run over the rows of every suite
// instantiated below. Plain tests after them cover overflow, a second run on one object, the long
// repayment report and the routine table. Expected figures are written with US separators, so the
// default locale must be set before a routine formats anything.
constexpr MsgAnswer Yes = MsgAnswer::Yes;
constexpr MsgAnswer No = MsgAnswer::No;
constexpr MsgAnswer Ok = MsgAnswer::Ok;
// script() turns this into a null QString, while "" becomes an empty string that is not null, so a
// row can tell a cancelled box from one confirmed empty.
const char* const kCancel = nullptr;

// Prompts.
const char* const kDeposit = "您计划每月存入多少元？";
const char* const kSavingRate = "您的存款利息是多少？（年利率）";
const char* const kSavingMonths = "您计划储蓄多少个月?";
const char* const kBalance = "您的户头上现在已有多少钱?";
const char* const kAmount = "贷款金额=?";
const char* const kRate = "贷款年利率=?";
// Differs from kRate only in its full-width question mark. Ppmt1 asks with this one, the other
// loan routines with kRate, and prompts are compared exactly, so the two can't be merged.
const char* const kWideRate = "贷款年利率=？";
const char* const kMonths = "分多少个月偿还=?";
const char* const kRepayment = "每月还贷金额=？";
const char* const kYears = "要计算几年的回报率？(最低2年,最高20年。)";
const char* const kGuess = "估计实质报酬率是多少？(例如 10% ,填入 0.1)";
const char* const kCost = "事业初始成本是多少？（此值为负值，如-70000）";
const char* const kYear1 = "第 1 年的实际收入是多少？";
const char* const kYear2 = "第 2 年的实际收入是多少？";
const char* const kYear3 = "第 3 年的实际收入是多少？";
const char* const kYear4 = "第 4 年的实际收入是多少？";
const char* const kAssetCost = "资产初始成本 = ?";
const char* const kSalvage = "资产在可用年限退出后的价值=?";
const char* const kLife = "资产的可用年限=?  （单位:月)";
const char* const kWhichYear = "要计算几年的折旧?";
const char* const kPvRate = "年利率=?";
const char* const kPayments = "付款总期数=?";
const char* const kReceived = "每年收到金额=?";
const char* const kFuture = "未来总值=?";
const char* const kEstimate = "估计实际回报率是多少？(最低由 10% 开始,填入 0.1)";
const char* const kDiscount = "设置固定实际回报率=?  (例：0.0625)";
const char* const kProjectCost = "项目初始成本是多少？（此值为负值，如-70000）";

// Titles; nullptr is the application's title.
const char* const kApp = nullptr;
const char* const kSavingTitle = "计算存款本息";
const char* const kHint = "提示";
const char* const kDepreciation = "计算成本折旧";
const char* const kPension = "计算养老金的现值";

// Questions.
const char* const kMonthEnd = "月底付款吗?";
const char* const kDepositMonthEnd = "您是在月底存款吗?";
const char* const kPayMonthEnd = "您是在月底付款吗?";

// An expected message box. Text and title are compared whole; the icon has no field because the
// test expects MsgIcon::None for every box.
struct Box {
    const char* text;
    const char* title;
};

// One scripted run. The row holds bare pointers, so whatever they point at must live as long as
// the registered tests: literals do, and withIncomePrompts keeps its built strings in a static for
// that reason.
struct RoutineCase {
    const char* name;
    const char* routine;
    std::vector<const char*> inputs; // kCancel cancels; an exhausted script gives empty answers
    std::vector<MsgAnswer> answers;  // to every message box in turn, Yes/Ok once exhausted
    std::vector<const char*> prompts;
    std::vector<Box> boxes;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoutineCase. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const RoutineCase& c, std::ostream* os) { *os << c.routine << ": " << c.name; }

QString titleOf(const char* title) { return title ? QString::fromUtf8(title) : AppTitle; }

// Loads a row into the double before the routine starts. Inputs are appended and answers replaced,
// which comes to the same here because each test makes a fresh RecordingDialogs.
void script(RecordingDialogs& dialogs, const RoutineCase& c)
{
    for (const char* input : c.inputs)
        dialogs.inputs.push_back(input ? QString::fromUtf8(input) : QString());
    dialogs.answers.assign(c.answers.begin(), c.answers.end());
}

class Routine : public testing::TestWithParam<RoutineCase> {
protected:
    // The default locale is shared by the whole process and reaches only QLocale objects made
    // afterwards, so it is set before the test body. The plain tests that check figures don't use
    // this fixture and set it themselves.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST_P(Routine, AsksAndShowsAsScripted)
{
    const RoutineCase& c = GetParam();
    RecordingDialogs dialogs;
    script(dialogs, c);
    clsAssets assets(dialogs);
    // Rows that cancel halfway pass this check too: true means the name was found, not that a
    // result was shown.
    ASSERT_TRUE(assets.run(QString::fromLatin1(c.routine)));

    QStringList prompts;
    for (const char* p : c.prompts)
        prompts << QString::fromUtf8(p);
    // Comparing the complete lists makes an extra, missing or reordered prompt fail, which is how
    // the rows pin down where a cancelled answer stops a routine.
    EXPECT_EQ(dialogs.prompts, prompts);
    // Fatal on purpose, since the loop below indexes both lists by the same i. On a mismatch the
    // texts actually shown are printed, joined by a bar.
    ASSERT_EQ(dialogs.shown.size(), c.boxes.size()) << dialogs.texts().join(u'|').toStdString();
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(dialogs.shown[i].text, QString::fromUtf8(c.boxes[i].text)) << "box " << i;
        EXPECT_EQ(dialogs.shown[i].title, titleOf(c.boxes[i].title)) << "box " << i;
        EXPECT_EQ(dialogs.shown[i].icon, MsgIcon::None) << "box " << i;
    }
}

// Every yes/no question has Yes/No buttons, every other box OK only.
TEST_P(Routine, AsksQuestionsWithYesAndNo)
{
    const RoutineCase& c = GetParam();
    RecordingDialogs dialogs;
    script(dialogs, c);
    clsAssets(dialogs).run(QString::fromLatin1(c.routine));
    for (const RecordingDialogs::Shown& box : dialogs.shown) {
        // Questions are recognised by their wording. The month-end questions contain 吗, but the
        // one offering Ppmt1's itemised report doesn't, so it is matched by 明细报告. A new question
        // worded differently would be expected to have an OK button until it is added here.
        const bool question = box.text.contains(u'吗') || box.text.contains(QStringLiteral("明细报告"));
        EXPECT_EQ(box.buttons, question ? MsgButtons::YesNo : MsgButtons::Ok) << box.text.toStdString();
    }
}

// The prompts given, then the income prompts of years 1 to `years` (at most 22).
std::vector<const char*> withIncomePrompts(std::vector<const char*> prompts, int years)
{
    // The callers keep c_str() pointers into these strings, so the list is static and is complete
    // before the first pointer is taken. Growing it later could move the strings and leave earlier
    // rows dangling.
    static const std::vector<std::string> incomes = [] {
        std::vector<std::string> list;
        for (int k = 1; k <= 22; ++k)
            list.push_back("第 " + std::to_string(k) + " 年的实际收入是多少？");
        return list;
    }();
    // Index 0 holds year 1. There is no range check, so years must not exceed the 22 strings built
    // above; the largest request here is 21.
    for (int k = 0; k < years; ++k)
        prompts.push_back(incomes[size_t(k)].c_str());
    return prompts;
}

// Prompts of a CaptalGainRate run that reaches its incomes: number of years, guess and cost, then
// one income for each year.
std::vector<const char*> capitalPrompts(int years) { return withIncomePrompts({kYears, kGuess, kCost}, years); }

const Box kSavingQuestion{kDepositMonthEnd, kSavingTitle};
const Box kLoanQuestion{kMonthEnd, kApp};
const Box kPensionQuestion{kPayMonthEnd, kPension};
const Box kSenseless{"数据无理。", kHint};
// Shown for a readable number of years outside 2 to 20, such as 1 or 21. A number that can't be
// taken at all, such as 32768, gets kSenseless instead.
const Box kWrongYears{"数据有误.(最低2年,最高20年。)", kHint};

const std::vector<const char*> kSavingPrompts{kDeposit, kSavingRate, kSavingMonths, kBalance};
const std::vector<const char*> kLoanPrompts{kAmount, kRate, kMonths};

// A rate above 1 is a percentage, otherwise a share, so 6 and 0.06 both mean 0.5 % a month. Month
// end: 100 × (1.005^12 − 1) / 0.005 = 1,233.56. Month start earns one more month, 1,239.72, and
// the balance of 1000 grows to 1,061.68, together 2,301.40. A bad rate stops the routine at once,
// whereas a bad deposit, month count or balance still lets the remaining questions come and just
// leaves out the result.
INSTANTIATE_TEST_SUITE_P(Saving, Routine, testing::Values(
    RoutineCase{"month end", "Saving", {"100", "6", "12", "0"}, {Yes}, kSavingPrompts,
                {kSavingQuestion, {"12 月后您的存款本金加利息共计： 1,233.56.", kSavingTitle}}},
    RoutineCase{"month start, a balance, the rate as a share", "Saving", {"100", "0.06", "12", "1000"}, {No}, kSavingPrompts,
                {kSavingQuestion, {"12 月后您的存款本金加利息共计： 2,301.40.", kSavingTitle}}},
    RoutineCase{"the months as entered", "Saving", {"100", "0", " 12", "0"}, {Yes}, kSavingPrompts,
                {kSavingQuestion, {" 12 月后您的存款本金加利息共计： 1,200.00.", kSavingTitle}}},
    RoutineCase{"deposit cancelled: used only at the end", "Saving", {kCancel, "6", "12", "0"}, {Yes}, kSavingPrompts,
                {kSavingQuestion}},
    RoutineCase{"balance cancelled", "Saving", {"100", "6", "12", kCancel}, {Yes}, kSavingPrompts, {kSavingQuestion}},
    RoutineCase{"months not a number", "Saving", {"100", "6", "twelve", "0"}, {Yes}, kSavingPrompts, {kSavingQuestion}},
    RoutineCase{"rate cancelled: checked at once", "Saving", {"100", kCancel}, {}, {kDeposit, kSavingRate}, {}},
    RoutineCase{"rate not a number", "Saving", {"100", "abc"}, {}, {kDeposit, kSavingRate}, {}}));

// Interest is the sum of the payments less the loan: 12 × 860.6643 − 10000 = 327.97. Paying at the
// month's start divides the payment by 1.005, giving 276.59. In the 20000-month rows the rate
// 0.0048 is a share, 0.0004 a month, so the payment is about 4.00134 and the total 80,026.89.
INSTANTIATE_TEST_SUITE_P(LoanInterests, Routine, testing::Values(
    RoutineCase{"month end", "LoanInterests", {"10000", "6", "12"}, {Yes}, kLoanPrompts,
                {kLoanQuestion, {"利息总额： 327.97", kApp}}},
    RoutineCase{"month start", "LoanInterests", {"10000", "6", "12"}, {No}, kLoanPrompts,
                {kLoanQuestion, {"利息总额： 276.59", kApp}}},
    RoutineCase{"under one month: no interest", "LoanInterests", {"10000", "6", "0.5"}, {Yes}, kLoanPrompts,
                {kLoanQuestion, {"利息总额： 0.00", kApp}}},
    // Beyond any real loan the sum is taken whole; the reference sums 20000 amortised months.
    RoutineCase{"20000 months, month end", "LoanInterests", {"10000", "0.0048", "20000"}, {Yes}, kLoanPrompts,
                {kLoanQuestion, {"利息总额： 70,026.89", kApp}}},
    RoutineCase{"20000 months, month start", "LoanInterests", {"10000", "0.0048", "20000"}, {No}, kLoanPrompts,
                {kLoanQuestion, {"利息总额： 69,994.89", kApp}}},
    RoutineCase{"amount cancelled", "LoanInterests", {kCancel, "6", "12"}, {Yes}, kLoanPrompts, {kLoanQuestion}},
    RoutineCase{"rate cancelled", "LoanInterests", {"10000", kCancel}, {}, {kAmount, kRate}, {}}));

// The rate sought brings the cost and the yearly incomes to a present value of zero. Text without
// a leading number counts as an income of 0, so "abc" and "121 yuan" after a cost of 100 give
// (1+x)^2 = 1.21, or 10 %. Bad years, guess or cost bring up a hint, but a cancelled income ends
// the run without a box. In the row where no rate exists, −1 + 2v − 1.5v² has the discriminant 4 −
// 6, below zero, hence no real solution.
INSTANTIATE_TEST_SUITE_P(CaptalGainRate, Routine, testing::Values(
    RoutineCase{"four years", "CaptalGainRate", {"4", "0.1", "-70000", "12000", "15000", "18000", "21000"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2, kYear3, kYear4},
                {{"这几笔流动资金构成的内部回报率为 -2.12 %", kApp}}},
    RoutineCase{"incomes by their leading number", "CaptalGainRate", {"2", "0.1", "-100", "abc", "121 yuan"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {{"这几笔流动资金构成的内部回报率为 10.00 %", kApp}}},
    RoutineCase{"2.5 years round to 2", "CaptalGainRate", {"2.5", "0.1", "-100", "0", "121"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {{"这几笔流动资金构成的内部回报率为 10.00 %", kApp}}},
    RoutineCase{"one year", "CaptalGainRate", {"1"}, {}, {kYears}, {kWrongYears}},
    RoutineCase{"21 years", "CaptalGainRate", {"21"}, {}, {kYears}, {kWrongYears}},
    RoutineCase{"a positive cost", "CaptalGainRate", {"3", "0.1", "5000"}, {}, {kYears, kGuess, kCost},
                {{"数据应为负值。", kHint}}},
    RoutineCase{"years cancelled", "CaptalGainRate", {kCancel}, {}, {kYears}, {kSenseless}},
    RoutineCase{"years beyond 16 bits", "CaptalGainRate", {"32768"}, {}, {kYears}, {kSenseless}},
    RoutineCase{"guess not a number", "CaptalGainRate", {"3", "ten"}, {}, {kYears, kGuess}, {kSenseless}},
    RoutineCase{"cost cancelled", "CaptalGainRate", {"3", "0.1", kCancel}, {}, {kYears, kGuess, kCost}, {kSenseless}},
    RoutineCase{"cost beyond single precision", "CaptalGainRate", {"3", "0.1", "-1e39"}, {}, {kYears, kGuess, kCost},
                {kSenseless}},
    RoutineCase{"an income cancelled", "CaptalGainRate", {"3", "0.1", "-100", "50", kCancel}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {}},
    RoutineCase{"no rate exists", "CaptalGainRate", {"2", "0.1", "-1", "2", "-1.5"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {kSenseless}},
    // (1+x)^2 = 1e9: x = sqrt(1e9) - 1 = 31621.7766...
    RoutineCase{"flows 1e9 apart", "CaptalGainRate", {"2", "0.1", "-1", "0", "1e9"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {{"这几笔流动资金构成的内部回报率为 3162177.66 %", kApp}}},
    // (1+x)^10 = 1e30: x = 999, from a guess of 10000000 %.
    RoutineCase{"a guess far above the root", "CaptalGainRate",
                {"10", "100000", "-1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1e30"}, {}, capitalPrompts(10),
                {{"这几笔流动资金构成的内部回报率为 99900.00 %", kApp}}},
    RoutineCase{"a sign change but no real root", "CaptalGainRate", {"2", "0.1", "-1", "1000", "-1e9"}, {},
                {kYears, kGuess, kCost, kYear1, kYear2}, {kSenseless}}));

// As kLoanPrompts, but the third question is the monthly payment, since here the number of months
// is the result.
const std::vector<const char*> kPeriodPrompts{kAmount, kRate, kRepayment};

// The count is −ln(1 − loan × rate / payment) / ln(1 + rate), rounded up: a payment of 800 gives
// 12.94, so 13 months. Rounding up must forgive floating-point noise, or an exact payment for 12
// or 360 months would report one month too many. The first month's interest is 10000 × 0.005 = 50,
// so a payment of 40 never reduces the debt. Without interest the count is plain division, 1200 /
// 100 = 12.
INSTANTIATE_TEST_SUITE_P(LoanPeriod, Routine, testing::Values(
    RoutineCase{"rounded payment", "LoanPeriod", {"10000", "6", "860.67"}, {Yes}, kPeriodPrompts,
                {kLoanQuestion, {"需 12 个月还清贷款.", kApp}}},
    RoutineCase{"exact payment is 12 months, not 13", "LoanPeriod", {"10000", "6", "860.6642970708236"}, {Yes},
                kPeriodPrompts, {kLoanQuestion, {"需 12 个月还清贷款.", kApp}}},
    // Exact payments whose period count comes out a hair above the whole number.
    RoutineCase{"exact payment over 360 months", "LoanPeriod", {"10000", "6", "59.955052515275234"}, {Yes},
                kPeriodPrompts, {kLoanQuestion, {"需 360 个月还清贷款.", kApp}}},
    RoutineCase{"exact payment over 12 months at 5 %", "LoanPeriod", {"10000", "5", "856.07481788467135"}, {Yes},
                kPeriodPrompts, {kLoanQuestion, {"需 12 个月还清贷款.", kApp}}},
    RoutineCase{"a fraction rounds up", "LoanPeriod", {"10000", "6", "800"}, {Yes}, kPeriodPrompts,
                {kLoanQuestion, {"需 13 个月还清贷款.", kApp}}},
    RoutineCase{"no interest", "LoanPeriod", {"1200", "0", "100"}, {No}, kPeriodPrompts,
                {kLoanQuestion, {"需 12 个月还清贷款.", kApp}}},
    // A payment that never repays the loan makes no sense.
    RoutineCase{"payment below the first month's interest", "LoanPeriod", {"10000", "6", "40"}, {Yes},
                kPeriodPrompts, {kLoanQuestion, kSenseless}},
    RoutineCase{"a negative payment", "LoanPeriod", {"10000", "6", "-100"}, {Yes}, kPeriodPrompts,
                {kLoanQuestion, kSenseless}},
    RoutineCase{"no payment", "LoanPeriod", {"10000", "6", "0"}, {Yes}, kPeriodPrompts, {kLoanQuestion, kSenseless}},
    RoutineCase{"no payment and no interest", "LoanPeriod", {"10000", "0", "0"}, {Yes}, kPeriodPrompts,
                {kLoanQuestion, kSenseless}},
    RoutineCase{"rate cancelled", "LoanPeriod", {"10000", kCancel}, {}, {kAmount, kRate}, {}}));

// Months are rounded up to whole years, so 30 months become 3 and years 1 to 3 are accepted. The
// weights add up to 1 + 2 + 3 = 6: of the 9000 to write off, year 1 takes 3/6 = 4,500 and year 3
// takes 1/6 = 1,500. Out-of-range lives and years are asked again in a loop that a cancelled
// answer leaves. A cancelled cost doesn't stop the questions, it only suppresses the result.
INSTANTIATE_TEST_SUITE_P(SYD1, Routine, testing::Values(
    RoutineCase{"30 months are 3 years; year 4 asked again", "SYD1", {"10000", "1000", "30", "4", "0", "3"}, {},
                {kAssetCost, kSalvage, kLife, kWhichYear, kWhichYear, kWhichYear},
                {{"输入最小为 1 但不大于 3", kDepreciation}, {"输入最小为 1 但不大于 3", kDepreciation},
                 {"第 3 年的折旧值为： 1,500.00.", kDepreciation}}},
    RoutineCase{"a life under a year asked again", "SYD1", {"10000", "1000", "6", "11.9", "36", "1"}, {},
                {kAssetCost, kSalvage, kLife, kLife, kLife, kWhichYear},
                {{"资产的可用年限应大于等于一年.", kApp}, {"资产的可用年限应大于等于一年.", kApp},
                 {"第 1 年的折旧值为： 4,500.00.", kDepreciation}}},
    RoutineCase{"cost cancelled", "SYD1", {kCancel, "1000", "36", "1"}, {}, {kAssetCost, kSalvage, kLife, kWhichYear},
                {}},
    RoutineCase{"life cancelled", "SYD1", {"10000", "1000", kCancel}, {}, {kAssetCost, kSalvage, kLife}, {}},
    RoutineCase{"life cancelled when asked again", "SYD1", {"10000", "1000", "6", kCancel}, {},
                {kAssetCost, kSalvage, kLife, kLife}, {{"资产的可用年限应大于等于一年.", kApp}}},
    RoutineCase{"year cancelled", "SYD1", {"10000", "1000", "36", kCancel}, {},
                {kAssetCost, kSalvage, kLife, kWhichYear}, {}}));

// Uses the same rounding up to years: 30 months spread 9000 over 3 years, 3,000 each, and exactly
// 12 months are accepted as one year. The titles are the reverse of SYD1's: here the notice
// carries the depreciation title and the result the application's.
INSTANTIATE_TEST_SUITE_P(SLN1, Routine, testing::Values(
    RoutineCase{"a life under a year asked again", "SLN1", {"10000", "1000", "6", "30"}, {},
                {kAssetCost, kSalvage, kLife, kLife},
                {{"资产寿命应大于一年。", kDepreciation}, {"每年折旧： 3,000.00", kApp}}},
    RoutineCase{"exactly a year", "SLN1", {"10000", "1000", "12"}, {}, {kAssetCost, kSalvage, kLife},
                {{"每年折旧： 9,000.00", kApp}}},
    RoutineCase{"salvage not a number", "SLN1", {"10000", "x", "12"}, {}, {kAssetCost, kSalvage, kLife}, {}},
    RoutineCase{"life cancelled", "SLN1", {"10000", "1000", kCancel}, {}, {kAssetCost, kSalvage, kLife}, {}}));

const std::vector<const char*> kPensionPrompts{kPvRate, kPayments, kReceived, kFuture};

// The rate applies to a whole period and isn't divided by 12. At 8.25 % over 20 periods the
// payments are worth 481,907 and the future value 204,853, which is subtracted: 277,054.60 for
// month end. Payment in advance multiplies the first part by 1.0825 and gives 316,811.96. A rate
// of 1 counts as 100 %: 100 / 2 = 50.00, where 1 % would give 99.01. Two spaces precede the figure
// in the expected text.
INSTANTIATE_TEST_SUITE_P(Pv1, Routine, testing::Values(
    RoutineCase{"the description's example", "Pv1", {"8.25", "20", "50000", "1000000"}, {No}, kPensionPrompts,
                {kPensionQuestion, {"养老金的现值 =  316,811.96.", kPension}}},
    RoutineCase{"the rate as a share", "Pv1", {"0.0825", "20", "50000", "1000000"}, {No}, kPensionPrompts,
                {kPensionQuestion, {"养老金的现值 =  316,811.96.", kPension}}},
    RoutineCase{"month end", "Pv1", {"8.25", "20", "50000", "1000000"}, {Yes}, kPensionPrompts,
                {kPensionQuestion, {"养老金的现值 =  277,054.60.", kPension}}},
    RoutineCase{"a rate of exactly 1 is 100 %", "Pv1", {"1", "1", "100", "0"}, {Yes}, kPensionPrompts,
                {kPensionQuestion, {"养老金的现值 =  50.00.", kPension}}},
    RoutineCase{"future value cancelled", "Pv1", {"8.25", "20", "50000", kCancel}, {Yes}, kPensionPrompts,
                {kPensionQuestion}},
    RoutineCase{"rate cancelled", "Pv1", {kCancel}, {}, {kPvRate}, {}}));

const Box kPpmtQuestion36{"每月还贷的本金加利息总额为： 304.22.\n\n是否要本金同利息的明细报告？ ", kApp};

// At 1 % a month the first interest is 10.00, leaving 330.02 of the 340.02 to repay principal.
// Each row adds up in the figures shown: the last interest is 340.02 − 336.66 = 3.36, although 1 %
// of the unrounded balance 336.6556 would round to 3.37. The second answer decides whether the
// report follows; No ends the routine after the question.
INSTANTIATE_TEST_SUITE_P(Ppmt1, Routine, testing::Values(
    RoutineCase{"three months itemised", "Ppmt1", {"1000", "12", "3"}, {Yes, Yes}, {kAmount, kWideRate, kMonths},
                {kLoanQuestion, {"每月还贷的本金加利息总额为： 340.02.\n\n是否要本金同利息的明细报告？ ", kApp},
                 {"月份  偿还金额   本金   利息\n\n"
                  "1\t340.02\t330.02\t10.00\n\n"
                  "2\t340.02\t333.32\t6.70\n\n"
                  "3\t340.02\t336.66\t3.36\n\n",
                  kApp}}},
    RoutineCase{"report declined", "Ppmt1", {"10000", "6", "36"}, {Yes, No}, {kAmount, kWideRate, kMonths},
                {kLoanQuestion, kPpmtQuestion36}},
    RoutineCase{"months cancelled", "Ppmt1", {"10000", "6", kCancel}, {Yes}, {kAmount, kWideRate, kMonths},
                {kLoanQuestion}},
    RoutineCase{"rate cancelled", "Ppmt1", {"10000", kCancel}, {}, {kAmount, kWideRate}, {}}));

// Shows how differently bad input ends a run: a cancelled rate stops it after two prompts, while a
// cancelled amount or zero months let it ask everything, including the month-end question, and
// then show nothing.
INSTANTIATE_TEST_SUITE_P(pmt1, Routine, testing::Values(
    RoutineCase{"month end", "pmt1", {"10000", "6", "12"}, {Yes}, kLoanPrompts,
                {kLoanQuestion, {"每月还贷的本金加利息总额： 860.66", kApp}}},
    RoutineCase{"no interest", "pmt1", {"1200", "0", "12"}, {No}, kLoanPrompts,
                {kLoanQuestion, {"每月还贷的本金加利息总额： 100.00", kApp}}},
    RoutineCase{"amount cancelled: the rate is still asked", "pmt1", {kCancel, "6", "12"}, {Yes}, kLoanPrompts,
                {kLoanQuestion}},
    RoutineCase{"rate cancelled: ends at once", "pmt1", {"10000", kCancel}, {}, {kAmount, kRate}, {}},
    RoutineCase{"zero months", "pmt1", {"10000", "6", "0"}, {Yes}, kLoanPrompts, {kLoanQuestion}}));

const std::vector<const char*> kNpvStart{kEstimate, kDiscount, kProjectCost};

// Counts prompts, not incomes entered. The empty or cancelled answer that closes the list was
// prompted for as well, so three incomes need npvPrompts(4).
std::vector<const char*> npvPrompts(int incomes) { return withIncomePrompts(kNpvStart, incomes); }

// Builds a run with count equal incomes and one final answer. With 20 incomes that answer decides
// the case: a cancel closes a full table, another number is one too many.
std::vector<const char*> npvInputs(const char* income, int count, const char* last)
{
    std::vector<const char*> inputs{"", "0.1", "-10000"};
    inputs.insert(inputs.end(), size_t(count), income);
    inputs.push_back(last);
    return inputs;
}

// The cost is discounted by one period like any later flow: −10000/1.1 + 3000/1.21 + 4200/1.331 +
// 6800/1.4641 = 1,188.44, and a cost of 100 alone at 5 % gives −95.24. The first question, the
// estimate, may be left empty or cancelled without ending the run. An unreadable income or a 21st
// one ends it with no box at all.
INSTANTIATE_TEST_SUITE_P(Npv1, Routine, testing::Values(
    RoutineCase{"three incomes", "Npv1", {"0.1", "10", "-10000", "3000", "4200", "6800"}, {}, npvPrompts(4),
                {{"每笔投资净现值 = 1,188.44.", kApp}}},
    RoutineCase{"twenty incomes fill the table", "Npv1", npvInputs("1000", 20, kCancel), {}, npvPrompts(21),
                {{"每笔投资净现值 = -1,351.31.", kApp}}},
    RoutineCase{"a 21st income overflows it", "Npv1", npvInputs("1000", 20, "1000"), {}, npvPrompts(21), {}},
    RoutineCase{"no income", "Npv1", {"0.1", "5", "-100"}, {}, npvPrompts(1), {{"每笔投资净现值 = -95.24.", kApp}}},
    RoutineCase{"an income not a number", "Npv1", {"", "0.1", "-10000", "3000", "x"}, {}, npvPrompts(2), {}},
    RoutineCase{"cost cancelled", "Npv1", {"", "0.1", kCancel}, {}, kNpvStart, {}},
    RoutineCase{"rate cancelled", "Npv1", {kCancel, kCancel}, {}, {kEstimate, kDiscount}, {}}));

// Answers whose amounts lie beyond any double: the routine says the data make no sense and
// never shows "inf" or "nan" for a figure.
struct SenselessCase {
    const char* routine;
    std::vector<const char*> inputs;
    std::vector<MsgAnswer> answers;
};

TEST(Overflow, SaysTheDataMakeNoSense)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The figures are chosen to pass the range of a double, about 1.8e308. For SYD1 and SLN1 cost
    // less salvage is 1e308 + 1e308, already infinite. In the Npv1 row at −100 % the divisor 1 +
    // rate is zero instead.
    const SenselessCase cases[] = {
        {"Ppmt1", {"1e308", "6", "12"}, {Yes, Yes}}, // the payment fits; a hundred times it does not
        {"Ppmt1", {"1e308", "600", "12"}, {Yes}},
        {"pmt1", {"1e308", "600", "12"}, {Yes}},
        {"Saving", {"1e308", "6", "12", "1e308"}, {Yes}},
        {"LoanInterests", {"1e308", "600", "12"}, {Yes}},
        {"Pv1", {"0", "10", "1e308", "0"}, {Yes}},
        {"SYD1", {"1e308", "-1e308", "12", "1"}, {}},
        {"SLN1", {"1e308", "-1e308", "12"}, {}},
        {"Npv1", {"", "0.1", "-1e308", "-1e308", "-1e308", ""}, {}},
        {"Npv1", {"", "-1", "-100", "50", ""}, {}}, // discounting at -100 %
        {"CaptalGainRate", {"2", "0.1", "-1", "1e308", "0"}, {}},
    };
    for (const SenselessCase& c : cases) {
        RecordingDialogs dialogs;
        for (const char* input : c.inputs)
            dialogs.inputs.push_back(QString::fromUtf8(input));
        dialogs.answers.assign(c.answers.begin(), c.answers.end());
        clsAssets(dialogs).run(QString::fromLatin1(c.routine));
        // Joins the first two inputs into the failure label, so every row needs at least two and
        // neither may be kCancel: a std::string can't be built from a null pointer.
        const std::string name = std::string(c.routine) + " " + c.inputs[0] + " " + c.inputs[1];
        // Must be fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(dialogs.shown.empty()) << name;
        EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("数据无理。")) << name;
        EXPECT_EQ(dialogs.shown.back().title, QStringLiteral("提示")) << name;
        // Earlier boxes are searched too, because Ppmt1 already prints the payment in its
        // question, before the itemised report.
        for (const RecordingDialogs::Shown& box : dialogs.shown)
            EXPECT_FALSE(box.text.contains(QStringLiteral("inf")) || box.text.contains(QStringLiteral("nan")))
                << name << ": " << box.text.toStdString();
    }
}

// A run starts with every cash flow at zero, whatever the previous run entered.
TEST(Npv1, SecondRunUsesOnlyItsOwnIncomes)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RecordingDialogs dialogs;
    clsAssets assets(dialogs);
    // Six incomes leave more flows behind than the second run overwrites. Its two incomes give
    // −9,090.91 + 2,479.34 + 3,155.52 = −3,456.05; a leftover 6800 in the third place would add
    // 4,644.49.
    dialogs.inputs = {"", "0.1", "-10000", "3000", "4200", "6800", "5000", "9000", ""};
    assets.Npv1();
    dialogs.inputs = {"", "0.1", "-10000", "3000", "4200", ""};
    assets.Npv1();
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("每笔投资净现值 = -3,456.05."));
}

// 36 months: the first year only, after a notice; the report's first and last lines.
TEST(Ppmt1, LongLoanShowsTheFirstYear)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RecordingDialogs dialogs;
    dialogs.inputs = {"10000", "6", "36"};
    // The answers in order: month end, yes to the report, and OK for the notice that only a year
    // follows.
    dialogs.answers = {Yes, Yes, Ok};
    clsAssets(dialogs).Ppmt1();
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("Only first year will be shown.”"));
    // Rows are separated by blank lines, so the heading becomes lines[0] and month n becomes
    // lines[n], 13 parts in all. Skipping empty parts drops the one after the final separator.
    const QStringList lines = dialogs.shown[3].text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[1], QStringLiteral("1\t304.22\t254.22\t50.00"));
    // Principal grows by the monthly rate: 254.22 × 1.005^11 = 268.56, leaving 35.66 of the
    // payment as interest.
    EXPECT_EQ(lines[12], QStringLiteral("12\t304.22\t268.56\t35.66"));
}

TEST(clsAssetsTable, RunsByListIndexAndName)
{
    // The order matters as much as the names, because run(int) takes a position in this list,
    // counted from 0.
    const QStringList expected{"Saving", "LoanInterests", "CaptalGainRate", "LoanPeriod", "SYD1",
                               "SLN1", "Pv1", "Ppmt1", "pmt1", "Npv1"};
    EXPECT_EQ(clsAssets::routineNames(), expected);
    RecordingDialogs dialogs;
    clsAssets assets(dialogs);
    // Index 6 is Pv1. Nothing is scripted, so its rate comes back empty and it stops after one
    // prompt, which puts the first prompt of SYD1 at index 1.
    EXPECT_TRUE(assets.run(6));
    EXPECT_EQ(dialogs.prompts.value(0), QStringLiteral("年利率=?"));
    EXPECT_TRUE(assets.run(QStringLiteral("SYD1")));
    EXPECT_EQ(dialogs.prompts.value(1), QStringLiteral("资产初始成本 = ?"));
    // Ten routines make 0 to 9 the valid indexes, so 10 is the first one past the end. Names are
    // matched with case, hence "syd1" fails below.
    EXPECT_FALSE(assets.run(10));
    EXPECT_FALSE(assets.run(-1));
    EXPECT_FALSE(assets.run(QStringLiteral("syd1")));
    // One prompt from Pv1 and three from SYD1, which reads its life before giving up. The total
    // also shows that the refused calls asked nothing.
    EXPECT_EQ(dialogs.prompts.size(), 4); // the two runs ended at their first empty number
}

} // namespace
