/*
 * Checks solar and lunar date conversion against fixed tables, over every day from 1900-01-31 to
 * 2050-01-22, and with invalid and extreme numbers. The calendar reports problems through a
 * callback, which the tests collect in a list, so that a case can compare the result, the messages
 * and their order. A message does not by itself mean failure: several inputs are reported and
 * still converted. Other tests look at the steps below the conversions, such as month lengths, day
 * numbers and hour branches.
 */
#include "LunarCalendar.h"

#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>
#include <climits>

using namespace lunavex;

namespace {

// A calendar whose messages are recorded in order.
struct Recorded {
    // Declared before the calendar, so the list exists before the callback can run and is
    // destroyed after it. The callback holds this object's address, so a Recorded has to stay
    // where it was built.
    QStringList messages;
    LunarCalendar calendar{[this](const QString& text) { messages << text; }};
};

// Joins the names with spaces in the order year, month, day, hour, the same layout as the strings
// in the solar table.
QString pillars(const CalendarResult& r)
{
    return QStringList{r.pillarName(YearPillar), r.pillarName(MonthPillar), r.pillarName(DayPillar),
                       r.pillarName(HourPillar)}
        .join(QLatin1Char(' '));
}

struct SolarCase {
    int y, m, d, h;
    int ly, lm, ld;
    bool leap;
    // Counted from Sunday as 0: 2000-02-05 is a Saturday and has 6.
    int weekDay;
    const char* pillars; // year month day hour
    const char* animal;
};

const SolarCase kSolarCases[] = {
    {1900, 1, 31, 0, 1900, 1, 1, false, 3, "庚子 戊寅 甲辰 甲子", "鼠"},
    {2000, 2, 5, 0, 2000, 1, 1, false, 6, "庚辰 戊寅 癸巳 壬子", "龙"},
    // A leap month takes the month pillar of the ordinary month it follows.
    {2001, 5, 23, 0, 2001, 4, 1, true, 3, "辛巳 癸巳 丙戌 戊子", "蛇"},
    {2001, 4, 23, 0, 2001, 4, 1, false, 1, "辛巳 癸巳 丙辰 戊子", "蛇"},
    {2023, 3, 22, 0, 2023, 2, 1, true, 3, "癸卯 乙卯 己卯 甲子", "兔"},
    // From 23:00 the lunar date and the day pillar are the next day's, the week day is not.
    {1999, 12, 31, 23, 1999, 11, 25, false, 5, "己卯 丙子 戊午 壬子", "兔"},
    {2049, 12, 31, 0, 2049, 12, 7, false, 5, "己巳 丁丑 庚辰 丙子", "蛇"},
    {2024, 2, 10, 12, 2024, 1, 1, false, 6, "甲辰 丙寅 甲辰 庚午", "龙"},
};

class SolarToLunar : public ::testing::TestWithParam<SolarCase> {};

TEST_P(SolarToLunar, GivesLunarDateWeekDayPillarsAndAnimal)
{
    const SolarCase& c = GetParam();
    Recorded rec;
    const CalendarResult r = rec.calendar.ConvertSolarToLunar(c.y, c.m, c.d, c.h);
    // Dates within the range must convert without any message, the late hour and the leap months
    // included.
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.lunarYear, c.ly);
    EXPECT_EQ(r.lunarMonth, c.lm);
    EXPECT_EQ(r.lunarDay, c.ld);
    EXPECT_EQ(r.leap, c.leap);
    EXPECT_EQ(r.weekDay, c.weekDay);
    EXPECT_EQ(pillars(r), QString::fromUtf8(c.pillars));
    EXPECT_EQ(r.animalName(), QString::fromUtf8(c.animal));
    // The solar fields repeat the input. At 23:00 on 1999-12-31 they stay on that date although
    // the lunar date has already moved to the next day.
    EXPECT_EQ((std::array{r.solarYear, r.solarMonth, r.solarDay, r.hour}), (std::array{c.y, c.m, c.d, c.h}));
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SolarToLunar, ::testing::ValuesIn(kSolarCases));

