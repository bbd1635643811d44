#include "MonthGrid.h"
#include "PlatformDoubles.h"

#include <gtest/gtest.h>

namespace {

using MonthGrid::Cells;

// Visible cells as (first, last) and their days in order.
struct GridShape {
    // Both stay -1 when no cell is visible; a single visible cell makes them equal.
    int first = -1, last = -1;
    QList<int> days;
};

GridShape shapeOf(const Cells& cells)
{
    GridShape shape;
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        if (!cells[i].visible)
            continue;
        if (shape.first < 0)
            shape.first = i;
        shape.last = i;
        shape.days << cells[i].day;
    }
    return shape;
}

QList<int> oneTo(int n)
{
    QList<int> days;
    for (int d = 1; d <= n; ++d)
        days << d;
    return days;
}

struct GridCase {
    QDate month;
    int first, last;
};

class MonthGridCells : public ::testing::TestWithParam<GridCase> {};

// First, last and the day list together rule out gaps: cells 4 to 32 are 29 places, just enough
// for the 29 days of February 2024.
TEST_P(MonthGridCells, ShowTheMonthsDaysFromItsWeekDayOn)
{
    const GridCase& c = GetParam();
    // Null dates for today and the selection leave only the layout under test.
    const GridShape shape = shapeOf(MonthGrid::cellsOf(c.month, {}, {}));
    EXPECT_EQ(shape.first, c.first);
    EXPECT_EQ(shape.last, c.last);
    EXPECT_EQ(shape.days, oneTo(c.month.daysInMonth()));
}

// The first cell is the week day of the 1st counted from Sunday as 0, and the last is first + days
// - 1. February 2024 gives 4 + 29 - 1 = 32; July 2023 gives 6 + 31 - 1 = 36, beyond the 35 cells
// of five rows.
INSTANTIATE_TEST_SUITE_P(Months, MonthGridCells,
                         ::testing::Values(GridCase{QDate(2024, 2, 10), 4, 32},  // starts on a Thursday, leap year
                                           GridCase{QDate(2023, 7, 31), 6, 36},  // Saturday start: sixth row
                                           GridCase{QDate(2015, 2, 1), 0, 27},   // Sunday start, four rows
                                           GridCase{QDate(2049, 12, 31), 3, 33}, // the window's last year
                                           GridCase{QDate(1901, 1, 1), 2, 32})); // and its first

TEST(MonthGrid, MarksTodayBoldAndTheSelectedDayHighlighted)
{
    const Cells cells = MonthGrid::cellsOf(QDate(2024, 2, 1), QDate(2024, 2, 10), QDate(2024, 2, 15));
    // Day d of this month sits in cell 4 + d - 1, so today, the 10th, is cell 13 and the selected
    // 15th is cell 18. Every other cell must be unmarked.
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        EXPECT_EQ(cells[i].today, i == 4 + 9) << i;
        EXPECT_EQ(cells[i].selected, i == 4 + 14) << i;
    }
    // Days of another month are never marked.
    const Cells march = MonthGrid::cellsOf(QDate(2024, 3, 1), QDate(2024, 2, 10), QDate(2024, 2, 10));
    // A match on the day number alone would wrongly mark March 10, in cell 14.
    EXPECT_TRUE(std::none_of(march.begin(), march.end(), [](const auto& c) { return c.today || c.selected; }));
}

struct StepCase {
    QDate from;
    int months;
    QDate to;
};

class MonthStepping : public ::testing::TestWithParam<StepCase> {};

// The day number is kept and any surplus runs into the following month. January 31 plus one month
// is February 31, two days past the 29th in 2024 and three past the 28th in 2023, hence March 2
// and March 3. QDate::addMonths() would stop at the end of February instead.
TEST_P(MonthStepping, CarriesSurplusMonthsAndDaysOver)
{
    const StepCase& c = GetParam();
    EXPECT_EQ(MonthGrid::stepMonth(c.from, c.months), c.to);
}

INSTANTIATE_TEST_SUITE_P(Steps, MonthStepping,
                         ::testing::Values(StepCase{QDate(2024, 1, 31), 1, QDate(2024, 3, 2)},  // lands in March
                                           StepCase{QDate(2023, 1, 31), 1, QDate(2023, 3, 3)},
                                           StepCase{QDate(2024, 3, 31), -1, QDate(2024, 3, 2)}, // stays in March
                                           StepCase{QDate(2024, 3, 2), -1, QDate(2024, 2, 2)},  // a second step moves on
                                           StepCase{QDate(2024, 12, 15), 1, QDate(2025, 1, 15)}, // month 13
                                           StepCase{QDate(2024, 1, 15), -1, QDate(2023, 12, 15)}, // month 0
                                           StepCase{QDate(2024, 5, 31), 1, QDate(2024, 7, 1)},
                                           StepCase{QDate(2024, 2, 10), 1, QDate(2024, 3, 10)}));

