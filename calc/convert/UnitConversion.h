#pragma once
#include "UnitCatalogue.h"

#include <QLocale>
#include <QString>
#include <array>
#include <optional>

// Per position of a category, the full-precision text last typed or computed there.
using ValueTexts = std::array<QString, UnitCatalogue::kMaxUnits>;

namespace UnitConversion {

// v from the unit of factor `from` into the unit of factor `to`: the ratio first, then v × ratio.
double convert(double v, double fromFactor, double toFactor);
// Celsius, Fahrenheit and Kelvin for v given in unit `entered` (0, 1 or 2).
std::array<double, 3> temperatures(int entered, double v);
// A box's text as a number: the locale's separators and exponents, the brackets the display
// writes around negatives, full-width digits and signs as their ASCII forms. Texts that are no
// finite number give nothing.
std::optional<double> readValue(const QString& text, const QLocale& locale = QLocale());
// As readValue, but a number too large for a double ("1e999") reads as an infinity of its sign.
std::optional<double> readTyped(const QString& text, const QLocale& locale = QLocale());
// The full-precision text of an overflow: "INF" or "-INF".
bool isOverflowText(const QString& text);
// At most 15 significant digits, no trailing zeros, exponent form as %.15G writes it.
QString fullPrecision(double x, const QLocale& locale = QLocale());

// The conversion from position `source` of `category`, whose box holds `text`: the source
// keeps the text exactly as typed, every other position of the category gets the
// full-precision text of its value ("INF" where it overflows). An empty text changes nothing;
// a text that is not a number changes only the source's text. Returns whether the others
// were recomputed.
bool convertTyped(const UnitCategory& category, int source, const QString& text, ValueTexts& valueText,
                  const QLocale& locale = QLocale());

} // namespace UnitConversion
