#include "EquationSolver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

// A result holds when every equation does, to rounding well within single precision of
// the equation's own scale (its coefficients' sizes times the largest unknown, and its
// right-hand side).
constexpr double kResidualShare = 1e-5;

// n equations in the first n unknowns: a, b, c and d, or a, b and d.
bool holds(const Rows& r, int n, const Solution& s)
{
    const double unknowns[3] = {s.x, s.y, s.z};
    const double largest = std::max({std::fabs(unknowns[0]), std::fabs(unknowns[1]), std::fabs(unknowns[2])});
    for (int i = 0; i < n; ++i) {
        double sum = -double(r[i][3]), sizes = 0;
        for (int j = 0; j < n; ++j) {
            sum += double(r[i][j]) * unknowns[j];
            sizes += std::fabs(double(r[i][j]));
        }
        if (!(std::fabs(sum) <= kResidualShare * (sizes * largest + std::fabs(double(r[i][3])))))
            return false;
    }
    return true;
}

// Gaussian elimination with partial pivoting in double precision; nothing when a pivot is 0.
std::optional<Solution> pivoted(const Rows& r, int n)
{
    double m[3][4];
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            m[i][j] = r[i][j];
        m[i][n] = r[i][3];
    }
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(m[i][k]) > std::fabs(m[pivot][k]))
                pivot = i;
        if (m[pivot][k] == 0)
            return std::nullopt;
        std::swap(m[k], m[pivot]);
        for (int i = k + 1; i < n; ++i) {
            const double f = m[i][k] / m[k][k];
            for (int j = k; j <= n; ++j)
                m[i][j] -= f * m[k][j];
        }
    }
    double x[3] = {};
    for (int k = n - 1; k >= 0; --k) {
        double sum = m[k][n];
        for (int j = k + 1; j < n; ++j)
            sum -= m[k][j] * x[j];
        x[k] = sum / m[k][k];
    }
    const Solution s{single(x[0]), single(x[1]), single(x[2])};
    if (!holds(r, n, s))
        return std::nullopt;
    return s;
}

// Where the single-precision steps cannot divide their way through, or give a result the equations
// refute. A singular system ends as the division by zero that Cramer's rule meets: 0/0 when
// x's determinant is 0 too, which the runtime reports as an overflow.
Solution fallbackThree(const Rows& r)
{
    if (const std::optional<Solution> s = pivoted(r, 3))
        return *s;
    const auto& [a1, b1, c1, d1] = r[0];
    const auto& [a2, b2, c2, d2] = r[1];
    const auto& [a3, b3, c3, d3] = r[2];
    quotient(det3(d1, b1, c1, d2, b2, c2, d3, b3, c3), 0);
    return {}; // not reached: quotient raises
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
        return fallbackThree(r);
    const auto e1 = eliminateX(r[0], r[1]);
    if (e1[0] == 0)
        return fallbackThree(r);
    const auto e2 = eliminateX(r[1], r[2]);
    const float p = single(double(e2[1]) * e1[0]);
    const float q = single(double(e2[2]) * e1[0]);
    const float rr = single(-(double(e2[0]) * e1[1]));
    const float s = single(-(double(e2[0]) * e1[2]));
    if (double(rr) + p == 0)
        return fallbackThree(r);
    Solution out;
    out.z = single(quotient(double(s) + q, double(rr) + p));
    out.y = single(quotient(e1[2] - double(out.z) * e1[1], e1[0]));
    out.x = single(quotient(d1 - double(out.y) * b1 - double(out.z) * c1, a1));
    if (!holds(r, 3, out))
        return fallbackThree(r);
    return out;
}

bool consistentWhenSingular(const Rows& r)
{
    const auto& [a1, b1, c1, d1] = r[0];
    const auto& [a2, b2, c2, d2] = r[1];
    if (a1 == 0 && b1 == 0 && a2 == 0 && b2 == 0)
        return d1 == 0 && d2 == 0;
    return double(a1) * d2 - double(a2) * d1 == 0 && double(b1) * d2 - double(b2) * d1 == 0;
}

TwoResult fallbackTwo(const Rows& r)
{
    if (const std::optional<Solution> s = pivoted(r, 2))
        return *s;
    return consistentWhenSingular(r) ? Singular::Infinite : Singular::NoSolution;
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
        const float det = single(double(a1) * b2 - double(b1) * a2);
        if (det == 0)
            return fallbackTwo(rows); // also a determinant too small for single precision
        Solution out;
        out.x = single(quotient(double(b2) * d1 - double(b1) * d2, det));
        out.y = single(quotient(double(a1) * d2 - double(a2) * d1, det));
        if (!holds(rows, 2, out))
            return fallbackTwo(rows);
        return out;
    } catch (const Raised& raised) {
        return raised.error;
    }
}

} // namespace EquationSolver
