#include "NumberToEnglish.h"

#include "DecimalText.h"

#include <QStringList>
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

} // namespace

QString NumberToEnglish(double amount)
{
    if (!std::isfinite(amount))
        return kEnglishError;
    if (amount < 0) {
        const QString words = NumberToEnglish(-amount);
        if (words == kEnglishError)
            return words;
        return QStringLiteral("Minus ") + words.front().toLower() + words.mid(1);
    }
    double whole = std::floor(amount);
    long long cents = std::llround((amount - whole) * 100);
    if (cents == 100) { // 0.999 is a whole unit more, not 100/100
        whole += 1;
        cents = 0;
    }
    EnglishWalk walk(QString::number(whole, 'f', 0),
                     QStringLiteral("and %1/100").arg(cents, 2, 10, QLatin1Char('0')));
    if (!walk.run())
        return kEnglishError;
    return capitalised(walk.text());
}

QString EnglishAmountOfTotalLabel(const QString& label5Caption)
{
    QString caption = label5Caption;
    caption.remove(u',');
    return NumberToEnglish(DecimalText::roundHalfEven2(DecimalText::leadingNumber(caption)));
}
