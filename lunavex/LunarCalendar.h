#pragma once
// Solar (Gregorian) and Chinese lunar dates of lunar years 1900 to 2049, from tables.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace lunavex {

inline constexpr int kFirstYear = 1900;
inline constexpr int kYearCount = 150;
inline constexpr int kMaxMonths = 13;

inline constexpr std::array<int, 12> SolarMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<int, 2> LunarMonthDays{29, 30};
extern const std::array<std::uint32_t, kYearCount> LunarYearInfo;

extern const std::array<QStringView, 10> StemNames;
extern const std::array<QStringView, 12> BranchNames;
extern const std::array<QStringView, 12> AnimalNames;
extern const std::array<QStringView, 7> WeekDayNames;

enum Pillar { YearPillar, MonthPillar, DayPillar, HourPillar };

struct CalendarResult {
    int solarYear = 0, solarMonth = 0, solarDay = 0;
    int lunarYear = 0, lunarMonth = 0, lunarDay = 0;
    bool leap = false;
    int hour = 0;
    int weekDay = 0;                       // 0 = Sunday
    std::array<int, 4> stems{};            // by Pillar
    std::array<int, 4> branches{};

    // The names share the tables' static text, so taking one allocates nothing.
    QString weekDayName() const { return staticText(weekDayText(weekDay), 1); }
    QString animalName() const { return staticText(animalText(branches[YearPillar]), 1); }
    // Stem name followed by branch name, as 庚子.
    QString pillarName(Pillar p) const { return staticText(pillarText(stems[p], branches[p]), 2); }

private:
    // A string over static text, as QStringLiteral makes one: no allocation, no reference count.
    static QString staticText(const char16_t* text, qsizetype size)
    {
        return QString(QString::DataPointer(nullptr, const_cast<char16_t*>(text), size));
    }
    static const char16_t* weekDayText(int weekDay);
    static const char16_t* animalText(int branch);
    static const char16_t* pillarText(int stem, int branch);
};

struct SolarDate {
    int year, month, day;
};
struct LunarDate {
    int year, month, day;
    bool leap;
};

// The conversions with their working storage. Messages for invalid input go to the sink
// given at construction, in the order they arise, and the conversion goes on. Any 32-bit
// input is safe: indexes into the tables are clamped after the messages.
class LunarCalendar {
public:
    using MessageFn = std::function<void(const QString& text)>;
    explicit LunarCalendar(MessageFn show) : m_show(std::move(show)) {}

    CalendarResult ConvertSolarToLunar(int year, int month, int day, int hour);
    // nullopt when the leap flag names a month that is not the year's leap month.
    std::optional<CalendarResult> ConvertLunarToSolar(int year, int month, int day, bool leap, int hour);

    // The steps, public so they can be checked one by one. The derived tables (year lengths,
    // month sequences, day counts before each year and month) are built once, at compile
    // time, so the conversions only look them up and may run on any number of threads.
    int SolarDayNumber(int year, int month, int day);
    int SolarToDayOffset(const SolarDate& date);
    SolarDate DayOffsetToSolar(int offset);
    int BuildYearLengths();
    int BuildMonthLengths(int yearIndex);
    LunarDate DayOffsetToLunar(int offset);
    std::optional<int> LunarToDayOffset(const LunarDate& date);
    static void ComputePillars(int offset, int lunarYear, int lunarMonth, int hour, CalendarResult& result);

    static int yearLength(int yearIndex);
    // Position 1..13 of the month sequence of the last BuildMonthLengths.
    int monthLength(int position) const;

private:
    void show(const char* utf8) { m_show(QString::fromUtf8(utf8)); }

    MessageFn m_show;
    int m_monthYear = 0; // year index of the last BuildMonthLengths
};

} // namespace lunavex