struct LunarCase {
    int y, m, d;
    // Chooses between two months with the same number. In 2001, month 4 day 1 is April 23 when
    // this is false and May 23 when it is true.
    bool leap;
    // At 23 the lunar day has begun on the evening before, so day 25 of month 11 in 1999 gives
    // December 31, not January 1.
    int h;
    int sy, sm, sd;
    int weekDay;
    const char* dayPillar;
    const char* messages; // '|' separated
};

const LunarCase kLunarCases[] = {
    {1999, 11, 25, false, 23, 1999, 12, 31, 5, "戊午", ""},
    {2001, 4, 1, true, 0, 2001, 5, 23, 3, "丙戌", ""},
    {2001, 4, 1, false, 0, 2001, 4, 23, 1, "丙辰", ""},
    {2000, 1, 1, false, 0, 2000, 2, 5, 6, "癸巳", ""},
    // The solar year reaches 2050: the date is still right, after the message.
    {2049, 12, 29, false, 0, 2050, 1, 22, 6, "壬寅", "年度超出范围."},
    // Day 30 of a 29-day month runs on into the next month.
    {2001, 4, 30, true, 0, 2001, 6, 21, 4, "乙卯", "日期超出范围."},
};

class LunarToSolar : public ::testing::TestWithParam<LunarCase> {};

TEST_P(LunarToSolar, GivesSolarDateAndTheLunarDaysPillar)
{
    const LunarCase& c = GetParam();
    Recorded rec;
    const auto r = rec.calendar.ConvertLunarToSolar(c.y, c.m, c.d, c.leap, c.h);
    // The cases with a message must have a value too; stopping here keeps the lines below from
    // reading an empty result.
    ASSERT_TRUE(r);
    EXPECT_EQ(rec.messages.join(QLatin1Char('|')), QString::fromUtf8(c.messages));
    EXPECT_EQ((std::array{r->solarYear, r->solarMonth, r->solarDay}), (std::array{c.sy, c.sm, c.sd}));
    EXPECT_EQ(r->weekDay, c.weekDay);
    EXPECT_EQ(r->pillarName(DayPillar), QString::fromUtf8(c.dayPillar));
    // The lunar fields repeat the input even when the day runs over: leap month 4 day 30 of 2001
    // stays day 30, while the solar date, June 21, is that of month 5 day 1.
    EXPECT_EQ((std::array{r->lunarYear, r->lunarMonth, r->lunarDay}), (std::array{c.y, c.m, c.d}));
    EXPECT_EQ(r->leap, c.leap);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, LunarToSolar, ::testing::ValuesIn(kLunarCases));

TEST(LunarCalendar, HourBranchesPairHoursFrom23)
{
    // The branch index equals (hour + 1) / 2 % 12. Hours 11 and 12 both give 6, hour 22 gives 11,
    // and hour 23 gives 12 % 12 = 0, the same branch as hour 0.
    const struct {
        int hour;
        const char* branch;
    } cases[] = {{23, "子"}, {0, "子"}, {1, "丑"}, {2, "丑"}, {11, "午"}, {12, "午"}, {21, "亥"}, {22, "亥"}};
    for (const auto& c : cases) {
        CalendarResult r;
        LunarCalendar::ComputePillars(0, 1900, 1, c.hour, r);
        EXPECT_EQ(BranchNames[r.branches[HourPillar]], QString::fromUtf8(c.branch)) << c.hour;
    }
}

