#pragma once
#include <QString>

// Decimal rounding done on decimal digits: the exact digits of a double, so a value rounds
// as the tape writes it (2.675 is 2.67: the nearest double lies just below the half), or the
// digits of a text, which round as they are written.
namespace DecimalText {

enum class Half { AwayFromZero, ToEven };

// The digits of |x| in fixed notation, as few as give x back: 0.1 -> "0.1", 1e20 -> "1" and 20 zeros.
QString shortestFixed(double x);

// Every digit of |x| in fixed notation, exactly as the double holds it, with no trailing zeros:
// 0.1 -> "0.1000000000000000055511151231257827021181583404541015625".
QString exactFixed(double x);

// |x| rounded to `places` decimals on its exact value, in the form of round() below.
QString roundedFixed(double x, int places, Half half);

// `digits` is an unsigned decimal text ("123.456", "7", ".5"); the result has exactly
// `places` digits after the point (no point for 0) and at least one digit before it.
QString round(const QString& digits, int places, Half half);

// The pattern "#.00": two decimals rounded half away from zero, no separators and no "0"
// before the point (0.5 -> ".50", 0 -> ".00", -12 -> "-12.00"). The value itself is
// rounded, so the cents agree with the tape's fixed form of x.
QString hashDot00(double x);

// The number at the start of a text: leading blanks, an optional sign, digits with a decimal
// point and an exponent; anything else ends it, and no number at all gives 0.
double leadingNumber(const QString& text);

// The same number as a plain decimal text, exponent worked in, digits as written: "1.5E+03"
// -> "1500", " -12.50x" -> "-12.50", "abc" -> "0". An exponent above 400 (no double that
// large) gives the empty text.
QString leadingDecimal(const QString& text);
} // namespace DecimalText
