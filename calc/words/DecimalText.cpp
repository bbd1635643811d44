/*
 * Works on numbers as decimal digit texts, so rounding looks at digits and does no floating-point
 * arithmetic. A double enters through exactFixed, which spells it out in full, and roundedFixed
 * passes those digits to round; hashDot00 then adjusts the zero and the sign. Typed text enters
 * through numberAtStart, whose captures leadingNumber turns into a double and leadingDecimal into
 * a plain text. That text may carry a minus sign, which has to be taken off before round gets it.
 */
#include "DecimalText.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>

namespace DecimalText {
namespace {

// Adds one unit in the last place of a text of digits.
QString incremented(QString digits)
{
    // The carry runs leftwards through the nines: "129" becomes "130". When each digit was 9 the
    // loop falls through and the text grows by one, "99" to "100".
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

bool roundsUp(QChar lastKept, const QString& dropped, Half half)
{
    // An empty dropped part means nothing was cut off, so the value is already exact.
    if (dropped.isEmpty() || dropped[0] < u'5')
        return false;
    if (dropped[0] > u'5')
        return true;
    // A leading 5 is a tie only when zeros alone follow: "500" is a half, "501" lies above it and
    // rounds up in either mode.
    for (qsizetype i = 1; i < dropped.size(); ++i)
        if (dropped[i] != u'0')
            return true;
    if (half == Half::AwayFromZero)
        return true;
    // On a tie to even, an odd last digit moves up and an even one stays: 2.5 gives 2, 3.5 gives
    // 4.
    return (lastKept.digitValue() % 2) == 1;
}

// Blanks, then a number: sign, digits with a decimal point, exponent; each part captured.
enum NumberPart { kWholeNumber = 1, kSign, kIntegerDigits, kFractionDigits, kBareFractionDigits, kExponent };
// Also bounds how many zeros leadingDecimal may add for an exponent.
constexpr int kLargestExponent = 400;

QRegularExpressionMatch numberAtStart(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*(([+-]?)(?:(\d+)\.?(\d*)|\.(\d+))(?:[eE]([+-]?\d+))?))"));
    return number.match(text);
}

bool allZero(const QString& digits)
{
    for (QChar c : digits)
        if (c != u'0' && c != u'.')
            return false;
    return true;
}

} // namespace

QString shortestFixed(double x)
{
    return QString::number(std::fabs(x), 'f', QLocale::FloatingPointShortest);
}

QString exactFixed(double x)
{
    // 309 integer digits and 1074 decimals at most.
    std::array<char, 1500> buffer;
    // A finite double needs at most 309 + 1 + 1074 = 1384 characters, so the buffer suffices and
    // the error code is not examined.
    const std::to_chars_result end =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(x), std::chars_format::fixed, 1074);
    QString text = QString::fromLatin1(buffer.data(), end.ptr - buffer.data());
    // The fixed precision guarantees a decimal point, so this stops there at the latest and the
    // zeros of a whole number survive: "100.000" shrinks to "100." and then to "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString roundedFixed(double x, int places, Half half) { return round(exactFixed(x), places, half); }

QString round(const QString& digits, int places, Half half)
{
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Pads short fractions and leaves longer ones whole, so "7" to two places becomes "7.00" with
    // nothing dropped.
    fraction = fraction.leftJustified(places, u'0');
    const QString dropped = fraction.mid(places);
    // Whole part and kept decimals are joined so that a carry can cross the point: "9.995" to two
    // places keeps "999", becomes "1000" and is split again as "10.00".
    QString kept = whole + fraction.left(places);
    if (roundsUp(kept.back(), dropped, half))
        kept = incremented(kept);
    if (places == 0)
        return kept;
    return kept.left(kept.size() - places) + u'.' + kept.right(places);
}

QString hashDot00(double x)
{
    QString text = roundedFixed(x, 2, Half::AwayFromZero);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    // Tested after rounding, so -0.001 gives ".00" without a minus sign.
    if (x < 0 && !allZero(text))
        text.prepend(u'-');
    return text;
}

double leadingNumber(const QString& text)
{
    const QRegularExpressionMatch match = numberAtStart(text);
    return match.hasMatch() ? match.captured(kWholeNumber).toDouble() : 0.0;
}

QString leadingDecimal(const QString& text)
{
    const QRegularExpressionMatch match = numberAtStart(text);
    if (!match.hasMatch())
        return QStringLiteral("0");
    const QString integer = match.captured(kIntegerDigits);
    const QString digits = integer + match.captured(kFractionDigits) + match.captured(kBareFractionDigits);
    bool ok = true;
    const QString exponentText = match.captured(kExponent);
    const int exponent = exponentText.isEmpty() ? 0 : exponentText.toInt(&ok);
    const bool negativeExponent = exponentText.startsWith(u'-');
    // toInt also fails when the exponent overflows an int; its sign then tells a number too large
    // from one so small that it counts as 0.
    if ((!ok && !negativeExponent) || exponent > kLargestExponent)
        return {};
    if ((!ok && negativeExponent) || exponent < -kLargestExponent)
        return QStringLiteral("0");

    // Where the point falls within digits once the exponent is applied. "1.5E+03" has digits "15"
    // and point 4, so two zeros follow: "1500". "12.5e-3" has digits "125" and point -1, so one
    // zero goes in front: "0.0125".
    const qsizetype point = integer.size() + exponent;
    QString whole, fraction;
    if (point <= 0) {
        fraction = QString(-point, u'0') + digits;
    } else if (point >= digits.size()) {
        whole = digits + QString(point - digits.size(), u'0');
    } else {
        whole = digits.left(point);
        fraction = digits.mid(point);
    }
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // The sign is kept even on a zero, so "-0" stays "-0".
    const QString sign = match.captured(kSign) == QLatin1String("-") ? QStringLiteral("-") : QString();
    return sign + whole + (fraction.isEmpty() ? QString() : u'.' + fraction);
}

} // namespace DecimalText