TEST(LunarCalendar, DerivedTablesFollowTheYearInfo)
{
    Recorded rec;
    // One entry for each lunar year from 1900 to 2049; yearLength takes the year minus 1900.
    EXPECT_EQ(rec.calendar.BuildYearLengths(), 150);
    EXPECT_EQ(rec.calendar.yearLength(0), 384);   // 1900: leap month 8
    EXPECT_EQ(rec.calendar.yearLength(100), 354); // 2000: no leap month

    // 2033 has its leap month after month 7: position 8, 29 days; ordinary month 8 moves to 9.
    EXPECT_EQ(rec.calendar.BuildMonthLengths(2033 - 1900), 7);
    // The thirteen lengths add up to 384 days. Positions count from 1, hence the k - 1 below.
    const int expected2033[13] = {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30};
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(rec.calendar.monthLength(k), expected2033[k - 1]) << "position " << k;

    // The return value is the month that the leap month follows, so 0 stands for a year without
    // one.
    EXPECT_EQ(rec.calendar.BuildMonthLengths(2000 - 1900), 0);
    // The same calendar has just held the 30 days of 2033 at this position, so building a
    // twelve-month year has to reset it to 0.
    EXPECT_EQ(rec.calendar.monthLength(13), 0);
}

TEST(LunarCalendar, SolarDayNumbersCountFrom1201)
{
    Recorded rec;
    EXPECT_EQ(rec.calendar.SolarDayNumber(1201, 1, 1), 0);
    // 1201 is not a leap year: its 365 days are numbered 0 to 364.
    EXPECT_EQ(rec.calendar.SolarDayNumber(1201, 12, 31), 364);
    EXPECT_EQ(rec.calendar.SolarDayNumber(1900, 1, 31) - rec.calendar.SolarDayNumber(1900, 1, 1), 30);
    // Offsets count from 1900-01-31, which is day 1 of lunar month 1 of 1900.
    EXPECT_EQ(rec.calendar.SolarToDayOffset({1900, 1, 31}), 0);
    // 2000 is divisible by 400 and has a February 29, so two days pass; 1900 is divisible by 100
    // only and has none, so the next line expects one.
    EXPECT_EQ(rec.calendar.SolarToDayOffset({2000, 3, 1}) - rec.calendar.SolarToDayOffset({2000, 2, 28}), 2);
    EXPECT_EQ(rec.calendar.SolarToDayOffset({1900, 3, 1}) - rec.calendar.SolarToDayOffset({1900, 2, 28}), 1);
    EXPECT_TRUE(rec.messages.isEmpty());
}

// Every day of the range, solar to lunar to solar, at the first and the last hour.
TEST(LunarCalendar, RoundTripCoversEveryDayOfTheRange)
{
    const QDate first(1900, 1, 31), last(2050, 1, 22); // lunar 1900-01-01 .. 2049-12-29
    const QString yearOutOfRange = QString::fromUtf8("年度超出范围.");
    Recorded rec;
    for (const int hour : {0, 23}) {
        // At 23:00 the last day belongs to a lunar day past the range.
        const QDate end = hour == 23 ? last.addDays(-1) : last;
        int previousOffset = -1;
        for (QDate d = first; d <= end; d = d.addDays(1)) {
            // Leaves only the messages of this day's two conversions for the comparison below.
            rec.messages.clear();
            const CalendarResult lunar = rec.calendar.ConvertSolarToLunar(d.year(), d.month(), d.day(), hour);
            // The leap flag must go back in with the date, or a day in a leap month would return
            // as the same day of the ordinary month before it.
            const auto solar = rec.calendar.ConvertLunarToSolar(lunar.lunarYear, lunar.lunarMonth, lunar.lunarDay,
                                                                lunar.leap, hour);
            // The checks in this loop are fatal, so a wrong rule stops the sweep at the first bad
            // day instead of failing for thousands of days.
            ASSERT_TRUE(solar) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(QDate(solar->solarYear, solar->solarMonth, solar->solarDay), d) << hour;
            // Qt numbers the week from Monday 1 to Sunday 7; the remainder turns Sunday into 0 and
            // leaves the other days alone.
            ASSERT_EQ(lunar.weekDay, d.dayOfWeek() % 7) << d.toString(Qt::ISODate).toStdString();
            ASSERT_EQ(solar->weekDay, lunar.weekDay);
            // Solar dates of 2050 are refused once each way, yet still convert.
            const QStringList expected = d.year() == 2050 ? QStringList{yearOutOfRange, yearOutOfRange} : QStringList{};
            ASSERT_EQ(rec.messages, expected) << d.toString(Qt::ISODate).toStdString();
            // The day pillar advances by one each day, so the sexagenary cycle never skips.
            const int offset = first.daysTo(d) + (hour == 23 ? 1 : 0);
            // Offset 0 is 甲辰, stem 0 and branch 4, which is why the branch adds 4. For 2000-02-05
            // at hour 0 the offset is 36529: the stem is 9 (癸) and the branch is 36533 % 12 = 5
            // (巳).
            ASSERT_EQ(lunar.stems[DayPillar], offset % 10);
            ASSERT_EQ(lunar.branches[DayPillar], (offset + 4) % 12);
            ASSERT_EQ(offset, previousOffset == -1 ? offset : previousOffset + 1);
            previousOffset = offset;
        }
    }
}

