#pragma once
#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

// The text forms of a result. Decimal point and thousands separator come from the locale
// passed in (the system's, by default).
namespace NumberFormats {

// x rounded to d decimals, "0" before the point, "-" for negatives; no separators.
QString fixed(double x, int decimals, const QLocale& locale = QLocale());
// As fixed, with the integer digits grouped in threes.
QString fixedGrouped(double x, int decimals, const QLocale& locale = QLocale());
// At most 15 significant digits, exponent form from 1E+15 and below 1E-04, sign always shown.
QString general(double x, const QLocale& locale = QLocale());
// Rounded to single precision first, then at most 7 significant digits; beyond the single
// range the value is written in the general form of a double instead of an infinity.
QString generalSingle(double x, const QLocale& locale = QLocale());

// How a form writes a negative value: -1,234.50 or (1,234.50).
enum class Negatives { Minus, Brackets };

// The forms below write x's general-form digits (15 significant): a half at the last shown
// digit rounds away from zero, and shown digits past the 15 are zeros, never binary noise.
// With separators and `decimals` decimals; zero is never signed. Infinities in the general form.
QString fixedGroupedSignificant(double x, int decimals, Negatives negatives, const QLocale& locale = QLocale());
// One digit, `decimals` decimals, "E", the exponent's sign and its digits without leading
// zeros: 1.23E+3, 1.20E-4; with no decimals no decimal point either (1E+3).
QString scientificShort(double x, int decimals, const QLocale& locale = QLocale());

// The pattern "#0.####": rounded to 4 decimals, trailing zeros dropped, the point always
// written ("1." for one, "-0.5"); no separators.
QString upToFourDecimals(double x, const QLocale& locale = QLocale());

// Reads a number the way the locale writes it (separators and decimal point accepted).
std::optional<double> readNumber(const QString& text, const QLocale& locale = QLocale());

} // namespace NumberFormats

// 0 general, 1 scientific, 2 thousands separators.
enum class FormatStyle : int16_t { General = 0, Scientific = 1, Thousands = 2 };

// Which form each place of the window uses.
namespace DisplayForms {
inline QString tapeResult(double x, int places) { return NumberFormats::fixedGrouped(x, places); }
QString revealed(double x, int places, FormatStyle style);
QString total(double x, int places, FormatStyle style);
inline QString spoken(double x, int places) { return NumberFormats::fixed(x, places); }
} // namespace DisplayForms