// The title has four digits for the year: year 1 to 9999 can be shown, and no step leaves them.
TEST(MonthGrid, SteppingStopsAtTheFirstAndLastMonthsItCanShow)
{
    EXPECT_EQ(MonthGrid::stepMonth(QDate(1, 2, 28), -1), QDate(1, 1, 28));
    EXPECT_FALSE(MonthGrid::stepMonth(QDate(1, 1, 28), -1).isValid());
    EXPECT_FALSE(MonthGrid::stepMonth(QDate(1, 3, 1), -3).isValid());
    EXPECT_EQ(MonthGrid::stepMonth(QDate(9999, 11, 30), 1), QDate(9999, 12, 30));
    EXPECT_FALSE(MonthGrid::stepMonth(QDate(9999, 12, 1), 1).isValid());
    // Carried days never lead past the end either: November 31 does not exist in a step.
    EXPECT_EQ(MonthGrid::stepMonth(QDate(9999, 10, 31), 1), QDate(9999, 12, 1));
    EXPECT_EQ(MonthGrid::monthTitle(QDate(1, 1, 1)), QStringLiteral("0001年01月"));
}

TEST(MonthGrid, TitleAndMonthTextAlwaysHaveTwoDigitMonths)
{
    EXPECT_EQ(MonthGrid::monthTitle(QDate(2024, 5, 31)), QStringLiteral("2024年05月"));
    EXPECT_EQ(MonthGrid::monthTitle(QDate(2024, 11, 1)), QStringLiteral("2024年11月"));
    EXPECT_EQ(MonthGrid::monthYearText(QDate(2024, 2, 10)), QStringLiteral("02 2024"));
    // dateInMonth() reads back the text monthYearText() writes. Unlike stepMonth(), it does not
    // carry surplus days over: day 29 in February 2023 gives an invalid date.
    EXPECT_EQ(MonthGrid::dateInMonth(QStringLiteral("02 2024"), 29), QDate(2024, 2, 29));
    EXPECT_EQ(MonthGrid::dateInMonth(MonthGrid::monthYearText(QDate(1901, 12, 1)), 31), QDate(1901, 12, 31));
    EXPECT_FALSE(MonthGrid::dateInMonth(QStringLiteral("02 2023"), 29).isValid());
}

struct LongDateCase {
    QLocale locale;
    QString text;
};

class LongDate : public ::testing::TestWithParam<LongDateCase> {};

// The week day shows once, after the long date, in the locale's language.
TEST_P(LongDate, IsTheLongDateAndTheWeekDay)
{
    EXPECT_EQ(MonthGrid::longDateWithWeekDay(QDate(2024, 2, 10), GetParam().locale), GetParam().text);
}

// Qt's own long format for US English already begins with the week day, so merely appending the
// name would show it twice. Each locale is passed in, which keeps the result independent of the
// machine's settings.
INSTANTIATE_TEST_SUITE_P(
    Locales, LongDate,
    ::testing::Values(LongDateCase{QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("2024年2月10日 星期六")},
                      LongDateCase{QLocale(QLocale::English, QLocale::UnitedStates),
                                   QStringLiteral("February 10, 2024 Saturday")},
                      LongDateCase{QLocale(QLocale::German, QLocale::Germany), QStringLiteral("10. Februar 2024 Samstag")},
                      LongDateCase{QLocale::c(), QStringLiteral("10 February 2024 Saturday")}));

// What a screen reader says of a day cell, in Chinese whatever the locale.
TEST(MonthGrid, ADayIsSpokenByItsFullDateAndWeekDay)
{
    EXPECT_EQ(MonthGrid::spokenDate(QDate(2027, 1, 14)), QStringLiteral("2027年1月14日 星期四"));
    EXPECT_EQ(MonthGrid::spokenDate(QDate(2024, 2, 10)), QStringLiteral("2024年2月10日 星期六"));
    EXPECT_EQ(MonthGrid::spokenDate(QDate(2024, 3, 31)), QStringLiteral("2024年3月31日 星期日"));
}

TEST(MonthGrid, TheNullDateHasNoLongDate)
{
    // QString treats null and empty as equal, so either passes; a stray space or week day would
    // not.
    EXPECT_EQ(MonthGrid::longDateWithWeekDay(QDate(), QLocale::c()), QString());
}

} // namespace
