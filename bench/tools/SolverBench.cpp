// The equation tab as nbx3 solve drives it (three equations typed and added, then solved),
// the solver alone, and the floor: the same system by plain double-precision elimination.
#include "EquationSolver.h"
#include "EquationTab.h"

#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

// Answers each message with Ok and each input request with no value, so the tab can run in a timed
// loop without waiting for a user.
class SilentDialogs final : public Dialogs {
public:
    MsgAnswer message(const QString&, const QString&, MsgIcon, MsgButtons) override { return MsgAnswer::Ok; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
};

// Each row holds three coefficients and the right side: the first reads x + 2y - 3z = 3. Its
// pivots, 1, -8 and 3.25, are all nonzero, so the plain elimination can run without swapping rows.
const EquationSolver::Rows kExample{{{1, 2, -3, 3}, {3, -2, 1, 0}, {2, 1, 1, 8}}};
// The first row begins with 0, so elimination without row swaps would divide by zero; that is why
// the floor uses kExample alone.
const EquationSolver::Rows kNoXFirst{{{0, 1, 1, 2}, {1, 0, 1, 2}, {1, 1, 0, 2}}}; // the pivoting path

// The floor: Gaussian elimination without pivoting, no rounding, no checks.
void BM_FloorPlainElimination(benchmark::State& state)
{
    for (auto _ : state) {
        // Filled anew in each pass, because the elimination overwrites it.
        double m[3][4];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = kExample[size_t(r)][size_t(c)];
        // Makes the compiler assume the matrix may have changed, so it cannot work the answer out
        // beforehand from the constants.
        benchmark::DoNotOptimize(m);
        for (int p = 0; p < 3; ++p)
            for (int r = p + 1; r < 3; ++r) {
                // For the second row f = 3 / 1 = 3, which turns 3, -2, 1, 0 into 0, -8, 10, -9.
                const double f = m[r][p] / m[p][p];
                for (int c = p; c < 4; ++c)
                    m[r][c] -= f * m[p][c];
            }
        double x[3];
        // Back substitution runs from the last row up, since each row needs the unknowns after it:
        // z = 5.375 / 3.25, about 1.654, comes first.
        for (int r = 2; r >= 0; --r) {
            double s = m[r][3];
            for (int c = r + 1; c < 3; ++c)
                s -= m[r][c] * x[c];
            x[r] = s / m[r][r];
        }
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_FloorPlainElimination);

void BM_SolveThree(benchmark::State& state, const EquationSolver::Rows& rows)
{
    for (auto _ : state) {
        EquationSolver::Rows input = rows;
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(EquationSolver::solveThree(input));
    }
}
BENCHMARK_CAPTURE(BM_SolveThree, elimination, kExample);
BENCHMARK_CAPTURE(BM_SolveThree, pivoted, kNoXFirst);

void BM_EquationTabAsNbx3Solve(benchmark::State& state)
{
    SilentDialogs dialogs;
    const EquationTab::Boxes boxes[3] = {{"1", "2", "-3", "3"}, {"3", "-2", "1", "0"}, {"2", "1", "1", "8"}};
    for (auto _ : state) {
        // A new tab for each pass, so no equations pile up from the pass before; its construction
        // is part of the measured time.
        EquationTab tab(dialogs, QLocale::c());
        for (const auto& b : boxes)
            tab.add(b);
        tab.SolveEquations();
        benchmark::DoNotOptimize(tab.fmuLabel7);
    }
}
BENCHMARK(BM_EquationTabAsNbx3Solve)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
