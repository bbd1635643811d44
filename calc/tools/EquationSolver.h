#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <variant>

// Linear systems of two or three equations, solved in single precision: every product,
// difference and quotient is rounded to single precision when it is stored in a named
// variable, so results match the figures users check against.
namespace EquationSolver {

// a, b, c, d of a·x + b·y + c·z = d.
using Row = std::array<float, 4>;
using Rows = std::array<Row, 3>;

struct Solution {
    float x = 0, y = 0, z = 0;
};
// The two-unknown system has no single solution.
enum class Singular { Infinite, NoSolution };
// An arithmetic failure as the runtime reports it.
struct ArithmeticError {
    int32_t number;
    QString description;
};

namespace Errors {
constexpr int32_t Overflow = 6;
constexpr int32_t DivisionByZero = 11;
} // namespace Errors

using ThreeResult = std::variant<Solution, ArithmeticError>;
using TwoResult = std::variant<Solution, Singular, ArithmeticError>;

// Elimination of x, then z, then back-substitution. When a1, E1(1) or R + P is 0, which the
// elimination divides by, or the result fails its own equations (a tiny a1), elimination
// with partial pivoting in double precision on the same coefficients.
ThreeResult solveThree(const Rows& rows);
// Cramer's rule on rows 1 and 2 (columns a, b, d); where the determinant is 0 in single
// precision only, or the result fails the equations, partial pivoting in double precision.
TwoResult solveTwo(const Rows& rows);

} // namespace EquationSolver
