/*
 * Checks the equation calculator below the window: typed text goes into an EquationTab, which
 * stores rows of single-precision numbers, solves them and writes the answer to its label strings
 * or a message to a recording dialog. Parameterised suites run one body over tables of solvable
 * and unsolvable systems, and further tests call EquationSolver directly with float rows. A
 * reference copy of the elimination steps gives the exact floats the solver has to match. The
 * order of calls matters: the mode is chosen first, then rows are added, then the system is
 * solved, and rows stay stored after a solve.
 */
#include "EquationSolver.h"
#include "EquationTab.h"
#include "NumberFormats.h"
#include "PlatformDoubles.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Boxes = EquationTab::Boxes;

struct Tab {
    // Declared before tab because tab is constructed with a reference to it; members are built in
    // this order and destroyed in reverse.
    RecordingDialogs dialogs;
    EquationTab tab{dialogs, QLocale::c()};

    // Ignores what add returns, so a refused row passes unnoticed here. Tests that depend on
    // acceptance call add themselves and assert it.
    void enter(std::initializer_list<Boxes> equations)
    {
        for (const Boxes& b : equations)
            tab.add(b);
    }
    QStringList solution() const { return {tab.fmuLabel5, tab.fmuLabel6, tab.fmuLabel7}; }
};

// The cells are text as typed: the coefficients of x, y and z, then the right-hand side. With two
// unknowns the third cell is not read, so the tables put "-", an empty text or words there.
Boxes row(const char* a, const char* b, const char* c, const char* d)
{
    return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

// Systems that solve, in either mode: the labels as the user reads them.
struct SolveCase {
    const char* name;
    bool three;
    std::vector<Boxes> equations;
    QStringList labels;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class Solves : public testing::TestWithParam<SolveCase> {};

TEST_P(Solves, ShowsTheSolutionAndStartsANewSystem)
{
    const SolveCase& c = GetParam();
    Tab t;
    // The mode has to be set before the rows go in: with three unknowns add also checks the third
    // cell, and the two-unknown cases hold no number there.
    if (!c.three)
        t.tab.selectTwoUnknowns();
    for (const Boxes& b : c.equations)
        ASSERT_TRUE(t.tab.add(b));
    t.tab.SolveEquations();
    EXPECT_TRUE(t.dialogs.shown.empty()) << t.dialogs.lastText().toStdString();
    EXPECT_EQ(t.solution(), c.labels);
    EXPECT_EQ(t.tab.mEqCount, 0);
    EXPECT_EQ(t.tab.frameCaption, QString());
}

// The instruction system has the exact solution 41/26, 83/26 and 43/26, which round to the labels
// shown. Whole results keep their decimal point, and with two unknowns the third label becomes
// empty.
INSTANTIATE_TEST_SUITE_P(Examples, Solves, testing::Values(
    SolveCase{"instruction", true, {row("1", "2", "-3", "3"), row("3", "-2", "1", "0"), row("2", "1", "1", "8")},
              {"X = 1.5769", "Y = 3.1923", "Z = 1.6538"}},
    SolveCase{"whole", true, {row("1", "1", "1", "6"), row("2", "-1", "1", "3"), row("1", "2", "-1", "2")},
              {"X = 1.", "Y = 2.", "Z = 3."}},
    SolveCase{"two", false, {row("1", "1", "-", "3"), row("1", "-1", "-", "1")}, {"X = 2.", "Y = 1.", ""}},
    SolveCase{"twoHalves", false, {row("2", "0", "", "-1"), row("0", "4", "", "2")}, {"X = -0.5", "Y = 0.5", ""}}));

// Systems the elimination cannot divide its way through, solved by Cramer's rule.
INSTANTIATE_TEST_SUITE_P(MendedThree, Solves, testing::Values(
    SolveCase{"noXInTheFirst", true, {row("0", "1", "1", "2"), row("1", "0", "1", "2"), row("1", "1", "0", "2")},
              {"X = 1.", "Y = 1.", "Z = 1."}},
    SolveCase{"E1ZeroWhenB1A2EqualsB2A1", true,
              {row("1", "1", "1", "3"), row("2", "2", "1", "5"), row("1", "-1", "1", "1")}, {"X = 1.", "Y = 1.", "Z = 1."}},
    SolveCase{"RPlusPZeroWhenA2IsZero", true,
              {row("1", "1", "1", "6"), row("0", "1", "2", "8"), row("1", "2", "1", "8")}, {"X = 1.", "Y = 2.", "Z = 3."}}));

// Systems whose single-precision steps give a result their own equations refute (a tiny first
// coefficient), or meet a determinant that underflows to 0 in single precision: solved by
// elimination with partial pivoting. Exact solutions: 0.25, -0.75, 1.75 (to 1e-7 with the
// coefficient 1e-7), and x = y = 1/1e-30.
INSTANTIATE_TEST_SUITE_P(Pivoted, Solves, testing::Values(
    SolveCase{"tinyFirstCoefficient", true,
              {row("0.0000001", "1", "1", "1"), row("1", "2", "3", "4"), row("5", "6", "7", "9")},
              {"X = 0.25", "Y = -0.75", "Z = 1.75"}},
    // Exactly 0.2500250025, -0.7500500050, 1.7500250025 (the first coefficient as stored).
    SolveCase{"smallFirstCoefficient", true,
              {row("0.0001", "1", "1", "1"), row("1", "2", "3", "4"), row("5", "6", "7", "9")},
              {"X = 0.25", "Y = -0.7501", "Z = 1.75"}},
    SolveCase{"tinyFirstCoefficientTwo", false, {row("1e-7", "1", "", "1"), row("1", "1", "", "2")},
              {"X = 1.", "Y = 1.", ""}},
    SolveCase{"determinantBelowSingle", false, {row("1e-25", "0", "", "1e-25"), row("0", "1e-25", "", "2e-25")},
              {"X = 1.", "Y = 2.", ""}}));

TEST(SolveEquations, TheTinyDeterminantSystemSolves)
{
    using namespace EquationSolver;
    // The determinant is 1e-30 * 1e-30 = 1e-60, far below the smallest float of about 1.4e-45, so
    // a solver that stored it as a float would take this system for a singular one. The unused
    // third row and column are zero.
    const Rows rows{{{1e-30f, 0, 0, 1}, {0, 1e-30f, 0, 1}, {}}};
    const TwoResult result = solveTwo(rows);
    ASSERT_TRUE(std::holds_alternative<Solution>(result));
    // Divided in double and narrowed once, so the exact comparisons below expect the correctly
    // rounded float.
    const float expected = float(1 / double(1e-30f));
    EXPECT_EQ(std::get<Solution>(result).x, expected);
    EXPECT_EQ(std::get<Solution>(result).y, expected);

    Tab t;
    t.tab.selectTwoUnknowns();
    t.enter({row("1e-30", "0", "-", "1"), row("0", "1e-30", "-", "1")});
    t.tab.SolveEquations();
    EXPECT_TRUE(t.dialogs.shown.empty()) << t.dialogs.lastText().toStdString();
    EXPECT_EQ(t.tab.fmuLabel5, QStringLiteral("X = ") + NumberFormats::upToFourDecimals(expected, QLocale::c()));
}

// Every solution given satisfies its own equations: each residual within 1e-5 of the
// equation's terms' sizes, over systems whose coefficients span many powers of ten.
TEST(SolveEquations, NoSolutionItsEquationsRefute)
{
    // The fixed seed draws the same systems on every run with the same standard library, so the k
    // printed by a failure leads back to its system.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(-1, 1);
    std::uniform_int_distribution<int> exponent(-8, 8);
    // One draw in five gives an exact zero, so that singular systems and zero pivots turn up; the
    // others reach from tiny values up to a magnitude of 1e8.
    const auto coefficient = [&] { return random() % 5 == 0 ? 0.0f : mantissa(random) * std::pow(10.0f, float(exponent(random))); };
    int solved = 0;
    for (int k = 0; k < 20000; ++k) {
        EquationSolver::Rows rows{};
        for (auto& r : rows)
            for (float& v : r)
                v = coefficient();
        const bool three = k % 2 == 0;
        const int n = three ? 3 : 2;
        EquationSolver::Solution s;
        if (three) {
            const auto result = EquationSolver::solveThree(rows);
            // A refusal is skipped, not failed. The count checked after the loop keeps a solver
            // that refuses too much from passing.
            if (!std::holds_alternative<EquationSolver::Solution>(result))
                continue;
            s = std::get<EquationSolver::Solution>(result);
        } else {
            const auto result = EquationSolver::solveTwo(rows);
            if (!std::holds_alternative<EquationSolver::Solution>(result))
                continue;
            s = std::get<EquationSolver::Solution>(result);
        }
        ++solved;
        const double x[3] = {s.x, s.y, three ? s.z : 0.0};
        // The tolerance uses the largest unknown for each term, not the term's own unknown. For 2x
        // = 4 with x = 2 and the others 0, sizes is 4 and the permitted residual is 1e-5 * (4 + 4)
        // = 8e-5.
        const double largest = std::max({std::fabs(x[0]), std::fabs(x[1]), std::fabs(x[2])});
        for (int i = 0; i < n; ++i) {
            double lhs = 0, sizes = 0;
            for (int j = 0; j < n; ++j) {
                // Summed in double, so the check adds next to no rounding of its own to the error
                // it measures.
                lhs += double(rows[size_t(i)][size_t(j)]) * x[j];
                sizes += std::fabs(double(rows[size_t(i)][size_t(j)])) * largest;
            }
            const double d = rows[size_t(i)][3];
            ASSERT_LE(std::fabs(lhs - d), 1e-5 * (sizes + std::fabs(d))) << "system " << k << " equation " << i;
        }
    }
    EXPECT_GT(solved, 18000); // the rest are singular: a zero column or row
}

// The elimination as written, every stored value in single precision.
EquationSolver::Solution specifiedSteps(const EquationSolver::Rows& r)
{
    // Each array is an equation in y and z, stored as y coefficient, z coefficient, right side: e1
    // removes x from rows 0 and 1, e2 from rows 1 and 2. The instruction system gives e1 = {8,
    // -10, 9} and e2 = {-7, -1, -24}.
    float e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
        // The product of two floats is exact in double, so narrowing it rounds just once. Leaving
        // out a cast or joining two steps changes the last bits, and the test compares those.
        float t1 = float(double(r[1][i + 1]) * r[0][0]);
        float t2 = float(double(r[0][i + 1]) * r[1][0]);
        e1[i] = float(-(double(t1) - t2));
        t1 = float(double(r[2][i + 1]) * r[1][0]);
        t2 = float(double(r[1][i + 1]) * r[2][0]);
        e2[i] = float(-(double(t1) - t2));
    }
    // These remove y from e1 and e2. For the instruction system p = -8, q = -192, rr = -70 and s =
    // 63, so z = (63 - 192) / (-70 - 8) = 129/78, about 1.6538.
    const float p = float(double(e2[1]) * e1[0]), q = float(double(e2[2]) * e1[0]);
    const float rr = float(-(double(e2[0]) * e1[1])), s = float(-(double(e2[0]) * e1[2]));
    EquationSolver::Solution out;
    // Nothing here guards the three divisors. The systems passed in need a first coefficient, an
    // e1[0] and a sum rr + p that are not zero.
    out.z = float((double(s) + q) / (double(rr) + p));
    out.y = float((e1[2] - double(out.z) * e1[1]) / e1[0]);
    out.x = float((r[0][3] - double(out.y) * r[0][1] - double(out.z) * r[0][2]) / r[0][0]);
    return out;
}

// The comparison is exact, without a tolerance, so reordering the solver's arithmetic or keeping
// an intermediate value in double can fail it even when the answer gets more accurate.
TEST(SolveEquations, ElimationGivesExactlyTheSinglePrecisionSteps)
{
    const EquationSolver::Rows systems[] = {
        {{{1, 2, -3, 3}, {3, -2, 1, 0}, {2, 1, 1, 8}}},
        {{{1, 1, 1, 3}, {1, 1.0001f, 1, 3.0001f}, {1, 1, 1.0001f, 3.0001f}}}, // ill-conditioned
        {{{0.3f, 7.1f, -2.2f, 1e4f}, {1e3f, 0.7f, 3, -5}, {2.5f, -1e-3f, 9, 0.1f}}},
    };
    for (const auto& system : systems) {
        const auto result = EquationSolver::solveThree(system);
        ASSERT_TRUE(std::holds_alternative<EquationSolver::Solution>(result));
        const auto got = std::get<EquationSolver::Solution>(result);
        const auto want = specifiedSteps(system);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.z, want.z);
    }
}

