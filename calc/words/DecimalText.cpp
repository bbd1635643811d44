#include "DecimalText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace DecimalText {
namespace {

// Adds one unit in the last place of a text of digits.
QString incremented(QString digits)
{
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
    if (dropped.isEmpty() || dropped[0] < u'5')
        return false;
    if (dropped[0] > u'5')
        return true;
    for (qsizetype i = 1; i < dropped.size(); ++i)
        if (dropped[i] != u'0')
            return true;
    if (half == Half::AwayFromZero)
        return true;
    return (lastKept.digitValue() % 2) == 1;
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

QString round(const QString& digits, int places, Half half)
{
    const qsizetype point = digits.indexOf(u'.');
    QString whole = point < 0 ? digits : digits.left(point);
    QString fraction = point < 0 ? QString() : digits.mid(point + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    fraction = fraction.leftJustified(places, u'0');
    const QString dropped = fraction.mid(places);
    QString kept = whole + fraction.left(places);
    if (roundsUp(kept.back(), dropped, half))
        kept = incremented(kept);
    if (places == 0)
        return kept;
    return kept.left(kept.size() - places) + u'.' + kept.right(places);
}

QString hashDot00(double x)
{
    QString text = round(shortestFixed(x), 2, Half::AwayFromZero);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    if (x < 0 && !allZero(text))
        text.prepend(u'-');
    return text;
}

double roundHalfEven2(double x)
{
    if (!std::isfinite(x))
        return x;
    const double magnitude = round(shortestFixed(x), 2, Half::ToEven).toDouble();
    return x < 0 ? -magnitude : magnitude;
}

double leadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace DecimalText
