#include "TapeExport.h"
#include "TapeModel.h"
#include "NumberFormats.h"

#include <QLocale>

namespace TapeExport {

namespace {

const QByteArray kUtf8Mark = "\xEF\xBB\xBF";
const QString kTotalMark = QStringLiteral("∑");

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

// A spreadsheet takes a cell starting with one of "=+-@" for a formula, and one starting with a
// digit, a point or a bracket for a number, a date or a time where it can ("1/3" a date, "1:30" a
// time, "007" 7, "(5)" -5, "50%" 0.5). An apostrophe in front makes it the text shown; the
// spreadsheet does not show the apostrophe.
QString textCell(const QString& text)
{
    const bool readAsOther = !text.isEmpty() &&
                             (text.front().isDigit() || QStringLiteral("=+-@\t\r.,($ ").contains(text.front()));
    return csvField(readAsOther ? u'\'' + text : text);
}

// A result as a number every spreadsheet reads and sums, whatever its own locale: the digits
// shown, no group separators, a point before the decimals. Anything else is text.
QString numberCell(const QString& shown)
{
    const QLocale locale;
    if (!NumberFormats::readNumber(shown, locale))
        return textCell(shown);
    QString number = shown;
    number.remove(locale.groupSeparator());
    number.replace(locale.decimalPoint(), QLatin1String("."));
    number.replace(locale.negativeSign(), QLatin1String("-"));
    number.replace(locale.exponential(), QLatin1String("E"));
    return csvField(number);
}

// Every row as the tape shows it, then the total: each pair through `line`.
template <class Line> void eachLine(const TapeModel& tape, const QString& totalLabel, Line line)
{
    for (const TapeModel::Row& row : tape.rows())
        line(row.expression, row.result);
    line(kTotalMark, totalLabel);
}

} // namespace

QByteArray csv(const TapeModel& tape, const QString& totalLabel)
{
    return kUtf8Mark + csvText(tape, totalLabel, CsvCells::ForSpreadsheets).toUtf8();
}

QString csvText(const TapeModel& tape, const QString& totalLabel, CsvCells cells)
{
    const bool forSpreadsheets = cells == CsvCells::ForSpreadsheets;
    QString out = csvField(tape.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().trimmed()) + u',' +
                  csvField(tape.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().trimmed()) + QLatin1String("\r\n");
    eachLine(tape, totalLabel, [&](const QString& a, const QString& b) {
        out += (forSpreadsheets ? textCell(a) : csvField(a)) + u',' + (forSpreadsheets ? numberCell(b) : csvField(b)) +
               QLatin1String("\r\n");
    });
    return out;
}

QByteArray plainText(const TapeModel& tape, const QString& totalLabel)
{
    QString out;
    eachLine(tape, totalLabel, [&](const QString& a, const QString& b) { out += a + u'\t' + b + u'\n'; });
    return kUtf8Mark + out.toUtf8();
}

} // namespace TapeExport