// The ill-conditioned system really differs from the double-precision answer (1, 1, 1).
TEST(SolveEquations, SinglePrecisionShowsInTheFourDecimals)
{
    Tab t;
    // Floats near 3 lie about 2.4e-7 apart, roughly 0.2 percent of the 0.0001 that is left once
    // the equal parts cancel. That is enough to show in four decimals.
    t.enter({row("1", "1", "1", "3"), row("1", "1.0001", "1", "3.0001"), row("1", "1", "1.0001", "3.0001")});
    t.tab.SolveEquations();
    // The rows can still be read here because a solve sets the count to 0 but leaves mRows as it
    // was.
    const auto want = specifiedSteps(t.tab.mRows);
    EXPECT_EQ(t.tab.fmuLabel5, QStringLiteral("X = ") + NumberFormats::upToFourDecimals(want.x, QLocale::c()));
    EXPECT_NE(t.tab.fmuLabel5, QStringLiteral("X = 1."));
}

// Systems without one solution: the message, and nothing else changes.
struct FailCase {
    const char* name;
    bool three;
    std::vector<Boxes> equations;
    const char* message;
    const char* title;
};

void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

class Fails : public testing::TestWithParam<FailCase> {};

TEST_P(Fails, ShowsItsMessageAndKeepsTheCount)
{
    const FailCase& c = GetParam();
    Tab t;
    if (!c.three)
        t.tab.selectTwoUnknowns();
    for (const Boxes& b : c.equations)
        ASSERT_TRUE(t.tab.add(b));
    // Taken after the adds, since each accepted row changes the caption; the failed solve has to
    // leave this one in place.
    const QString caption = t.tab.frameCaption;
    t.tab.SolveEquations();
    ASSERT_EQ(t.dialogs.shown.size(), 1u);
    EXPECT_EQ(t.dialogs.shown[0].text.toStdString(), c.message);
    EXPECT_EQ(t.dialogs.shown[0].title.toStdString(), c.title);
    EXPECT_EQ(t.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(t.dialogs.shown[0].buttons, MsgButtons::Ok);
    // These are the texts of a new tab, so a failed solve has written to none of the three labels.
    EXPECT_EQ(t.solution(), (QStringList{" x =", " y =", " z ="}));
    EXPECT_EQ(t.tab.mEqCount, int(c.equations.size()));
    EXPECT_EQ(t.tab.frameCaption, caption);
}

// The title of the two-unknown messages. The three-unknown failures are titled "Error" and carry
// the program's name inside their text.
const char* const kApp = "numbrix3";

// Every determinant here is 0, and the right sides decide the message. For 1, 2 | 3 and 2, 4 | 6
// the cross product 1*6 - 2*3 is 0, so there are endless solutions; with 7 it is 1, so there is
// none.
INSTANTIATE_TEST_SUITE_P(TwoUnknowns, Fails, testing::Values(
    FailCase{"proportionalConsistent", false, {row("1", "2", "-", "3"), row("2", "4", "-", "6")}, "方程无穷解。", kApp},
    FailCase{"proportionalInconsistent", false, {row("1", "2", "-", "3"), row("2", "4", "-", "7")}, "方程无解。", kApp},
    FailCase{"allZero", false, {row("0", "0", "-", "0"), row("0", "0", "-", "0")}, "方程无穷解。", kApp},
    FailCase{"zeroCoefficientsNonZeroSide", false, {row("0", "0", "-", "0"), row("0", "0", "-", "5")}, "方程无解。", kApp},
    FailCase{"oneZeroRow", false, {row("0", "0", "-", "0"), row("1", "2", "-", "3")}, "方程无穷解。", kApp},
    FailCase{"oneImpossibleRow", false, {row("1", "2", "-", "3"), row("0", "0", "-", "5")}, "方程无解。", kApp}));

// In the steps of specifiedSteps, two equations or a consistent singular system end in 0/0,
// reported as error 6. The inconsistent one has e1 = {0, 0, -1} and e2[0] = 2, so z would be 2/0:
// error 11. The last case forms 1e30 * 1e30, beyond the largest float of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(ThreeUnknowns, Fails, testing::Values(
    FailCase{"twoEquationsOnly", true, {row("1", "2", "-3", "3"), row("3", "-2", "1", "0")},
             "Error #  6 公式或数据可能有错 numbrix3\r溢出", "Error"},
    FailCase{"singularConsistent", true, {row("1", "2", "3", "4"), row("2", "4", "6", "8"), row("1", "1", "1", "1")},
             "Error #  6 公式或数据可能有错 numbrix3\r溢出", "Error"},
    FailCase{"singularInconsistent", true, {row("1", "2", "3", "4"), row("2", "4", "6", "9"), row("1", "1", "1", "1")},
             "Error #  11 公式或数据可能有错 numbrix3\r除数为零", "Error"},
    FailCase{"productBeyondSingle", true, {row("1e30", "1e30", "1", "1"), row("1e30", "1", "1", "1"), row("1", "1", "1", "1")},
             "Error #  6 公式或数据可能有错 numbrix3\r溢出", "Error"}));

