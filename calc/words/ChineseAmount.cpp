#include "ChineseAmount.h"

#include "DecimalText.h"

#include <QLocale>
#include <cmath>

namespace {

const QString kCapitalDigits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kPlaceUnits[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};
const QChar kZero = u'零';
const QString kYuan = QStringLiteral("元");
const QString kNegative = QStringLiteral("负");
const QString kYi = QStringLiteral("亿");

// The low part of an amount or a digit run below 亿.
constexpr qsizetype kLowDigits = 8;

QString capitalOf(QChar digit) { return ChineseDigit(digit.digitValue()); }

bool isAllZero(const QString& digits)
{
    for (QChar c : digits)
        if (c != u'0')
            return false;
    return true;
}

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// The value of a text as a number; a text that is none counts as 0.
double numericValue(const QString& text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// 角 only for a non-zero first decimal; 分 for any second one, 零分 included.
QString decimalsText(const QString& fraction)
{
    QString text;
    if (!fraction.isEmpty() && fraction[0] != u'0')
        text += capitalOf(fraction[0]) + QStringLiteral("角");
    if (fraction.size() >= 2)
        text += capitalOf(fraction[1]) + QStringLiteral("分");
    return text;
}

// One group of up to four digits, ones place last; runs of zeros collapse into one 零
// and a trailing 零 is dropped.
QString groupText(const QString& group)
{
    QString text;
    for (qsizetype place = 0; place < group.size(); ++place) {
        const QChar digit = group[group.size() - 1 - place];
        if (place == 0)
            text = capitalOf(digit);
        else if (digit != u'0')
            text.prepend(capitalOf(digit) + kPlaceUnits[place]);
        else if (!text.startsWith(kZero))
            text.prepend(kZero);
    }
    if (text.endsWith(kZero))
        text.chop(1);
    return text;
}

// The ones group and the 万 group; digits above the eighth are not read.
QString groupsText(const QString& integerDigits)
{
    const qsizetype n = integerDigits.size();
    const QString ones = groupText(integerDigits.right(4));
    QString wan;
    if (n > 4)
        wan = groupText(integerDigits.mid(qMax<qsizetype>(0, n - 8), qMin<qsizetype>(4, n - 4)));
    if (!wan.isEmpty())
        wan += QStringLiteral("万");
    return wan + ones;
}

} // namespace

QString ChineseDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return {};
    return kCapitalDigits.mid(digit, 1);
}

QString ChineseGroups(const QString& number, bool speechMode)
{
    const QString s = number.trimmed();
    const double value = numericValue(s);
    if (value == 0)
        return {};
    if (value < 0)
        return kNegative + ChineseGroups(-value, speechMode);
    const qsizetype point = s.indexOf(u'.');
    const QString decimals = point < 0 ? QString() : decimalsText(s.mid(point + 1));
    const QString integer = groupsText(point < 0 ? s : s.left(point));
    if (integer.isEmpty())
        return decimals;
    return integer + (speechMode ? QString() : kYuan) + decimals;
}

QString ChineseGroups(double number, bool speechMode)
{
    if (number == 0 || !std::isfinite(number))
        return {};
    if (number < 0)
        return kNegative + ChineseGroups(-number, speechMode);
    return ChineseGroups(DecimalText::shortestFixed(number), speechMode);
}

QString ReadingSplit(const QString& digits, bool speechMode)
{
    const QString s = withoutLeadingZeros(digits.trimmed());
    if (s.size() <= kLowDigits)
        return ChineseGroups(s, speechMode);
    // Groups of eight digits from the right, each read below a 亿 of its own; read left to
    // right in one pass, so any length costs time and memory in proportion to it. Only the
    // last group carries the 元.
    const qsizetype highDigits = (s.size() - 1) % kLowDigits + 1;
    QString text = ChineseGroups(s.left(highDigits), true);
    for (qsizetype at = highDigits; at < s.size(); at += kLowDigits) {
        const QString low = s.mid(at, kLowDigits);
        const bool last = at + kLowDigits == s.size();
        const bool groupSpeechMode = last ? speechMode : true;
        text += kYi;
        if (isAllZero(low))
            text += groupSpeechMode ? QString() : kYuan;
        else
            text += (low.startsWith(u'0') ? QString(kZero) : QString())
                + ChineseGroups(withoutLeadingZeros(low), groupSpeechMode);
    }
    return text;
}

QString ChineseAmount(const QString& amount)
{
    const QString t = amount.trimmed();
    const qsizetype point = t.indexOf(u'.');
    const QString integer = point < 0 ? t : t.left(point);
    if (integer.size() <= kLowDigits)
        return ChineseGroups(t, false);

    const QString fraction = point < 0 ? QString() : t.mid(point + 1);
    const QString lowInteger = integer.right(kLowDigits);
    QString high = integer.left(integer.size() - kLowDigits);
    const bool negative = high.startsWith(u'-');
    if (negative)
        high.remove(0, 1);
    const QString sign = negative ? kNegative : QString();
    const QString highText = ReadingSplit(high, true);
    // A negative amount of eight integer digits: the sign alone stands above them, so it
    // reads like any shorter negative amount.
    if (highText.isEmpty())
        return ChineseGroups(t, false);
    // Nothing below 亿 would carry the 元, so it follows 亿.
    if (isAllZero(lowInteger))
        return sign + highText + kYi + kYuan + decimalsText(fraction);
    return sign + highText + kYi + ChineseGroups(lowInteger + u'.' + fraction, false);
}

std::optional<QString> CapitalAmountOfTotal(double TotalValue, bool& SpeechMode)
{
    if (!std::isfinite(TotalValue) || TotalValue > 1e16)
        return std::nullopt;
    SpeechMode = false;
    return ChineseAmount(DecimalText::hashDot00(TotalValue));
}
