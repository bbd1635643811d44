/*
 * Turns a box's kept text into what the box shows: the raw text passes straight through, otherwise
 * it is read as a number and written in scientific or in grouped plain notation.
 */
#include "ConvertDisplay.h"
#include "UnitConversion.h"

#include <algorithm>

namespace ConvertDisplay {
namespace {

// Counts the zeros less the one before the point: "0.00E+" holds three and gives 2. The floor
// keeps an empty pattern at 0 instead of -1.
int decimalsOf(const QString& pattern) { return std::max(int(pattern.count(u'0')) - 1, 0); }

} // namespace

QString sciPattern(int decimals)
{
    if (decimals <= 0)
        return QStringLiteral("0E+");
    return QStringLiteral("0.") + QString(decimals, u'0') + QStringLiteral("E+");
}

std::optional<QString> boxText(const QString& valueText, const Options& options, NumberFormats::Negatives negatives,
                               const QLocale& locale)
{
    if (options.unformatted)
        return valueText;
    const std::optional<double> v = UnitConversion::readValue(valueText, locale);
    if (!v)
        return std::nullopt;
    if (options.scientific)
        return NumberFormats::scientificShort(*v, decimalsOf(options.sciPattern), locale);
    return NumberFormats::fixedGroupedSignificant(*v, options.decimals, negatives, locale);
}

} // namespace ConvertDisplay