// The equation text of one added row.
struct TextCase {
    bool three;
    Boxes boxes;
    const char* text;
};

TEST(AddEquation, WritesTheEquationText)
{
    // A coefficient of 1 is left out and -1 leaves just its sign, but 0 is written. Numbers are
    // printed from their value, so "2e1" becomes 20, and a blank stands before the equals sign
    // with three unknowns only.
    const TextCase cases[] = {
        {true, row("1", "2", "-3", "3"), "x+2y-3z =3"},
        {true, row("3", "-2", "1", "0"), "3x-2y+z =0"},
        {true, row("2", "1", "1", "8"), "2x+y+z =8"},
        {false, row("2", "-1", "anything", "5"), "2x-y=5"},
        {true, row("1", "0", "1", "1"), "x+0y+z =1"},
        {true, row("-1", "-1", "-1", "-1"), "-x-y-z =-1"},
        {true, row(" 1.5 ", "2e1", "-0.25", "1"), "1.5x+20y-0.25z =1"},
        {false, row("-2", "+1", "", "-1"), "-2x+y=-1"},
    };
    for (const TextCase& c : cases) {
        Tab t;
        if (!c.three)
            t.tab.selectTwoUnknowns();
        ASSERT_TRUE(t.tab.add(c.boxes)) << c.text;
        EXPECT_EQ(t.tab.fmuLabel4.toStdString(), std::string(c.text) + "\r\n");
    }
}

