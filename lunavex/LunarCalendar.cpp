#include "LunarCalendar.h"

#include <algorithm>
#include <bit>

namespace lunavex {

// clang-format off
const std::array<std::uint32_t, kYearCount> LunarYearInfo{
    0x04BD8, 0x04AE0, 0x0A570, 0x054D5, 0x0D260, 0x0D950, 0x16554, 0x056A0, 0x09AD0, 0x055D2,
    0x04AE0, 0x0A5B6, 0x0A4D0, 0x0D250, 0x1D255, 0x0B540, 0x0D6A0, 0x0ADA2, 0x095B0, 0x14977,
    0x04970, 0x0A4B0, 0x0B4B5, 0x06A50, 0x06D40, 0x1AB54, 0x02B60, 0x09570, 0x052F2, 0x04970,
    0x06566, 0x0D4A0, 0x0EA50, 0x06E95, 0x05AD0, 0x02B60, 0x186E3, 0x092E0, 0x1C8D7, 0x0C950,
    0x0D4A0, 0x1D8A6, 0x0B550, 0x056A0, 0x1A5B4, 0x025D0, 0x092D0, 0x0D2B2, 0x0A950, 0x0B557,
    0x06CA0, 0x0B550, 0x15355, 0x04DA0, 0x0A5D0, 0x14573, 0x052D0, 0x0A9A8, 0x0E950, 0x06AA0,
    0x0AEA6, 0x0AB50, 0x04B60, 0x0AAE4, 0x0A570, 0x05260, 0x0F263, 0x0D950, 0x05B57, 0x056A0,
    0x096D0, 0x04DD5, 0x04AD0, 0x0A4D0, 0x0D4D4, 0x0D250, 0x0D558, 0x0B540, 0x0B5A0, 0x195A6,
    0x095B0, 0x049B0, 0x0A974, 0x0A4B0, 0x0B27A, 0x06A50, 0x06D40, 0x0AF46, 0x0AB60, 0x09570,
    0x04AF5, 0x04970, 0x064B0, 0x074A3, 0x0EA50, 0x06B58, 0x055C0, 0x0AB60, 0x096D5, 0x092E0,
    0x0C960, 0x0D954, 0x0D4A0, 0x0DA50, 0x07552, 0x056A0, 0x0ABB7, 0x025D0, 0x092D0, 0x0CAB5,
    0x0A950, 0x0B4A0, 0x0BAA4, 0x0AD50, 0x055D9, 0x04BA0, 0x0A5B0, 0x15176, 0x052B0, 0x0A930,
    0x07954, 0x06AA0, 0x0AD50, 0x05B52, 0x04B60, 0x0A6E6, 0x0A4E0, 0x0D260, 0x0EA65, 0x0D530,
    0x05AA0, 0x076A3, 0x096D0, 0x04BD7, 0x04AD0, 0x0A4D0, 0x1D0B6, 0x0D250, 0x0D520, 0x0DD45,
    0x0B5A0, 0x056D0, 0x055B2, 0x049B0, 0x0A577, 0x0A4B0, 0x0AA50, 0x1B255, 0x06D20, 0x0ADA0,
};
// clang-format on

const std::array<QStringView, 10> StemNames{u"甲", u"乙", u"丙", u"丁", u"戊", u"己", u"庚", u"辛", u"壬", u"癸"};
const std::array<QStringView, 12> BranchNames{u"子", u"丑", u"寅", u"卯", u"辰", u"巳",
                                              u"午", u"未", u"申", u"酉", u"戌", u"亥"};
const std::array<QStringView, 12> AnimalNames{u"鼠", u"牛", u"虎", u"兔", u"龙", u"蛇",
                                              u"马", u"羊", u"猴", u"鸡", u"狗", u"猪"};
const std::array<QStringView, 7> WeekDayNames{u"日", u"一", u"二", u"三", u"四", u"五", u"六"};

namespace {

constexpr char kYearOutOfRange[] = "年度超出范围.";
constexpr char kDayOutOfRange[] = "日期超出范围.";
constexpr char kHourOutOfRange[] = "时辰超出范围.";

// Day offsets are kept well inside 32 bits, so a later step never overflows.
constexpr std::int64_t kOffsetLimit = std::int64_t(1) << 30;

int saturate(std::int64_t v) { return int(std::clamp(v, -kOffsetLimit, kOffsetLimit)); }
int clampIndex(std::int64_t i, int size) { return int(std::clamp<std::int64_t>(i, 0, size - 1)); }
// Remainder that is never negative; equal to % for the non-negative values of valid input.
int floorMod(std::int64_t v, int m) { return int(((v % m) + m) % m); }

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int solarYearLength(int y) { return isLeapYear(y) ? 366 : 365; }
int solarMonthLength(int y, int month) { return SolarMonthDays[month - 1] + (month == 2 && isLeapYear(y) ? 1 : 0); }

constexpr std::uint32_t kLeapMonthMask = 0xF;
constexpr std::uint32_t kOrdinaryMonthBits = 0xFFF0;
constexpr std::uint32_t kLongLeapMonthBit = 0x10000;

int leapMonthOf(int yearIndex) { return int(LunarYearInfo[yearIndex] & kLeapMonthMask); }
int ordinaryMonthLength(int yearIndex, int month) { return LunarMonthDays[(LunarYearInfo[yearIndex] >> (16 - month)) & 1]; }
int leapMonthLength(int yearIndex) { return LunarMonthDays[(LunarYearInfo[yearIndex] & kLongLeapMonthBit) ? 1 : 0]; }

int lunarYearLength(int yearIndex)
{
    const std::uint32_t info = LunarYearInfo[yearIndex];
    const int days = 12 * LunarMonthDays[0] + std::popcount(info & kOrdinaryMonthBits);
    return leapMonthOf(yearIndex) ? days + leapMonthLength(yearIndex) : days;
}

} // namespace

int LunarCalendar::SolarDayNumber(int year, int month, int day)
{
    const std::int64_t a = std::int64_t(year) - 1201;
    if (a < 0)
        show("内部错误: 试图对一个大于1201年的年度进行计算.");
    std::int64_t n = 365 * a + a / 4 - a / 100 + a / 400;
    const int monthsBefore = clampIndex(std::int64_t(month) - 1, 13);
    for (int k = 0; k < monthsBefore; ++k)
        n += SolarMonthDays[k];
    if (month > 2 && isLeapYear(year))
        ++n;
    if (day > solarMonthLength(year, clampIndex(month - std::int64_t(1), 12) + 1))
        show(kDayOutOfRange);
    return saturate(n + day - 1);
}

int LunarCalendar::SolarToDayOffset(const SolarDate& date)
{
    return SolarDayNumber(date.year, date.month, date.day) - SolarDayNumber(1900, 1, 31);
}

SolarDate LunarCalendar::DayOffsetToSolar(int offset)
{
    int count = offset - (SolarDayNumber(1900, 1, 1) - SolarDayNumber(1900, 1, 31));
    int year = kFirstYear;
    while (year < kFirstYear + kYearCount && count > 0)
        count -= solarYearLength(year++);
    if (count < 0)
        count += solarYearLength(--year);
    if (year >= kFirstYear + kYearCount)
        show(kYearOutOfRange);
    int month = 1;
    // December takes whatever is left, so an offset past the range still names a month.
    for (; month < 12 && count >= solarMonthLength(year, month); ++month)
        count -= solarMonthLength(year, month);
    return {year, month, count + 1};
}

int LunarCalendar::BuildYearLengths()
{
    for (int i = 0; i < kYearCount; ++i)
        m_yearLengths[i] = lunarYearLength(i);
    return kYearCount;
}

int LunarCalendar::BuildMonthLengths(int yearIndex)
{
    const int leap = leapMonthOf(yearIndex);
    for (int month = 1; month <= 12; ++month) {
        const int position = (leap > 0 && month > leap) ? month + 1 : month;
        m_monthLengths[position - 1] = ordinaryMonthLength(yearIndex, month);
    }
    if (leap > 0)
        m_monthLengths[leap] = leapMonthLength(yearIndex);
    else
        m_monthLengths[kMaxMonths - 1] = 0;
    return leap;
}

LunarDate LunarCalendar::DayOffsetToLunar(int offset)
{
    BuildYearLengths();
    int n = offset;
    int i = 0;
    while (i < kYearCount && n > 0)
        n -= m_yearLengths[i++];
    if (n < 0 && i > 0)
        n += m_yearLengths[--i];
    if (i >= kYearCount) {
        show(kYearOutOfRange);
        i = kYearCount - 1;
    }
    const int leap = BuildMonthLengths(i);
    const int months = leap > 0 ? 13 : 12;
    int k = 1;
    while (n > 0 && k <= months)
        n -= m_monthLengths[k++ - 1];
    if (n < 0 && k > 1)
        n += m_monthLengths[--k - 1];
    k = std::min(k, months);
    const bool isLeap = leap > 0 && k == leap + 1;
    const int month = (leap > 0 && k > leap) ? k - 1 : k;
    return {kFirstYear + i, month, n + 1, isLeap};
}

std::optional<int> LunarCalendar::LunarToDayOffset(const LunarDate& date)
{
    BuildYearLengths();
    const int i = clampIndex(std::int64_t(date.year) - kFirstYear, kYearCount);
    int n = 0;
    for (int k = 0; k < i; ++k)
        n += m_yearLengths[k];
    const int leap = BuildMonthLengths(i);
    if (date.leap && leap != date.month) {
        show("阴历本月不是该年中的闰月.");
        return std::nullopt;
    }
    const int m = std::clamp(date.month, 1, 12);
    for (int k = 1; k < m; ++k)
        n += m_monthLengths[k - 1];
    int p = m;
    if (leap > 0 && (m > leap || (date.leap && m == leap)))
        n += m_monthLengths[p++ - 1];
    if (date.day > m_monthLengths[p - 1])
        show(kDayOutOfRange);
    return saturate(std::int64_t(n) + date.day - 1);
}

void LunarCalendar::ComputePillars(int offset, int lunarYear, int lunarMonth, int hour, CalendarResult& r)
{
    const std::int64_t dy = std::int64_t(lunarYear) - kFirstYear;
    r.stems[YearPillar] = floorMod(dy + 6, 10);
    r.branches[YearPillar] = floorMod(dy, 12);
    const std::int64_t mc = 12 * dy + lunarMonth - 1;
    r.stems[MonthPillar] = floorMod(mc + 4, 10);
    r.branches[MonthPillar] = floorMod(mc + 2, 12);
    r.stems[DayPillar] = floorMod(offset, 10);
    r.branches[DayPillar] = floorMod(std::int64_t(offset) + 4, 12);
    r.branches[HourPillar] = floorMod((std::int64_t(hour) + 1) / 2, 12);
    r.stems[HourPillar] = floorMod(r.branches[HourPillar] + 12 * r.stems[DayPillar], 10);
}

CalendarResult LunarCalendar::ConvertSolarToLunar(int year, int month, int day, int hour)
{
    if (year < kFirstYear || year >= kFirstYear + kYearCount)
        show(kYearOutOfRange);
    if (month < 1 || month > 12)
        show("月份值非法.");
    if (day < 1 || day > 31)
        show(kDayOutOfRange);
    if (hour < 0 || hour > 23)
        show(kHourOutOfRange);
    if (year == kFirstYear && (month < 1 || (month == 1 && day < 31)))
        show("日期越界，您只能计算1900-2049年之间的日期.");

    CalendarResult r;
    r.solarYear = year;
    r.solarMonth = month;
    r.solarDay = day;
    r.hour = hour;
    int n = SolarToDayOffset({year, month, day});
    r.weekDay = floorMod(std::int64_t(n) + 3, 7);
    // From 23:00 the hour belongs to the next day, for the lunar date and the day pillar.
    if (hour == 23)
        ++n;
    const LunarDate lunar = DayOffsetToLunar(n);
    r.lunarYear = lunar.year;
    r.lunarMonth = lunar.month;
    r.lunarDay = lunar.day;
    r.leap = lunar.leap;
    ComputePillars(n, lunar.year, lunar.month, hour, r);
    return r;
}

std::optional<CalendarResult> LunarCalendar::ConvertLunarToSolar(int year, int month, int day, bool leap, int hour)
{
    if (year < kFirstYear || year >= kFirstYear + kYearCount)
        show(kYearOutOfRange);
    if (month < 1 || month > 12)
        show("月份值超出范围.");
    if (day < 1 || day > 30)
        show("日期值错误.");
    if (hour < 0 || hour > 23)
        show(kHourOutOfRange);

    const auto n = LunarToDayOffset({year, month, day, leap});
    if (!n)
        return std::nullopt;
    const int s = hour == 23 ? *n - 1 : *n;
    const SolarDate solar = DayOffsetToSolar(s);
    CalendarResult r;
    r.lunarYear = year;
    r.lunarMonth = month;
    r.lunarDay = day;
    r.leap = leap;
    r.hour = hour;
    r.solarYear = solar.year;
    r.solarMonth = solar.month;
    r.solarDay = solar.day;
    r.weekDay = floorMod(std::int64_t(s) + 3, 7);
    ComputePillars(*n, year, month, hour, r);
    return r;
}

} // namespace lunavex
