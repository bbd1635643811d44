/*
 * Converts dates between the solar and the lunar calendar from 1900 to 2049 and derives weekday
 * and pillars. Both directions meet in a day offset, where 0 is solar 1900-01-31 and lunar
 * 1900-01-01: one date is turned into an offset, the offset into the other date. Tables worked out
 * at compile time from LunarYearInfo hold year starts and month lengths, so a conversion is a
 * short search and a few subtractions. Bad input is reported through show and the calculation goes
 * on with clamped indexes; a leap month the year does not have ends it without a result.
 */
#include "LunarCalendar.h"

#include <algorithm>
#include <bit>

namespace lunavex {

// clang-format off
constexpr std::array<std::uint32_t, kYearCount> LunarYearInfo{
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

namespace {

// The position of a character in these texts is its index in the results, so the order must not
// change.
constexpr char16_t kStemText[] = u"甲乙丙丁戊己庚辛壬癸";
constexpr char16_t kBranchText[] = u"子丑寅卯辰巳午未申酉戌亥";
constexpr char16_t kAnimalText[] = u"鼠牛虎兔龙蛇马羊猴鸡狗猪";
// Index 0 is Sunday.
constexpr char16_t kWeekDayText[] = u"日一二三四五六";
constexpr int kStemCount = 10;
constexpr int kBranchCount = 12;

// One view per character of a text.
template <std::size_t N>
constexpr std::array<QStringView, N - 1> namesOf(const char16_t (&text)[N])
{
    // N counts the terminating null, which gets no view.
    std::array<QStringView, N - 1> names{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        names[i] = QStringView(text + i, 1);
    return names;
}

// Every stem followed by every branch, two characters each.
constexpr std::array<char16_t, 2 * kStemCount * kBranchCount> kPillarText = [] {
    std::array<char16_t, 2 * kStemCount * kBranchCount> text{};
    for (int s = 0; s < kStemCount; ++s)
        for (int b = 0; b < kBranchCount; ++b) {
            // The pair for stem s and branch b starts at 2 * (12 * s + b): 乙丑, with s = 1 and b =
            // 1, starts at 26.
            text[2 * (s * kBranchCount + b)] = kStemText[s];
            text[2 * (s * kBranchCount + b) + 1] = kBranchText[b];
        }
    return text;
}();

} // namespace

// The sizes written out here must equal the text lengths, or the initialization does not compile.
constexpr std::array<QStringView, 10> StemNames = namesOf(kStemText);
constexpr std::array<QStringView, 12> BranchNames = namesOf(kBranchText);
constexpr std::array<QStringView, 12> AnimalNames = namesOf(kAnimalText);
constexpr std::array<QStringView, 7> WeekDayNames = namesOf(kWeekDayText);

// The pointer leads into the whole text, so the name is just the first character there. The index
// is not checked and must be 0 to 6.
const char16_t* CalendarResult::weekDayText(int weekDay) { return kWeekDayText + weekDay; }
const char16_t* CalendarResult::animalText(int branch) { return kAnimalText + branch; }
const char16_t* CalendarResult::pillarText(int stem, int branch)
{
    // The name is the two characters from here on; stem must be 0 to 9 and branch 0 to 11.
    return kPillarText.data() + 2 * (stem * kBranchCount + branch);
}

namespace {

constexpr char kYearOutOfRange[] = "年度超出范围.";
constexpr char kDayOutOfRange[] = "日期超出范围.";
constexpr char kHourOutOfRange[] = "时辰超出范围.";

// Day offsets are kept well inside 32 bits, so a later step never overflows.
constexpr std::int64_t kOffsetLimit = std::int64_t(1) << 30;

// Clamps before narrowing: an enormous year gives an offset of 1073741824 instead of a wrapped
// one.
int saturate(std::int64_t v) { return int(std::clamp(v, -kOffsetLimit, kOffsetLimit)); }
constexpr int clampIndex(std::int64_t i, int size) { return int(std::clamp<std::int64_t>(i, 0, size - 1)); }
// Remainder that is never negative; equal to % for the non-negative values of valid input.
int floorMod(std::int64_t v, int m)
{
    // For example, -1 with m = 10 gives 9, so a day before the base still has a valid stem index.
    const int r = int(v % m);
    return r < 0 ? r + m : r;
}

constexpr bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
constexpr int solarYearLength(int y) { return isLeapYear(y) ? 366 : 365; }
constexpr int solarMonthLength(int y, int month)
{
    // Indexes the table directly, so month must already be 1 to 12.
    return SolarMonthDays[month - 1] + (month == 2 && isLeapYear(y) ? 1 : 0);
}

// Days of the months before month k + 1 of a common year, k = 0..12.
constexpr std::array<int, 13> kSolarDaysBefore = [] {
    std::array<int, 13> before{};
    for (int k = 0; k < 12; ++k)
        before[k + 1] = before[k] + SolarMonthDays[k];
    return before;
}();

// Days from 1201-01-01, without the checks: the figure SolarDayNumber gives for a valid date.
constexpr std::int64_t dayNumber(int year, int month, int day)
{
    // Year 1201 opens a 400-year cycle, so the divisions count exactly the leap days of the years
    // gone by. For 1900, a is 699 and the leap days are 174 - 6 + 1 = 169.
    const std::int64_t a = std::int64_t(year) - 1201;
    const std::int64_t n = 365 * a + a / 4 - a / 100 + a / 400 + kSolarDaysBefore[clampIndex(std::int64_t(month) - 1, 13)];
    // The year's own leap day counts from March on.
    return n + (month > 2 && isLeapYear(year) ? 1 : 0) + day - 1;
}

// The day number of offset 0; subtracting it turns a day number into an offset.
constexpr int kBaseDayNumber = int(dayNumber(kFirstYear, 1, 31));
constexpr int kBaseFromJanuaryFirst = kBaseDayNumber - int(dayNumber(kFirstYear, 1, 1));

// Days from 1900-01-01 to January 1 of year 1900 + k, k = 0..150.
constexpr std::array<int, kYearCount + 1> kSolarYearStart = [] {
    // The extra last entry is the first day past the range, which lets a search tell that a date
    // lies beyond it.
    std::array<int, kYearCount + 1> start{};
    for (int k = 0; k < kYearCount; ++k)
        start[k + 1] = start[k] + solarYearLength(kFirstYear + k);
    return start;
}();

// Layout of a LunarYearInfo entry: the low four bits give the leap month or 0, bits 15 down to 4
// tell whether months 1 to 12 are long, and bit 16 does so for the leap month.
constexpr std::uint32_t kLeapMonthMask = 0xF;
constexpr std::uint32_t kOrdinaryMonthBits = 0xFFF0;
constexpr std::uint32_t kLongLeapMonthBit = 0x10000;

// One lunar year as the conversions walk it: its months in calendar order, the leap month
// directly after the ordinary month of its number, and the days before each position.
struct LunarYear {
    int leapMonth = 0; // 0 when none
    int months = 12;   // positions in use
    std::array<int, kMaxMonths> lengths{};
    std::array<int, kMaxMonths + 1> daysBefore{};
};

struct LunarTables {
    std::array<LunarYear, kYearCount> years{};
    std::array<int, kYearCount> yearLengths{};
    std::array<int, kYearCount + 1> yearStart{}; // days from lunar 1900-01-01 to the year's first day
};

constexpr LunarYear lunarYear(std::uint32_t info)
{
    LunarYear year;
    year.leapMonth = int(info & kLeapMonthMask);
    year.months = year.leapMonth > 0 ? 13 : 12;
    for (int month = 1; month <= 12; ++month) {
        // Months after the leap month move up one position. With leap month 8, month 9 takes
        // position 10 and position 9 is left for the leap month.
        const int position = (year.leapMonth > 0 && month > year.leapMonth) ? month + 1 : month;
        // Month 1 is read from bit 15, month 12 from bit 4.
        year.lengths[position - 1] = LunarMonthDays[(info >> (16 - month)) & 1];
    }
    if (year.leapMonth > 0)
        year.lengths[year.leapMonth] = LunarMonthDays[(info & kLongLeapMonthBit) ? 1 : 0];
    // Unused positions have length 0, so the last sum is the year's length with or without a leap
    // month.
    for (int k = 0; k < kMaxMonths; ++k)
        year.daysBefore[k + 1] = year.daysBefore[k] + year.lengths[k];
    return year;
}

// Twelve months of 29 days, one more for each long month, and the leap month if any.
constexpr int lunarYearLength(std::uint32_t info)
{
    // For 1900 the entry 0x04BD8 has seven long months and a short leap month 8: 348 + 7 + 29 =
    // 384 days.
    const int days = 12 * LunarMonthDays[0] + std::popcount(info & kOrdinaryMonthBits);
    return (info & kLeapMonthMask) ? days + LunarMonthDays[(info & kLongLeapMonthBit) ? 1 : 0] : days;
}

constexpr LunarTables kTables = [] {
    LunarTables t;
    for (int i = 0; i < kYearCount; ++i) {
        t.years[i] = lunarYear(LunarYearInfo[i]);
        t.yearLengths[i] = lunarYearLength(LunarYearInfo[i]);
        // Each year starts where the one before it ends; the entry after the last year marks the
        // end of the table.
        t.yearStart[i + 1] = t.yearStart[i] + t.yearLengths[i];
    }
    return t;
}();

static_assert(kBaseFromJanuaryFirst == 30);
static_assert(kTables.yearLengths[0] == 384 && kTables.yearLengths[100] == 354);
static_assert(kTables.years[2033 - kFirstYear].leapMonth == 7 && kTables.years[2033 - kFirstYear].months == 13);
// The month sums agree with the bit counts, and lunar 2049-12-29 falls on solar 2050-01-22.
static_assert([] {
    for (int i = 0; i < kYearCount; ++i)
        if (kTables.years[i].daysBefore[kMaxMonths] != kTables.yearLengths[i])
            return false;
    return true;
}());
// yearStart at kYearCount is the day after the last lunar day covered, hence the - 1.
static_assert(kTables.yearStart[kYearCount] - 1 == int(dayNumber(2050, 1, 22)) - kBaseDayNumber);

// The largest k in 0..last with start[k] <= n (0 when there is none), for an increasing
// table; the search steps from a guess that is at most an entry or two away.
template <std::size_t N>
int lastNotAbove(const std::array<int, N>& start, int last, int n, std::int64_t guess)
{
    // A poor guess costs steps, not correctness: the loops walk down, then up, until the entry
    // fits.
    int k = int(std::clamp<std::int64_t>(guess, 0, last));
    while (k > 0 && start[k] > n)
        --k;
    while (k < last && start[k + 1] <= n)
        ++k;
    return k;
}

} // namespace

int LunarCalendar::SolarDayNumber(int year, int month, int day)
{
    if (std::int64_t(year) - 1201 < 0)
        show("内部错误: 试图对一个大于1201年的年度进行计算.");
    // Catches days that the plain limit of 31 lets through, such as February 30. The month is
    // clamped for the lookup alone. If show returns, the surplus days run on: 2001-02-30 counts as
    // March 2.
    if (day > solarMonthLength(year, clampIndex(month - std::int64_t(1), 12) + 1))
        show(kDayOutOfRange);
    return saturate(dayNumber(year, month, day));
}

int LunarCalendar::SolarToDayOffset(const SolarDate& date)
{
    return SolarDayNumber(date.year, date.month, date.day) - kBaseDayNumber;
}

SolarDate LunarCalendar::DayOffsetToSolar(int offset)
{
    // Counts from 1900-01-01 instead of January 31, to match kSolarYearStart.
    int count = offset + kBaseFromJanuaryFirst;
    int year = kFirstYear;
    if (count > 0) {
        // Dividing by 366 never guesses too high; for count 365 it gives 0 and the search moves up
        // to 1901.
        const int k = lastNotAbove(kSolarYearStart, kYearCount, count, count / 366);
        year += k;
        count -= kSolarYearStart[k];
    } else if (count < 0) {
        // One year back is enough for offsets down to -395, that is 1899-01-01.
        count += solarYearLength(--year);
    }
    // The last days of lunar 2049 fall in January 2050, so they bring this message too and still
    // get their date.
    if (year >= kFirstYear + kYearCount)
        show(kYearOutOfRange);
    int month = 1;
    // December takes whatever is left, so an offset past the range still names a month.
    for (; month < 12 && count >= solarMonthLength(year, month); ++month)
        count -= solarMonthLength(year, month);
    return {year, month, count + 1};
}

// The tables exist from compile time, so there is nothing to build; the call just tells how many
// years there are.
int LunarCalendar::BuildYearLengths() { return kYearCount; }

int LunarCalendar::yearLength(int yearIndex) { return kTables.yearLengths[clampIndex(yearIndex, kYearCount)]; }

int LunarCalendar::BuildMonthLengths(int yearIndex)
{
    // Selects the year that monthLength reads, so this call must come before it. The choice stays
    // until the next call and is shared by all who use the same object.
    m_monthYear = clampIndex(yearIndex, kYearCount);
    return kTables.years[m_monthYear].leapMonth;
}

int LunarCalendar::monthLength(int position) const
{
    // Positions start at 1 and include the leap month; position 13 of a year without one gives 0.
    return kTables.years[m_monthYear].lengths[clampIndex(std::int64_t(position) - 1, kMaxMonths)];
}

LunarDate LunarCalendar::DayOffsetToLunar(int offset)
{
    int n = offset;
    int i = 0;
    if (n > 0) {
        // Lunar years start within a few weeks of their mean place, so the guess is close.
        i = lastNotAbove(kTables.yearStart, kYearCount, n, std::int64_t(n) * 10000 / 3652425);
        n -= kTables.yearStart[i];
    }
    if (i >= kYearCount) {
        show(kYearOutOfRange);
        // Keeps the table index valid after the message; the day no longer names a real date then.
        i = kYearCount - 1;
    }
    const LunarYear& year = kTables.years[i];
    int k = 1;
    if (n > 0) {
        // The search may return year.months when n lies past the year's end; the min below then
        // holds k at the last position.
        const int before = lastNotAbove(year.daysBefore, year.months, n, n / 30);
        n -= year.daysBefore[before];
        k = std::min(before + 1, year.months);
    }
    const int leap = year.leapMonth;
    // With leap month 8, position 9 is the leap month 8 and position 10 is month 9.
    const bool isLeap = leap > 0 && k == leap + 1;
    const int month = (leap > 0 && k > leap) ? k - 1 : k;
    return {kFirstYear + i, month, n + 1, isLeap};
}

std::optional<int> LunarCalendar::LunarToDayOffset(const LunarDate& date)
{
    const int i = clampIndex(std::int64_t(date.year) - kFirstYear, kYearCount);
    const LunarYear& year = kTables.years[i];
    const int leap = year.leapMonth;
    // A year without a leap month has leap 0, which no month from 1 to 12 equals, so the flag is
    // refused there as well.
    if (date.leap && leap != date.month) {
        show("阴历本月不是该年中的闰月.");
        return std::nullopt;
    }
    const int m = std::clamp(date.month, 1, 12);
    // Position p of the month being converted: after the leap month when it comes earlier.
    const int p = (leap > 0 && (m > leap || (date.leap && m == leap))) ? m + 1 : m;
    // Finds day 30 in a month of 29 days. If show returns, that day counts as the first of the
    // following month.
    if (date.day > year.lengths[p - 1])
        show(kDayOutOfRange);
    return saturate(std::int64_t(kTables.yearStart[i]) + year.daysBefore[p - 1] + date.day - 1);
}

void LunarCalendar::ComputePillars(int offset, int lunarYear, int lunarMonth, int hour, CalendarResult& r)
{
    const std::int64_t dy = std::int64_t(lunarYear) - kFirstYear;
    // Lunar 1900 is 庚子, stem 6 and branch 0. The year is the lunar one, so the pillar changes at
    // lunar new year and not on January 1.
    r.stems[YearPillar] = floorMod(dy + 6, 10);
    r.branches[YearPillar] = floorMod(dy, 12);
    // Months counted from lunar January 1900, which is 戊寅: stem 4, branch 2. A leap month carries
    // the number of the month before it and so shares its pillar.
    const std::int64_t mc = 12 * dy + lunarMonth - 1;
    r.stems[MonthPillar] = floorMod(mc + 4, 10);
    r.branches[MonthPillar] = floorMod(mc + 2, 12);
    // Offset 0 is the day 甲辰, stem 0 and branch 4.
    r.stems[DayPillar] = floorMod(offset, 10);
    r.branches[DayPillar] = floorMod(std::int64_t(offset) + 4, 12);
    // Two hours share a branch, and the first pair spans midnight: 23 and 0 both give 0, 1 and 2
    // give 1.
    r.branches[HourPillar] = floorMod((std::int64_t(hour) + 1) / 2, 12);
    // Needs the day stem and hour branch set above. With day stem 1 at 13:00 the branch is 7, and
    // (7 + 12) % 10 gives stem 9.
    r.stems[HourPillar] = floorMod(r.branches[HourPillar] + 12 * r.stems[DayPillar], 10);
}

CalendarResult LunarCalendar::ConvertSolarToLunar(int year, int month, int day, int hour)
{
    // Each check reports on its own and none returns, so one call can bring several messages and
    // still give a result.
    if (year < kFirstYear || year >= kFirstYear + kYearCount)
        show(kYearOutOfRange);
    if (month < 1 || month > 12)
        show("月份值非法.");
    if (day < 1 || day > 31)
        show(kDayOutOfRange);
    if (hour < 0 || hour > 23)
        show(kHourOutOfRange);
    // January 1 to 30 of 1900 lie before the first lunar year in the table.
    if (year == kFirstYear && (month < 1 || (month == 1 && day < 31)))
        show("日期越界，您只能计算1900-2049年之间的日期.");

    CalendarResult r;
    r.solarYear = year;
    r.solarMonth = month;
    r.solarDay = day;
    r.hour = hour;
    int n = SolarToDayOffset({year, month, day});
    // Offset 0 was a Wednesday, index 3. This is taken before the 23:00 step, so the weekday stays
    // that of the solar date.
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
    // Lunar months have at most 30 days; whether this one has 30 is checked in LunarToDayOffset.
    if (day < 1 || day > 30)
        show("日期值错误.");
    if (hour < 0 || hour > 23)
        show(kHourOutOfRange);

    const auto n = LunarToDayOffset({year, month, day, leap});
    if (!n)
        return std::nullopt;
    // Undoes the 23:00 step of the other direction: lunar 1900-01-02 at 23 has offset 1 and begins
    // on the evening of solar 1900-01-31, offset 0.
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
    // The pillars take the lunar day's own offset, the weekday above the solar one; at 23:00 these
    // differ by a day.
    ComputePillars(*n, year, month, hour, r);
    return r;
}

} // namespace lunavex