TEST(AddEquation, CountsAndCaptionsTheNextEquation)
{
    Tab t;
    // The caption names the next equation, so it reads 4 after the third although a fourth is
    // refused.
    const char* captions[] = {"方程式2", "方程式3", "方程式4"};
    for (int i = 0; i < 3; ++i) {
        t.tab.add(row("1", "2", "3", "4"));
        EXPECT_EQ(t.tab.frameCaption.toStdString(), captions[i]);
        EXPECT_EQ(t.tab.mEqCount, i + 1);
    }
    EXPECT_EQ(t.tab.fmuLabel4.count(QStringLiteral("\r\n")), 3);
    EXPECT_EQ(t.tab.mRows[2], (EquationSolver::Row{1, 2, 3, 4}));
}

TEST(AddEquation, RefusesAFullSystemAndBadNumbers)
{
    // The flag selects three unknowns and is also the expected refusal. 1e39 is a valid double but
    // exceeds the float range, so it is refused like text that is no number.
    const std::pair<Boxes, bool> refused[] = {
        {row("1", "x", "1", "1"), true}, {row("1", "1", "1", ""), true},    {row("1", "1", "1", "1e39"), true},
        {row("1", "1", "inf", "1"), true}, {row("1", "2", "x", "3"), false}, // the hidden z box is not checked
    };
    for (const auto& [boxes, three] : refused) {
        Tab t;
        if (!three)
            t.tab.selectTwoUnknowns();
        const bool taken = t.tab.add(boxes);
        EXPECT_EQ(taken, !three);
        EXPECT_EQ(t.dialogs.shown.empty(), !three);
        if (three) {
            EXPECT_EQ(t.dialogs.lastText(), QStringLiteral("请检查输入的数据！"));
            EXPECT_EQ(t.tab.mEqCount, 0);
            EXPECT_EQ(t.tab.frameCaption, QStringLiteral("方程式 1"));
        }
    }
    for (const bool three : {true, false}) {
        Tab t;
        if (!three)
            t.tab.selectTwoUnknowns();
        const int full = three ? 3 : 2;
        for (int i = 0; i < full; ++i)
            t.tab.add(row("1", "2", "3", "4"));
        const QString before = t.tab.fmuLabel4;
        // A full system refuses even a valid row, and neither the count nor the listed text may
        // change.
        EXPECT_FALSE(t.tab.add(row("5", "6", "7", "8")));
        EXPECT_EQ(t.dialogs.lastText(), QStringLiteral("天啊，还要添加什么呀！？"));
        EXPECT_EQ(t.tab.mEqCount, full);
        EXPECT_EQ(t.tab.fmuLabel4, before);
    }
}

