#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <array>

// The month view's arithmetic: which of the 42 cells (six weeks, Sunday first) show which
// day, how month stepping carries over, and the texts built from dates.
namespace MonthGrid {

inline constexpr int kCellCount = 42;
inline constexpr int kColumns = 7;

struct Cell {
    bool visible = false;
    int day = 0;
    bool today = false;    // drawn bold
    bool selected = false; // drawn in the highlight colours
};
using Cells = std::array<Cell, kCellCount>;

// The cells for the month of `display`.
Cells cellsOf(QDate display, QDate today, QDate selected);
// The cell of the month's first day: 0 for Sunday up to 6 for Saturday.
int firstCellOf(QDate display);

// The months the grid can show: the title has four digits for the year.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// Year, month + months and the same day, with surplus months and days carried over:
// January 31 plus one month is March 2 (or 3), month 0 is December of the year before.
// Invalid where the step would leave the months the grid can show.
QDate stepMonth(QDate display, int months);

// "2024年05月", the month title.
QString monthTitle(QDate display);
// "MM YYYY", what a clicked cell's date is built from.
QString monthYearText(QDate display);
// The date of `day` in the month that `monthYearText` names; invalid when it names none.
QDate dateInMonth(const QString& monthYearText, int day);

// The locale's long date, a space and the full week-day name: "2024年2月10日 星期六".
// Empty for the null date. The week day is taken out of a long format that has one,
// so it is not shown twice.
QString longDateWithWeekDay(QDate date, const QLocale& locale);

// A day as a screen reader says it, in Chinese whatever the locale: "2027年1月14日 星期四".
QString spokenDate(QDate date);

} // namespace MonthGrid
