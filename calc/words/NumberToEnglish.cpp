#include "NumberToEnglish.h"

#include "DecimalText.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

struct EnglishTables {
    QStringList ones, teens, tens, scales;
};

// Filled on the first call and kept for the life of the program.
const EnglishTables& tables()
{
    static const EnglishTables t{
        {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"},
        {"ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen",
         "nineteen"},
        {"", "ten", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"},
        {"", "thousand", "million", "billion", "trillion"},
    };
    return t;
}

// Walks the integer digits from the right, prepending each piece to the cents text.
class EnglishWalk {
public:
    EnglishWalk(const QString& digits, const QString& centsText) : m_s(digits), m_text(centsText) {}

    // False when a scale word beyond the table would be needed.
    bool run()
    {
        for (m_i = m_s.size(); m_i >= 1; --m_i) {
            const qsizetype place = m_s.size() - m_i + 1;
            const bool ok = place % 3 == 1 ? onesPlace(place) : (place % 3 == 2 ? tensPlace() : hundredsPlace());
            if (!ok)
                return false;
        }
        return true;
    }
    const QString& text() const { return m_text; }

private:
    // 1-based from the left, as the walk counts.
    QChar at(qsizetype i) const { return m_s[i - 1]; }
    int digit() const { return at(m_i).digitValue(); }

    bool onesPlace(qsizetype place)
    {
        const EnglishTables& w = tables();
        QString piece;
        bool scaleWanted = true;
        if (m_i != 1 && at(m_i - 1) == u'1') {
            piece = w.teens[digit()] + u' ';
            --m_i; // the teen's tens digit is read already
        } else if (m_i != 1 && digit() == 0) {
            scaleWanted = at(m_i - 1) != u'0' || (m_i > 2 && at(m_i - 2) != u'0');
        } else {
            piece = w.ones[digit()] + u' ';
        }
        if (scaleWanted) {
            if (place > 1) {
                const qsizetype scale = place / 3;
                if (scale >= w.scales.size())
                    return false;
                piece += w.scales[scale] + (m_first ? QStringLiteral(" ") : QStringLiteral(", "));
            }
            m_first = false;
        }
        m_text.prepend(piece);
        return true;
    }

    bool tensPlace()
    {
        if (digit() >= 1)
            m_text.prepend(tables().tens[digit()] + (at(m_i + 1) != u'0' ? u'-' : u' '));
        return true;
    }

    bool hundredsPlace()
    {
        if (digit() >= 1)
            m_text.prepend(tables().ones[digit()] + QStringLiteral(" hundred "));
        return true;
    }

    const QString m_s;
    QString m_text;
    qsizetype m_i = 0;
    // Whether a scale word is still the first one written, so it takes " " rather than ", ".
    bool m_first = true;
};

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// `rounded` is an unsigned amount with exactly two decimals; a sign on zero cents is dropped.
QString wordsOfRounded(bool negative, const QString& rounded)
{
    const QString whole = rounded.left(rounded.size() - 3);
    const QString cents = rounded.right(2);
    EnglishWalk walk(whole, QStringLiteral("and ") + cents + QStringLiteral("/100"));
    if (!walk.run())
        return kEnglishError;
    const QString words = capitalised(walk.text());
    const bool zero = std::all_of(rounded.cbegin(), rounded.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
    if (!negative || zero)
        return words;
    return QStringLiteral("Minus ") + words.front().toLower() + words.mid(1);
}

} // namespace

QString NumberToEnglish(double amount)
{
    if (!std::isfinite(amount))
        return kEnglishError;
    return wordsOfRounded(amount < 0, DecimalText::roundedFixed(amount, 2, DecimalText::Half::AwayFromZero));
}

QString NumberToEnglishToEven(double amount)
{
    if (!std::isfinite(amount))
        return kEnglishError;
    return wordsOfRounded(amount < 0, DecimalText::roundedFixed(amount, 2, DecimalText::Half::ToEven));
}

QString EnglishAmountOfTotalLabel(const QString& label5Caption)
{
    QString caption = label5Caption;
    caption.remove(u',');
    // The digits as the label writes them: a double could hold fewer decimals than it shows.
    QString number = DecimalText::leadingDecimal(caption);
    if (number.isEmpty())
        return kEnglishError;
    const bool negative = number.startsWith(u'-');
    if (negative)
        number.remove(0, 1);
    return wordsOfRounded(negative, DecimalText::round(number, 2, DecimalText::Half::ToEven));
}
