/*
 * Turns doubles into text for display and speech, and reads such text back. The plain fixed forms
 * leave rounding to QLocale, which works on the exact binary value. The significant-digit forms
 * first cut the magnitude to 15 decimal digits, round those by hand, then lay them out and add the
 * sign last. DisplayForms sits on top and picks a form from the place and the style. No state is
 * kept between calls.
 */
#include "NumberFormats.h"

#include <cmath>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace NumberFormats {
namespace {

// A rounded value of zero is written without its sign ("-0.00" reads as a fault).
QString dropNegativeZero(QString text)
{
    // "-0.00" becomes "0.00", while "-0.01" keeps its sign because the scan meets the 1;
    // separators and the point are not digits and are passed over.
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
    // The locale is taken by value, so changing its number options does not reach the caller's.
    locale.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return dropNegativeZero(locale.toString(x, 'f', decimals));
}

// printf's %.NG, with the locale's decimal point.
QString printfGeneral(double x, int significant, const QLocale& locale)
{
    if (x == 0)
        x = 0; // no "-0"
    // As printf in the C locale would write it, whatever the C library's locale says.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, significant);
    // to_chars writes no terminating null, so the length comes from its end pointer.
    QString text = QString::fromLatin1(buffer, written.ptr - buffer).toUpper();
    const QString point = locale.decimalPoint();
    if (point != QLatin1String("."))
        text.replace(u'.', point);
    return text;
}

// A magnitude as decimal digits: `digits[j]` stands at the power of ten `exponent - j`; no
// digits at all is zero.
struct Digits {
    QByteArray digits;
    int exponent = 0;

    char at(int power) const
    {
        // Powers outside the stored digits read as '0', which pads both ends when a number is laid
        // out.
        const qsizetype j = qsizetype(exponent) - power;
        return j >= 0 && j < digits.size() ? digits[j] : '0';
    }
};

constexpr int kSignificant = 15;

Digits significantDigits(double magnitude)
{
    if (magnitude == 0)
        return {};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, magnitude); // d.dddde+XX
    const char* e = std::strchr(buffer, 'e');
    Digits d;
    // Skips the point at index 1: 1234.5 gives the digits 123450000000000 with exponent 3. The
    // magnitude must not be negative, as a sign would shift these offsets.
    d.digits = QByteArray(buffer, 1) + QByteArray(buffer + 2, e - buffer - 2);
    d.exponent = std::atoi(e + 1);
    return d;
}

// Keeps the digits down to the power `lowest`, a half of the next one rounding away from zero.
Digits roundedAt(Digits d, int lowest)
{
    // How many leading digits stay: 1234.565 down to power -2 keeps 3 + 2 + 1 = 6, and the 5 after
    // them makes it 1234.57. Zero, having no digits, leaves at the next test when `lowest` is not
    // above 0.
    const qsizetype kept = qsizetype(d.exponent) - lowest + 1;
    if (kept >= d.digits.size())
        return d;
    // With none kept, the first digit alone decides: to two decimals 0.004 becomes zero, but 0.005
    // goes on and the carry below makes it 0.01.
    if (kept < 0 || (kept == 0 && d.digits[0] < '5'))
        return {};
    const bool up = d.digits[kept] >= '5';
    d.digits.truncate(kept);
    if (!up)
        return d;
    qsizetype j = kept - 1;
    while (j >= 0 && d.digits[j] == '9')
        d.digits[j--] = '0';
    if (j >= 0) {
        ++d.digits[j];
    } else { // 9.99 became 10.0: one digit more in front
        d.digits.prepend('1');
        ++d.exponent;
    }
    return d;
}

QString digitsFromTo(const Digits& d, int highest, int lowest)
{
    QString text;
    for (int power = highest; power >= lowest; --power)
        text += QLatin1Char(d.at(power));
    return text;
}

QString grouped(const QString& integerDigits, const QString& separator)
{
    QString text = integerDigits;
    // Working from the right keeps the remaining positions valid; stopping above 0 avoids a
    // separator in front of "123456".
    for (qsizetype i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, separator);
    return text;
}

} // namespace

QString fixedGroupedSignificant(double x, int decimals, Negatives negatives, const QLocale& locale)
{
    if (!std::isfinite(x))
        return general(x, locale);
    // Rounding the 15 digits writes 1.005 as 1.01 to two decimals, where `fixed` gives 1.00
    // because the double lies just below the half.
    const Digits d = roundedAt(significantDigits(std::fabs(x)), -decimals);
    QString text = grouped(digitsFromTo(d, std::max(d.exponent, 0), 0), locale.groupSeparator());
    if (decimals > 0)
        text += locale.decimalPoint() + digitsFromTo(d, -1, -decimals);
    // No digits left means the value rounded to zero, so -0.004 to two decimals is "0.00" without
    // sign or brackets.
    if (x > 0 || d.digits.isEmpty())
        return text;
    return negatives == Negatives::Brackets ? u'(' + text + u')' : u'-' + text;
}

QString scientificShort(double x, int decimals, const QLocale& locale)
{
    if (!std::isfinite(x))
        return general(x, locale);
    Digits d = significantDigits(std::fabs(x));
    // A carry raises the exponent, so the layout below must use the rounded one: 9.996 to two
    // decimals is 1.00E+1.
    d = roundedAt(d, d.exponent - decimals);
    QString text(QLatin1Char(d.at(d.exponent)));
    if (decimals > 0)
        text += locale.decimalPoint() + digitsFromTo(d, d.exponent - 1, d.exponent - decimals);
    text += (d.exponent < 0 ? QLatin1String("E-") : QLatin1String("E+")) + QString::number(std::abs(d.exponent));
    return x < 0 ? u'-' + text : text;
}

QString fixed(double x, int decimals, const QLocale& locale) { return fixedIn(x, decimals, locale, false); }

QString fixedGrouped(double x, int decimals, const QLocale& locale) { return fixedIn(x, decimals, locale, true); }

QString general(double x, const QLocale& locale) { return printfGeneral(x, 15, locale); }

QString upToFourDecimals(double x, const QLocale& locale)
{
    QString text = fixed(x, 4, locale);
    // The four decimals guarantee a point that stops the trimming, so 100 becomes "100." and keeps
    // its integer zeros.
    while (text.endsWith(u'0'))
        text.chop(1);
    return text;
}

QString generalSingle(double x, const QLocale& locale)
{
    // Must come before the cast, since converting a double beyond float's range is undefined.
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
    // Only the fixed forms use `places`. The locale is passed explicitly because default arguments
    // do not apply through a function pointer.
    switch (style) {
    case FormatStyle::Scientific: return scientific(x, QLocale());
    case FormatStyle::Thousands: return NumberFormats::fixedGrouped(x, places);
    case FormatStyle::General: break;
    }
    return NumberFormats::fixed(x, places);
}

} // namespace

// Single precision here, double in `total`: in style 1, 1234567.89 is revealed as 1234568 but
// totalled as 1234567.89.
QString revealed(double x, int places, FormatStyle style) { return styled(x, places, style, NumberFormats::generalSingle); }

QString total(double x, int places, FormatStyle style) { return styled(x, places, style, NumberFormats::general); }

} // namespace DisplayForms