TEST(AddEquation, TheFirstOfANewSystemEmptiesTheEquationList)
{
    Tab t;
    t.tab.selectTwoUnknowns();
    t.enter({row("1", "1", "-", "3"), row("1", "-1", "-", "1")});
    t.tab.SolveEquations();
    // The solve put the count back to 0, so this add counts as the first of a system and replaces
    // the two listed equations instead of following them.
    t.tab.add(row("2", "1", "-", "3"));
    EXPECT_EQ(t.tab.fmuLabel4, QStringLiteral("2x+y=3\r\n"));
}

TEST(AddEquation, ModeSwitchesKeepCountAndRows)
{
    Tab t;
    t.tab.add(row("1", "2", "3", "4"));
    t.tab.selectTwoUnknowns();
    EXPECT_EQ(t.tab.mEqCount, 1);
    // The z coefficient 3 survives the switch to two unknowns, so switching back finds the row
    // complete.
    EXPECT_EQ(t.tab.mRows[0], (EquationSolver::Row{1, 2, 3, 4}));
}

TEST(ClearEquations, EmptiesRowsLabelsAndCountButNotTheCaption)
{
    Tab t;
    t.enter({row("1", "2", "3", "4"), row("5", "6", "7", "8")});
    // Unlike a solve, clear also zeroes the stored rows, so nothing is left over for a later short
    // system.
    t.tab.clear();
    EXPECT_EQ(t.tab.mEqCount, 0);
    EXPECT_EQ(t.tab.mRows, EquationSolver::Rows{});
    EXPECT_EQ(t.tab.fmuLabel4, QString());
    EXPECT_EQ(t.solution(), (QStringList{"", "", ""}));
    EXPECT_EQ(t.tab.frameCaption, QStringLiteral("方程式3"));
}

