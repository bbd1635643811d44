#pragma once
#include <QString>

// Decimal rounding done on the digits, so an amount rounds as it is written (2.675 is
// 2.68, although the nearest double lies just below it).
namespace DecimalText {

enum class Half { AwayFromZero, ToEven };

// The digits of |x| in fixed notation, as few as give x back: 0.1 -> "0.1", 1e20 -> "1" and 20 zeros.
QString shortestFixed(double x);

// `digits` is an unsigned decimal text ("123.456", "7", ".5"); the result has exactly
// `places` digits after the point (no point for 0) and at least one digit before it.
QString round(const QString& digits, int places, Half half);

// The pattern "#.00": two decimals rounded half away from zero, no separators and no "0"
// before the point (0.5 -> ".50", 0 -> ".00", -12 -> "-12.00").
QString hashDot00(double x);

// x rounded to two decimals, halves to the even neighbour.
double roundHalfEven2(double x);

// The number at the start of a text: leading blanks, an optional sign, digits with a decimal
// point and an exponent; anything else ends it, and no number at all gives 0.
double leadingNumber(const QString& text);
} // namespace DecimalText
