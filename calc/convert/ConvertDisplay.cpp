/*
 * Turns a converter value's text into what its box shows, in two steps: boxText picks the
 * notation, then fitted shortens a result too wide for the box. Both read the number from the
 * full-precision text, so rounding never builds up.
 */
#include "ConvertDisplay.h"
#include "UnitConversion.h"

#include <algorithm>

namespace ConvertDisplay {
namespace {

// "0.00E+" has three zeros; less the one before the point, that makes 2. A pattern without zeros
// gives 0, not -1.
int decimalsOf(const QString& pattern) { return std::max(int(pattern.count(u'0')) - 1, 0); }

// Past a double's 15 significant digits the scientific form only adds zeros.
constexpr int kMostSignificantDecimals = 14;

} // namespace

QString sciPattern(int decimals)
{
    // Without this case, zero decimals would leave a bare point: "0.E+".
    if (decimals <= 0)
        return QStringLiteral("0E+");
    return QStringLiteral("0.") + QString(decimals, u'0') + QStringLiteral("E+");
}

std::optional<QString> boxText(const QString& valueText, const Options& options, NumberFormats::Negatives negatives,
                               const QLocale& locale)
{
    if (options.unformatted || UnitConversion::isOverflowText(valueText))
        return valueText;
    const std::optional<double> v = UnitConversion::readValue(valueText, locale);
    if (!v)
        return std::nullopt;
    if (options.scientific)
        return NumberFormats::scientificShort(*v, decimalsOf(options.sciPattern), locale);
    return NumberFormats::fixedGroupedSignificant(*v, options.decimals, negatives, locale);
}

std::optional<QString> fitted(const QString& shown, const QString& valueText, int decimals,
                              const std::function<bool(const QString&)>& fits, const QLocale& locale)
{
    if (fits(shown))
        return shown;
    const std::optional<double> v = UnitConversion::readValue(valueText, locale);
    if (!v)
        return std::nullopt;
    // Longest first, so the first fit keeps the most digits: 20 decimals start at 14. Negative
    // `decimals` skip the loop and give nothing.
    for (int d = std::min(decimals, kMostSignificantDecimals); d >= 0; --d) {
        QString text = NumberFormats::scientificShort(*v, d, locale);
        if (fits(text))
            return text;
    }
    return std::nullopt;
}

} // namespace ConvertDisplay