struct InvalidCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    const char* name;
    bool solar;
    int y, m, d;
    // Passed on only for the lunar direction; the solar rows leave it false.
    bool leap;
    int h;
    const char* messages; // '|' separated, in the order shown
};

// Checking goes on after the first problem, so one input can give several messages, repeats
// included. A solar day of 32 is reported twice, while February 30, which is within 1 to 31, is
// reported once. Likewise 2050-01-23 gives the year message twice, where the round trip above
// expects one per direction for 2050-01-22, the last day of the range.
const InvalidCase kInvalidCases[] = {
    {"SolarYearBefore", true, 1899, 12, 31, false, 0, "年度超出范围."},
    {"SolarYearAfter", true, 2050, 1, 23, false, 0, "年度超出范围.|年度超出范围."},
    {"SolarMonthHigh", true, 2000, 13, 1, false, 0, "月份值非法."},
    {"SolarMonthZero", true, 2000, 0, 1, false, 0, "月份值非法."},
    {"SolarDayZero", true, 2000, 1, 0, false, 0, "日期超出范围."},
    {"SolarDay32", true, 2000, 1, 32, false, 0, "日期超出范围.|日期超出范围."},
    {"SolarFebruary30", true, 1999, 2, 30, false, 0, "日期超出范围."},
    {"SolarHour24", true, 2000, 1, 1, false, 24, "时辰超出范围."},
    {"SolarHourNegative", true, 2000, 1, 1, false, -1, "时辰超出范围."},
    {"SolarBeforeBaseDay", true, 1900, 1, 30, false, 0, "日期越界，您只能计算1900-2049年之间的日期."},
    {"SolarMonthZeroIn1900", true, 1900, 0, 5, false, 0, "月份值非法.|日期越界，您只能计算1900-2049年之间的日期."},
    {"SolarYearBelow1201", true, 1000, 1, 1, false, 0,
     "年度超出范围.|内部错误: 试图对一个大于1201年的年度进行计算."},
    {"SolarEverythingWrong", true, 1200, 13, 40, false, 30,
     "年度超出范围.|月份值非法.|日期超出范围.|时辰超出范围.|内部错误: 试图对一个大于1201年的年度进行计算.|日期超出范围."},
    {"LunarYearBefore", false, 1899, 1, 1, false, 0, "年度超出范围."},
    {"LunarYearAfter", false, 2050, 1, 1, false, 0, "年度超出范围."},
    {"LunarMonthHigh", false, 2000, 13, 1, false, 0, "月份值超出范围."},
    {"LunarMonthZero", false, 2000, 0, 1, false, 0, "月份值超出范围."},
    {"LunarDay31", false, 2000, 1, 31, false, 0, "日期值错误.|日期超出范围."},
    {"LunarDayZero", false, 2000, 1, 0, false, 0, "日期值错误."},
    {"LunarDay30OfShortMonth", false, 2001, 4, 30, true, 0, "日期超出范围."},
    {"LunarHour24", false, 2000, 1, 1, false, 24, "时辰超出范围."},
    {"LunarNotTheLeapMonth", false, 2001, 5, 1, true, 0, "阴历本月不是该年中的闰月."},
    {"LunarLeapInYearWithout", false, 2000, 1, 1, true, 0, "阴历本月不是该年中的闰月."},
    {"LunarEverythingWrong", false, 3000, 14, 99, false, 99,
     "年度超出范围.|月份值超出范围.|日期值错误.|时辰超出范围.|日期超出范围.|年度超出范围."},
};

