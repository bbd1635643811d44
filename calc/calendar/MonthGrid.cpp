/*
 * Turns dates into what the calendar window shows, without keeping any state between calls.
 * cellsOf lays a month's days into the 42 cells, starting at firstCellOf, and stepMonth finds the
 * month to show next. monthYearText and dateInMonth are a pair: the first writes the shown month
 * as text, the second reads that text back with a day, so both have to keep the same format.
 */
#include "MonthGrid.h"

#include <QRegularExpression>
#include <QStringList>

namespace MonthGrid {

int firstCellOf(QDate display)
{
    return QDate(display.year(), display.month(), 1).dayOfWeek() % 7; // Qt counts Sunday as 7
}

Cells cellsOf(QDate display, QDate today, QDate selected)
{
    Cells cells;
    const int first = firstCellOf(display);
    const int days = display.daysInMonth();
    for (int day = 1; day <= days; ++day) {
        const QDate date(display.year(), display.month(), day);
        // The highest index is 6 + 31 - 1 = 36, inside the 42 cells. February 2024 starts on a
        // Thursday, so first is 4 and day 10 lands in cell 13, in the Saturday column.
        cells[first + day - 1] = Cell{true, day, date == today, date == selected};
    }
    return cells;
}

QDate stepMonth(QDate display, int months)
{
    // Months counted from year 0: January 2024 plus 1 is 24289, which splits into year 2024 and
    // month 2.
    const int monthIndex = display.year() * 12 + (display.month() - 1) + months;
    const int year = monthIndex / 12;
    const int month = monthIndex % 12 + 1;
    if (monthIndex < 0 || year < kFirstYear || year > kLastYear)
        return {};
    const QDate stepped = QDate(year, month, 1).addDays(display.day() - 1);
    return stepped.year() <= kLastYear ? stepped : QDate();
}

QString monthTitle(QDate display)
{
    return QStringLiteral("%1年%2月").arg(display.year(), 4, 10, QLatin1Char('0')).arg(display.month(), 2, 10, QLatin1Char('0'));
}

QString monthYearText(QDate display)
{
    return QStringLiteral("%1 %2").arg(display.month(), 2, 10, QLatin1Char('0')).arg(display.year(), 4, 10, QLatin1Char('0'));
}

QDate dateInMonth(const QString& monthYearText, int day)
{
    const QStringList parts = monthYearText.split(QLatin1Char(' '));
    if (parts.size() != 2)
        return {};
    // A part that is not a number reads as 0, which is no month or year, so the date comes out
    // invalid.
    return QDate(parts[1].toInt(), parts[0].toInt(), day);
}

QString longDateWithWeekDay(QDate date, const QLocale& locale)
{
    if (date.isNull())
        return {};
    // "dddd, MMMM d, yyyy" and "yyyy年M月d日dddd" name the week day already.
    static const QRegularExpression weekDayField(QStringLiteral("(?<!d)d{3,4}(?!d)[,.\\s]*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    format.remove(weekDayField);
    return locale.toString(date, format.trimmed()) + QLatin1Char(' ') + locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
}

QString spokenDate(QDate date)
{
    static const QString weekDays = QStringLiteral("日一二三四五六");
    return QStringLiteral("%1年%2月%3日 星期").arg(date.year()).arg(date.month()).arg(date.day()) +
           weekDays.at(date.dayOfWeek() % 7);
}

} // namespace MonthGrid
