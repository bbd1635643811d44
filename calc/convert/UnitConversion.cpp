/*
 * Turns the text of one unit box into the texts of the other units in its category. convertTyped
 * stores the given text, reads it with readTyped, computes each other position by a ratio of
 * factors or by the temperature formulas, and writes it with fullPrecision. No state is kept here;
 * the results go into the caller's ValueTexts.
 */
#include "UnitConversion.h"
#include "NarrowForms.h"
#include "NumberFormats.h"

#include <cmath>

namespace UnitConversion {
namespace {

enum Temperature { Celsius = 0, Fahrenheit = 1, Kelvin = 2 };

// 9/5 is taken as 9 ÷ 5 = 1.8 before use, as the formulas are written.
constexpr double kNineFifths = 9.0 / 5.0;

} // namespace

double convert(double v, double fromFactor, double toFactor)
{
    // A factor counts units per base unit, so target over source is the multiplier: from factor 1
    // to factor 1000, 2 becomes 2 × 1000 = 2000.
    const double ratio = toFactor / fromFactor;
    return v * ratio;
}

std::array<double, 3> temperatures(int entered, double v)
{
    switch (entered) {
    // 212 Fahrenheit gives (212 - 32) × 5 / 9 = 100 Celsius.
    case Fahrenheit: return {(v - 32) * 5 / 9, v, (v + 459.67) * 5 / 9};
    case Kelvin: return {v - 273.15, v * kNineFifths - 459.67, v};
    default: return {v, v * kNineFifths + 32, v + 273.15};
    }
}

std::optional<double> readTyped(const QString& text, const QLocale& locale)
{
    const QString trimmed = NarrowForms::narrowed(text).trimmed();
    const bool bracketed = trimmed.size() > 2 && trimmed.startsWith(u'(') && trimmed.endsWith(u')');
    bool ok = false;
    const double v = locale.toDouble(bracketed ? trimmed.mid(1, trimmed.size() - 2) : trimmed, &ok);
    // A well-formed number beyond the double range fails with an infinity; a written "inf" or
    // "nan" reads but is no number a user converts.
    const bool overflow = !ok && std::isinf(v);
    if (!(ok && std::isfinite(v)) && !overflow)
        return std::nullopt;
    // Brackets already stand for the minus, so a signed number inside them is refused: "(5)" reads
    // as -5, "(-5)" as nothing. signbit also catches "(-0)", which v < 0 would let through.
    if (bracketed && std::signbit(v))
        return std::nullopt;
    return bracketed ? -v : v;
}

std::optional<double> readValue(const QString& text, const QLocale& locale)
{
    const std::optional<double> v = readTyped(text, locale);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

bool isOverflowText(const QString& text)
{
    return text == QLatin1String("INF") || text == QLatin1String("-INF");
}

QString fullPrecision(double x, const QLocale& locale) { return NumberFormats::general(x, locale); }

bool convertTyped(const UnitCategory& category, int source, const QString& text, ValueTexts& valueText,
                  const QLocale& locale)
{
    if (text.isEmpty())
        return false;
    valueText[std::size_t(source)] = text;
    const std::optional<double> s = readTyped(text, locale);
    if (!s)
        return false;
    for (int k = 0; k < category.unitCount(); ++k) {
        if (k == source)
            continue;
        const double value = category.convertsByFormulas()
                                 ? temperatures(source, *s)[std::size_t(k)]
                                 : convert(*s, category.factors[source], category.factors[k]);
        valueText[std::size_t(k)] = fullPrecision(value, locale);
    }
    return true;
}

} // namespace UnitConversion