class InvalidInput : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidInput, ShowsEachMessageInOrder)
{
    const InvalidCase& c = GetParam();
    Recorded rec;
    if (c.solar)
        rec.calendar.ConvertSolarToLunar(c.y, c.m, c.d, c.h);
    else
        rec.calendar.ConvertLunarToSolar(c.y, c.m, c.d, c.leap, c.h);
    // Comparing the joined text checks the wording, the number and the order of the messages at
    // once; the converted values are left out of this test.
    EXPECT_EQ(rec.messages.join(QLatin1Char('|')), QString::fromUtf8(c.messages));
}

INSTANTIATE_TEST_SUITE_P(Messages, InvalidInput, ::testing::ValuesIn(kInvalidCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LunarCalendar, SurplusDaysCarryIntoTheNextMonth)
{
    Recorded rec;
    // February 1999 has 28 days, so day 30 lies two days past its end and must give the lunar date
    // of March 2.
    const CalendarResult carried = rec.calendar.ConvertSolarToLunar(1999, 2, 30, 0);
    const CalendarResult real = rec.calendar.ConvertSolarToLunar(1999, 3, 2, 0);
    EXPECT_EQ((std::array{carried.lunarYear, carried.lunarMonth, carried.lunarDay}),
              (std::array{real.lunarYear, real.lunarMonth, real.lunarDay}));
}

TEST(LunarCalendar, NotTheLeapMonthGivesNoResult)
{
    Recorded rec;
    // The leap month of 2001 follows month 4, so a leap month 5 does not exist and there is no
    // date to give. Day 30 of a short month, by contrast, is reported and still converted.
    EXPECT_FALSE(rec.calendar.ConvertLunarToSolar(2001, 5, 1, true, 0));
}

// Whatever 32-bit values come in, every index stays inside its table (checked under ASan/UBSan).
TEST(LunarCalendar, ExtremeInputsYieldNamesFromTheTables)
{
    // Holds both ends of the int range with their neighbours, and values on either side of limits
    // such as hours 23 and 24 or years 2049 and 2050.
    const int values[] = {INT_MIN, INT_MIN + 1, -1201, -1, 0, 1, 13, 23, 24, 1900, 2049, 2050, 32767, INT_MAX - 1, INT_MAX};
    Recorded rec;
    // A week day and an animal are one character each, and a pillar is a stem and a branch, so any
    // other length means that a name did not come from its table.
    const auto checkNames = [](const CalendarResult& r) {
        EXPECT_EQ(r.weekDayName().size(), 1);
        EXPECT_EQ(r.animalName().size(), 1);
        for (const Pillar p : {YearPillar, MonthPillar, DayPillar, HourPillar})
            EXPECT_EQ(r.pillarName(p).size(), 2);
    };
    for (const int a : values)
        for (const int b : values) {
            // Each value serves as year and day, and each as month and hour, so all pairs of
            // extremes meet.
            checkNames(rec.calendar.ConvertSolarToLunar(a, b, a, b));
            checkNames(rec.calendar.ConvertSolarToLunar(b, 2, a, 0));
            for (const bool leap : {false, true})
                if (const auto r = rec.calendar.ConvertLunarToSolar(a, b, b, leap, a))
                    checkNames(*r);
            // Leap month 4 of 2001 exists, so these calls are not turned away for the month and
            // the extreme days and hours reach the conversion itself.
            if (const auto r = rec.calendar.ConvertLunarToSolar(2001, 4, a, true, b))
                checkNames(*r);
        }
}

} // namespace
