/*
 * Writes numbers as text and reads them back by a locale, with no minus sign on a value shown as
 * zero. Fixed forms go through QLocale; general forms go through printf's %G and then get the
 * locale's point. DisplayForms chooses by format style, and its two entry points differ only in
 * the scientific form: 7 significant digits for one, 15 for the other.
 */
#include "NumberFormats.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace NumberFormats {
namespace {

// A rounded value of zero is written without its sign ("-0.00" reads as a fault).
QString dropNegativeZero(QString text)
{
    // With two decimals, -0.004 comes in as "-0.00" and leaves as "0.00"; "-0.01" keeps its sign
    // because of the 1.
    if (text.startsWith(u'-')) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size() && allZero; ++i)
            allZero = !text[i].isDigit() || text[i] == u'0';
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

QString fixedIn(double x, int decimals, QLocale locale, bool grouped)
{
    // The locale was passed by value, so the caller's keeps its own grouping option.
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return dropNegativeZero(locale.toString(x, 'f', decimals));
}

// printf's %.NG, with the locale's decimal point.
QString printfGeneral(double x, int significant, const QLocale& locale)
{
    if (x == 0)
        x = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", significant, x);
    QString text = QString::fromLatin1(buffer);
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        text.replace(u'.', point);
    return text;
}

} // namespace

QString fixed(double x, int decimals, const QLocale& locale) { return fixedIn(x, decimals, locale, false); }

QString fixedGrouped(double x, int decimals, const QLocale& locale) { return fixedIn(x, decimals, locale, true); }

QString general(double x, const QLocale& locale) { return printfGeneral(x, 15, locale); }

QString upToFourDecimals(double x, const QLocale& locale)
{
    QString text = fixed(x, 4, locale);
    // The decimal point ends the loop, so 100 becomes "100." and keeps its own zeros, while 2.5
    // gives "2.5".
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString generalSingle(double x, const QLocale& locale)
{
    // Converting a double beyond float's range is undefined, so 1E+39 takes the 15-digit form
    // instead.
    if (std::fabs(x) > double(std::numeric_limits<float>::max()))
        return general(x, locale);
    return printfGeneral(double(float(x)), 7, locale);
}

std::optional<double> readNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (ok)
        return v;
    return std::nullopt;
}

} // namespace NumberFormats

namespace DisplayForms {
namespace {

// Styles 0 and 2 are the fixed forms; style 1 is the place's own general form.
QString styled(double x, int places, FormatStyle style, QString (*scientific)(double, const QLocale&))
{
    switch (style) {
    case FormatStyle::Scientific: return scientific(x, QLocale());
    case FormatStyle::Thousands: return NumberFormats::fixedGrouped(x, places);
    case FormatStyle::General: break;
    }
    return NumberFormats::fixed(x, places);
}

} // namespace

QString revealed(double x, int places, FormatStyle style) { return styled(x, places, style, NumberFormats::generalSingle); }

QString total(double x, int places, FormatStyle style) { return styled(x, places, style, NumberFormats::general); }

} // namespace DisplayForms
