/*
 * Solves small linear systems and returns the outcome as a variant. The helpers throw Raised on
 * overflow or a zero divisor, and both public functions catch it and return its error as a value.
 * Calls to single() mark where a result is rounded to single precision; adding, moving or removing
 * one can change the digits shown.
 */
#include "EquationSolver.h"

#include <cmath>
#include <limits>

namespace EquationSolver {
namespace {

const QString kOverflow = QStringLiteral("溢出");
const QString kDivisionByZero = QStringLiteral("除数为零");

struct Raised {
    ArithmeticError error;
};

// Storing into a single-precision variable: out of range is an overflow.
float single(double value)
{
    // A value beyond the float range becomes infinite in the cast, and NaN fails the same test, so
    // both are raised as Overflow.
    const float f = float(value);
    if (!std::isfinite(f))
        throw Raised{{Errors::Overflow, kOverflow}};
    return f;
}

// 0/0 is an overflow, as the runtime's floating division reports it.
double quotient(double numerator, double denominator)
{
    if (denominator == 0)
        throw Raised{numerator == 0 ? ArithmeticError{Errors::Overflow, kOverflow}
                                    : ArithmeticError{Errors::DivisionByZero, kDivisionByZero}};
    return numerator / denominator;
}

double det3(double a1, double b1, double c1, double a2, double b2, double c2, double a3, double b3, double c3)
{
    return a1 * (b2 * c3 - b3 * c2) - b1 * (a2 * c3 - a3 * c2) + c1 * (a2 * b3 - a3 * b2);
}

// Each numerator is the determinant with that unknown's column replaced by d. Only the three
// quotients are rounded. With d = 0 there is no solution to return, and x, evaluated first, picks
// the error: Overflow if dx is 0 too, otherwise DivisionByZero.
Solution cramerThree(const Rows& r)
{
    const auto& [a1, b1, c1, d1] = r[0];
    const auto& [a2, b2, c2, d2] = r[1];
    const auto& [a3, b3, c3, d3] = r[2];
    const double d = det3(a1, b1, c1, a2, b2, c2, a3, b3, c3);
    const double dx = det3(d1, b1, c1, d2, b2, c2, d3, b3, c3);
    const double dy = det3(a1, d1, c1, a2, d2, c2, a3, d3, c3);
    const double dz = det3(a1, b1, d1, a2, b2, d2, a3, b3, d3);
    return {single(quotient(dx, d)), single(quotient(dy, d)), single(quotient(dz, d))};
}

// E(i) := −(T1 − T2) with T1 := lower(i+1)·upperA and T2 := upper(i+1)·lowerA, each stored.
std::array<float, 3> eliminateX(const Row& upper, const Row& lower)
{
    // Holds the y, z and right-hand coefficients left once x is gone. For x+y+z=6 above 2x-y+z=3
    // it becomes 3, 1, 9, meaning 3y+z=9.
    std::array<float, 3> e{};
    for (int i = 0; i < 3; ++i) {
        const float t1 = single(double(lower[i + 1]) * upper[0]);
        const float t2 = single(double(upper[i + 1]) * lower[0]);
        e[i] = single(-(double(t1) - t2));
    }
    return e;
}

ThreeResult eliminate(const Rows& r)
{
    const auto& [a1, b1, c1, d1] = r[0];
    if (a1 == 0)
        return cramerThree(r);
    const auto e1 = eliminateX(r[0], r[1]);
    if (e1[0] == 0)
        return cramerThree(r);
    const auto e2 = eliminateX(r[1], r[2]);
    // Removes y from the two reduced rows, leaving (rr+p)·z = s+q. Continuing with x+2y-z=2 as the
    // third row, e2 is -5, 3, -1, so p=9, q=-3, rr=5 and s=45. That gives z=42/14=3, then
    // y=(9-3)/3=2 and x=6-2-3=1.
    const float p = single(double(e2[1]) * e1[0]);
    const float q = single(double(e2[2]) * e1[0]);
    const float rr = single(-(double(e2[0]) * e1[1]));
    const float s = single(-(double(e2[0]) * e1[2]));
    // A zero here doesn't prove the system singular. With a2 = 0 both reduced rows are multiples
    // of row 2 and cancel, though the three equations may still have one solution.
    if (double(rr) + p == 0)
        return cramerThree(r);
    Solution out;
    out.z = single(quotient(double(s) + q, double(rr) + p));
    out.y = single(quotient(e1[2] - double(out.z) * e1[1], e1[0]));
    out.x = single(quotient(d1 - double(out.y) * b1 - double(out.z) * c1, a1));
    return out;
}

// Called once the determinant is 0. If all coefficients are 0, the rows read 0 = d and only the
// right sides count. Otherwise both Cramer numerators must vanish: x+y=2 with 2x+2y=4 gives 0 and
// 0, but with 2x+2y=5 it gives 1, so no solution.
bool consistentWhenSingular(const Rows& r)
{
    const auto& [a1, b1, c1, d1] = r[0];
    const auto& [a2, b2, c2, d2] = r[1];
    if (a1 == 0 && b1 == 0 && a2 == 0 && b2 == 0)
        return d1 == 0 && d2 == 0;
    return single(double(a1) * d2 - double(a2) * d1) == 0 && single(double(b1) * d2 - double(b2) * d1) == 0;
}

} // namespace

ThreeResult solveThree(const Rows& rows)
{
    try {
        return eliminate(rows);
    } catch (const Raised& raised) {
        return raised.error;
    }
}

TwoResult solveTwo(const Rows& rows)
{
    try {
        const auto& [a1, b1, c1, d1] = rows[0];
        const auto& [a2, b2, c2, d2] = rows[1];
        // For x+y=3 and x-y=1, det is -2, x is -4/-2=2 and y is -2/-2=1. The test for 0 is made on
        // the rounded value.
        const float det = single(double(a1) * b2 - double(b1) * a2);
        if (det == 0)
            return consistentWhenSingular(rows) ? Singular::Infinite : Singular::NoSolution;
        Solution out;
        out.x = single(quotient(double(b2) * d1 - double(b1) * d2, det));
        out.y = single(quotient(double(a1) * d2 - double(a2) * d1, det));
        return out;
    } catch (const Raised& raised) {
        return raised.error;
    }
}

} // namespace EquationSolver
