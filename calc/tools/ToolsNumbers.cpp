/*
 * Reads typed numbers in two ways, strictly for the whole text in a given locale, or leniently
 * from its start with a decimal point.
 */
#include "ToolsNumbers.h"
#include "NumberFormats.h"

#include <QRegularExpression>
#include <cmath>

namespace ToolsNumbers {

std::optional<double> numericValue(const QString& text, const QLocale& locale)
{
    const auto value = NumberFormats::readNumber(text, locale);
    if (!value || !std::isfinite(*value))
        return std::nullopt; // "inf" and "nan" are words, not numbers
    return value;
}

double leadingValue(const QString& text)
{
    // "12.5abc" gives 12.5 and "1e" gives 1, as the exponent counts only with digits; "1e400"
    // matches but overflows and gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = QLocale::c().toDouble(match.captured(0).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0;
}

} // namespace ToolsNumbers
