// Expected values come from the closed forms (and, for the interest parts, a period-by-period
// amortisation), worked out apart from this code.
#include "FinancialFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace FinancialFunctions;

// Checks the financial functions against tables of known results. A row pairs a label with a
// deferred call and the number it must give, or nothing where the call must fail; one
// parameterised test body serves every table, and GoogleTest runs it once per row. The cash flows
// that the NPV and IRR rows use are shared constants. A separate test at the end looks at the
// empty answers themselves, which the tables treat as all alike.
struct FunctionCase {
    const char* call;
    Answer (*compute)();
    std::optional<double> expected; // empty: the function must fail
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// FunctionCase. With it a failure shows the call as text instead of the raw bytes of the struct.
void PrintTo(const FunctionCase& c, std::ostream* os) { *os << c.call; }

class Financial : public testing::TestWithParam<FunctionCase> {};

TEST_P(Financial, AgreesWithTheClosedForm)
{
    const FunctionCase& c = GetParam();
    // Only the number, or its absence, is kept here. Why an answer is empty is left to the
    // EmptyAnswer test.
    const std::optional<double> value = c.compute();
    // A fatal assertion, because the lines below dereference the value: a number expected but not
    // delivered must end the test here. The streamed value shows what came back when a failure was
    // expected.
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << (value ? *value : 0.0);
    if (c.expected) {
        // The tolerance is absolute up to 1 and relative above it. A rate of 0.1 must be right to
        // 1e-9, while a present value of 277054.6 may be off by about 0.00028.
        EXPECT_NEAR(*value, *c.expected, 1e-9 * std::max(1.0, std::fabs(*c.expected)));
    }
}

// The flows live at namespace scope because the rows' lambdas must convert to plain function
// pointers and so cannot capture anything. This one returns 66000 on 70000, hence a slightly
// negative rate.
const std::vector<double> kVenture{-70000, 12000, 15000, 18000, 21000};
// The fifth return of 26000 lifts the total to 92000, which turns the rate positive.
const std::vector<double> kVentureLonger{-70000, 12000, 15000, 18000, 21000, 26000};
const std::vector<double> kVentureShort{-70000, 12000, 15000};
// Zero flows still take up a period: 100(1+x)^3 = 121 gives x = 0.0656, not the 0.21 of a single
// period.
const std::vector<double> kCube{-100, 0, 0, 121};
// Without a change of sign the discounted sum stays above 0 at every rate above -1, so there is
// nothing to find.
const std::vector<double> kAllPositive{100, 200, 300};
// With v = 1/(1+x) the sum is -1 + 2v - 1.5v^2, which peaks at v = 2/3 with -1/3.
const std::vector<double> kNoRoot{-1, 2, -1.5}; // always below 0: a sign change but no rate
// Flows of very different sizes, with closed-form roots: (1+x)^2 = 1e9 and (1+x)^10 = 1e30.
const std::vector<double> kSquare{-1, 0, 1e9};
// The nine zeros put the last flow at the tenth period, so 1+x = 1000 and the root is 999.
const std::vector<double> kTenth{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1e30};
// -1 + 1000v - 1e9v^2 peaks at v = 5e-7 with -0.99975: no real root.
const std::vector<double> kPeakBelowZero{-1, 1000, -1e9};
// The same root, 10 %, at every scale of the flows.
const std::vector<double> kTenPercentTiny{-1e-300, 1.1e-300};
// The product of two such flows overflows a double, and that of two tiny ones underflows to 0. A
// fixed tolerance on the sum would also take the starting guess for a root of the tiny flows.
const std::vector<double> kTenPercentHuge{-1e300, 1.1e300};
const std::vector<double> kProject{-10000, 3000, 4200, 6800};
const std::vector<double> kIncomes{8000, 9200, 10000, 12000, 14500};
const std::vector<double> kSmall{1, 2, 3};

// Money paid out is negative and money received positive, so paying in 100 ten times on top of 500
// at rate 0 gives +1500. A last argument of 1 puts payments at the start of each period, where
// they earn one period more. Rate 0 needs rows of its own, since the annuity formula divides by
// the rate.
INSTANTIATE_TEST_SUITE_P(FutureAndPresentValue, Financial, testing::Values(
    FunctionCase{"FV(0.005,12,-100,0,0)", [] { return FV(0.005, 12, -100, 0, 0); }, 1233.5562372899656},
    FunctionCase{"FV(0.005,12,-100,-1000,1)", [] { return FV(0.005, 12, -100, -1000, 1); }, 2301.401830340914},
    FunctionCase{"FV(0.005,120,-200,0,1)", [] { return FV(0.005, 120, -200, 0, 1); }, 32939.74870809806},
    FunctionCase{"FV(0,10,-100,-500,0)", [] { return FV(0, 10, -100, -500, 0); }, 1500.0},
    FunctionCase{"FV(-1,-1,1,1,0)", [] { return FV(-1, -1, 1, 1, 0); }, std::nullopt},
    FunctionCase{"PV(0.0825,20,-50000,1e6,1)", [] { return PV(0.0825, 20, -50000, 1e6, 1); }, 316811.9577883197},
    FunctionCase{"PV(0.0825,20,-50000,1e6,0)", [] { return PV(0.0825, 20, -50000, 1e6, 0); }, 277054.5976721124},
    FunctionCase{"PV(0.08/12,240,500,0,0)", [] { return PV(0.08 / 12, 240, 500, 0, 0); }, -59777.14585118777},
    FunctionCase{"PV(0,10,-100,0,0)", [] { return PV(0, 10, -100, 0, 0); }, 1000.0}));

// IPMT and PPMT split one PMT into interest and principal, so for the same arguments they add up
// to it. The first payment on 8000 at 0.1/12 carries 8000 * 0.1/12 = 66.67 of interest; paid at
// the start of the period it carries none. Periods count from 1 to the number of payments, so 0
// and 13 of 12 both fail.
INSTANTIATE_TEST_SUITE_P(Payments, Financial, testing::Values(
    FunctionCase{"PMT(0.005,12,-10000,0,0)", [] { return PMT(0.005, 12, -10000, 0, 0); }, 860.6642970708236},
    FunctionCase{"PMT(0.08/12,10,10000,0,1)", [] { return PMT(0.08 / 12, 10, 10000, 0, 1); }, -1030.1643271779772},
    FunctionCase{"PMT(0.005,216,0,50000,0)", [] { return PMT(0.005, 216, 0, 50000, 0); }, -129.0811608679954},
    FunctionCase{"PMT(0,12,1200,0,0)", [] { return PMT(0, 12, 1200, 0, 0); }, -100.0},
    FunctionCase{"PMT(0.005,0,1000,0,0)", [] { return PMT(0.005, 0, 1000, 0, 0); }, std::nullopt},
    FunctionCase{"IPMT(0.1/12,1,36,8000,0,0)", [] { return IPMT(0.1 / 12, 1, 36, 8000, 0, 0); }, -66.66666666666667},
    FunctionCase{"IPMT(0.1,3,3,8000,0,0)", [] { return IPMT(0.1, 3, 3, 8000, 0, 0); }, -292.4471299093661},
    FunctionCase{"IPMT(0.005,7,12,10000,2000,0)", [] { return IPMT(0.005, 7, 12, 10000, 2000, 0); }, -20.448845240648744},
    FunctionCase{"IPMT(0.005,5,12,-10000,0,1)", [] { return IPMT(0.005, 5, 12, -10000, 0, 1); }, 33.497222462894705},
    FunctionCase{"IPMT(0.005,1,12,-10000,0,1)", [] { return IPMT(0.005, 1, 12, -10000, 0, 1); }, 0.0},
    FunctionCase{"IPMT(0,3,12,1000,0,0)", [] { return IPMT(0, 3, 12, 1000, 0, 0); }, 0.0},
    FunctionCase{"IPMT(0.005,13,12,1000,0,0)", [] { return IPMT(0.005, 13, 12, 1000, 0, 0); }, std::nullopt},
    FunctionCase{"IPMT(0.005,0,12,1000,0,0)", [] { return IPMT(0.005, 0, 12, 1000, 0, 0); }, std::nullopt},
    FunctionCase{"PPMT(0.1/12,1,24,2000,0,0)", [] { return PPMT(0.1 / 12, 1, 24, 2000, 0, 0); }, -75.62318600836664},
    FunctionCase{"PPMT(0.08,10,10,200000,0,0)", [] { return PPMT(0.08, 10, 10, 200000, 0, 0); }, -27598.053462421347},
    FunctionCase{"PPMT(0.005,4,12,-10000,0,1)", [] { return PPMT(0.005, 4, 12, -10000, 0, 1); }, 818.7912066489588},
    FunctionCase{"PPMT(0,4,12,1200,0,0)", [] { return PPMT(0, 4, 12, 1200, 0, 0); }, -100.0}));

// The count is not rounded to whole periods and may be negative: with -100 and -1000 at 1 %,
// 1.01^n = 100/110, so n = -9.58. At rate 0 it is a plain division, 1000/100 = 10, which has no
// answer when the payment is 0 too.
INSTANTIATE_TEST_SUITE_P(Periods, Financial, testing::Values(
    FunctionCase{"NPER(0.01,-100,-1000,10000,1)", [] { return NPER(0.01, -100, -1000, 10000, 1); }, 59.67386567429457},
    FunctionCase{"NPER(0.01,-100,-1000,10000,0)", [] { return NPER(0.01, -100, -1000, 10000, 0); }, 60.08212285376166},
    FunctionCase{"NPER(0.01,-100,-1000,0,0)", [] { return NPER(0.01, -100, -1000, 0, 0); }, -9.578594039813161},
    FunctionCase{"NPER(0.005,-860.67,10000,0,0)", [] { return NPER(0.005, -860.67, 10000, 0, 0); }, 11.999918058547378},
    FunctionCase{"NPER(0,-100,1000,0,0)", [] { return NPER(0, -100, 1000, 0, 0); }, 10.0},
    FunctionCase{"NPER(0,0,1000,0,0)", [] { return NPER(0, 0, 1000, 0, 0); }, std::nullopt},
    // 40 a month never covers the 50 of interest.
    FunctionCase{"NPER(0.005,-40,10000,0,0)", [] { return NPER(0.005, -40, 10000, 0, 0); }, std::nullopt}));

// NPV discounts even the first flow by one period: the project gives -10000/1.1 + 3000/1.21 +
// 4200/1.331 + 6800/1.4641 = 1188.44. A rate of -1 would divide by 0, and so would a guess of -1
// for IRR. Several flows are tried from both a near and a distant guess, as the result must not
// depend on where the search starts.
INSTANTIATE_TEST_SUITE_P(CashFlows, Financial, testing::Values(
    FunctionCase{"NPV(0.1,project)", [] { return NPV(0.1, kProject); }, 1188.4434123352216},
    FunctionCase{"NPV(0.08,incomes)", [] { return NPV(0.08, kIncomes); }, 41922.06155493236},
    FunctionCase{"NPV(0,1 2 3)", [] { return NPV(0, kSmall); }, 6.0},
    FunctionCase{"NPV(-1,1 2 3)", [] { return NPV(-1, kSmall); }, std::nullopt},
    FunctionCase{"IRR(venture,0.1)", [] { return IRR(kVenture, 0.1); }, -0.021244848273410943},
    FunctionCase{"IRR(venture longer,0.1)", [] { return IRR(kVentureLonger, 0.1); }, 0.0866309480365316},
    FunctionCase{"IRR(venture short,-0.1)", [] { return IRR(kVentureShort, -0.1); }, -0.44350694133474045},
    // From a guess far off the root.
    FunctionCase{"IRR(venture short,5)", [] { return IRR(kVentureShort, 5); }, -0.44350694133474045},
    FunctionCase{"IRR(cube,0)", [] { return IRR(kCube, 0); }, 0.06560223676661081},
    FunctionCase{"IRR(all positive)", [] { return IRR(kAllPositive, 0.1); }, std::nullopt},
    FunctionCase{"IRR(no root)", [] { return IRR(kNoRoot, 0.1); }, std::nullopt},
    FunctionCase{"IRR(guess -1)", [] { return IRR(kVenture, -1); }, std::nullopt},
    FunctionCase{"IRR(-1 0 1e9,0.1)", [] { return IRR(kSquare, 0.1); }, std::sqrt(1e9) - 1},
    FunctionCase{"IRR(-1 0 1e9,1e5)", [] { return IRR(kSquare, 1e5); }, std::sqrt(1e9) - 1},
    FunctionCase{"IRR(-1 nine 0s 1e30,1e5)", [] { return IRR(kTenth, 1e5); }, std::pow(1e30, 0.1) - 1},
    FunctionCase{"IRR(-1 nine 0s 1e30,0.1)", [] { return IRR(kTenth, 0.1); }, std::pow(1e30, 0.1) - 1},
    FunctionCase{"IRR(-1 1000 -1e9,0.1)", [] { return IRR(kPeakBelowZero, 0.1); }, std::nullopt},
    FunctionCase{"IRR(-1 1000 -1e9,1999)", [] { return IRR(kPeakBelowZero, 1999); }, std::nullopt},
    FunctionCase{"IRR(tiny flows,0.1)", [] { return IRR(kTenPercentTiny, 0.5); }, 0.1},
    FunctionCase{"IRR(huge flows,0.1)", [] { return IRR(kTenPercentHuge, 0.5); }, 0.1}));

// SLN spreads the loss of 22500 evenly over ten years. SYD weights year 1 by 10/55 and year 10 by
// 1/55, giving 4090.91 and 409.09; a year past the useful life fails.
INSTANTIATE_TEST_SUITE_P(Depreciation, Financial, testing::Values(
    FunctionCase{"SLN(30000,7500,10)", [] { return SLN(30000, 7500, 10); }, 2250.0},
    FunctionCase{"SLN(30000,7500,0)", [] { return SLN(30000, 7500, 0); }, std::nullopt},
    FunctionCase{"SYD(30000,7500,10,1)", [] { return SYD(30000, 7500, 10, 1); }, 4090.909090909091},
    FunctionCase{"SYD(30000,7500,10,10)", [] { return SYD(30000, 7500, 10, 10); }, 409.09090909090907},
    FunctionCase{"SYD(30000,7500,10,11)", [] { return SYD(30000, 7500, 10, 11); }, std::nullopt},
    FunctionCase{"SYD(30000,7500,0,1)", [] { return SYD(30000, 7500, 0, 1); }, std::nullopt}));

// An empty answer says whether the data make no sense or only miss the function's domain.
TEST(EmptyAnswer, TellsSenselessDataFromAMissedDomain)
{
    // The flag is true where the arithmetic yields no usable number, as with PV's 10 * 1e308, and
    // false for a period or a life outside the permitted range. It is also false for an answer
    // that holds a value.
    const std::pair<Answer, bool> cases[] = {
        {PMT(0.005, 0, 1000, 0, 0), false},                  // no periods
        {IPMT(0.005, 13, 12, 1000, 0, 0), false},            // a period after the last
        {PPMT(0.005, 0, 12, 1000, 0, 0), false},
        {SLN(30000, 7500, 0), false},                        // no useful life
        {SYD(30000, 7500, 10, 11), false},
        {PMT(0.005, 12, 1e308, 0, 0), false},                // finite: 8.6e306
        {PMT(0.5, 12, 1e308, 0, 0), true},                   // beyond any double
        {FV(0.005, 12, -1e308, -1e308, 0), true},
        {PV(0, 10, -1e308, 0, 0), true},
        {IPMT(10, 2, 500, 1e300, 0, 0), true},
        {NPER(0.005, -40, 10000, 0, 0), true},               // never covers the interest
        {NPER(0, 0, 1000, 0, 0), true},                      // no payment at all
        {NPV(-1, kSmall), true},
        {SLN(1e308, -1e308, 1), true},
        {IRR(kAllPositive, 0.1), true},
    };
    // The index names the failing row and also picks out the one row with a value.
    int i = 0;
    for (const auto& [answer, senseless] : cases) {
        EXPECT_EQ(answer.isSenseless(), senseless) << "case " << i;
        // Row 5, the PMT of 8.6e306, is the only one that must hold a number. The 5 is a position
        // in the table, so a row added or moved ahead of it means changing this line as well.
        EXPECT_EQ(answer.has_value(), !senseless && i == 5) << "case " << i;
        ++i;
    }
}

} // namespace
