/*
 * Splits a text at its non-digits and converts each run of digits according to the character
 * before it.
 */
#include "ValueReading.h"

#include "ChineseAmount.h"

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString BuildValueReading(const QString& text, const std::function<void()>& letEventsRun)
{
    QString reading;
    if (text.isEmpty())
        return reading;
    QChar separatorBefore; // none before the first run
    QString run;
    auto appendRun = [&] {
        // A leading sign or two signs in a row leave an empty run, which counts as 0.
        const QString digits = run.isEmpty() ? QStringLiteral("0") : run;
        // In "12.50" the 12 becomes words, while 50 follows the point and stays digits.
        reading += separatorBefore == u'.' ? digits : ReadingSplit(digits, true);
        run.clear();
    };
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            run += c;
            continue;
        }
        appendRun();
        reading += c;
        separatorBefore = c;
        if (letEventsRun)
            letEventsRun();
    }
    appendRun();
    if (letEventsRun)
        letEventsRun();
    return reading;
}