// Rows left from an earlier system take part when a system is solved short.
TEST(SolveEquations, AShortSystemUsesTheRowsLeftOver)
{
    Tab t;
    t.enter({row("1", "1", "1", "6"), row("2", "-1", "1", "3"), row("1", "2", "-1", "2")});
    t.tab.SolveEquations();
    // Only rows 0 and 1 are written again; row 2 still holds 1, 2, -1 | 2, which completes the
    // system. The count stays at 2, whereas a full system's solve sets it to 0.
    t.enter({row("1", "1", "1", "6"), row("2", "-1", "1", "3")});
    t.tab.SolveEquations();
    EXPECT_EQ(t.solution(), (QStringList{"X = 1.", "Y = 2.", "Z = 3."}));
    EXPECT_EQ(t.tab.mEqCount, 2);
}

// Rounding comes before trimming: 99999.99999 carries over to "100000.", and -0.00001 becomes "0."
// without a minus sign.
TEST(FourDecimalsForm, KeepsThePointAndDropsTrailingZeros)
{
    const std::pair<double, const char*> cases[] = {
        {1, "1."},       {-0.5, "-0.5"},  {1.576923, "1.5769"}, {0, "0."},          {-0.00001, "0."},
        {1234567, "1234567."}, {0.12345, "0.1235"}, {-2.25, "-2.25"}, {99999.99999, "100000."},
    };
    for (const auto& [x, text] : cases)
        EXPECT_EQ(NumberFormats::upToFourDecimals(x, QLocale::c()).toStdString(), text) << x;
    EXPECT_EQ(NumberFormats::upToFourDecimals(1.5, QLocale(QLocale::German)), QStringLiteral("1,5"));
}

} // namespace
