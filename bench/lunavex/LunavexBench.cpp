// Solar to lunar conversions on one pool of dates spread over the whole range, side by side in
// one run: the arithmetic called directly; the control's SolarToLunar by dispatch id, alone and
// as a host makes it (the date written, the call, the lunar date read, all through dispatch);
// liblunar-date and ICU's Chinese calendar (bench-only peers). The run ends with the ratios
// the speed goals are stated in.
#include "LunarCalendar.h"
#include "LunavexIds.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>
#include <vector>
#ifdef HAVE_ICU
#include <unicode/calendar.h>
#include <unicode/timezone.h>
#endif
#ifdef HAVE_LUNAR_DATE
#include <lunar-date/lunar-date.h>
#endif

namespace {

struct Day {
    int y, m, d;
    double utcMillis; // midnight UTC of the day, for ICU
};

// Every 50th day from 1900-03-01 (liblunar-date refuses January 1900) to the end of 2049: the
// conversions walk to years and months all over their tables, so no single date flatters one.
const std::vector<Day>& days()
{
    static const std::vector<Day> pool = [] {
        std::vector<Day> out;
        const QDate epoch(1970, 1, 1);
        for (QDate d(1900, 3, 1); d.year() < 2050; d = d.addDays(50))
            out.push_back({d.year(), d.month(), d.day(), double(epoch.daysTo(d)) * 86400000.0});
        return out;
    }();
    return pool;
}

void countConversions(benchmark::State& state)
{
    state.counters["conversions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// How often a peer names the same lunar month, day and leap flag as our tables.
template <class Peer>
double agreement(Peer&& sameAsOurs)
{
    lunavex::LunarCalendar ours([](const QString&) {});
    int same = 0;
    for (const Day& d : days())
        same += sameAsOurs(d, ours.ConvertSolarToLunar(d.y, d.m, d.d, 0));
    return double(same) / double(days().size());
}

void BM_Direct(benchmark::State& state)
{
    lunavex::LunarCalendar calendar([](const QString&) {});
    std::size_t i = 0;
    for (auto _ : state) {
        const Day& d = days()[i++ % days().size()];
        benchmark::DoNotOptimize(calendar.ConvertSolarToLunar(d.y, d.m, d.d, 0));
    }
    countConversions(state);
}
BENCHMARK(BM_Direct);

// Controls created as a host creates them: a registry in a temporary folder, dlopen.
class RegisteredControls {
public:
    RegisteredControls()
    {
        qputenv("NUMBRIX3_REGISTRY", m_dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        QString error;
        if (component::failed(component::callRegistrationEntry(QStringLiteral(LUNAVEX_LIBRARY), false, &error)))
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
    }
    component::Ptr<component::IDispatch> create() const
    {
        QString error;
        return component::createObject<component::IDispatch>(lunavex::kControlClsid, &error);
    }

private:
    QTemporaryDir m_dir;
};

void putDate(component::IDispatch* control, const Day& d)
{
    using namespace lunavex;
    component::putProperty(control, dispid::SolarYear, component::Variant(std::int16_t(d.y)));
    component::putProperty(control, dispid::SolarMonth, component::Variant(std::int16_t(d.m)));
    component::putProperty(control, dispid::SolarDay, component::Variant(std::int16_t(d.d)));
}

// The dispatch call alone: a ring of controls, each holding a date of the pool. The ring is
// kept small enough for the controls to stay in cache, as one control does in a host.
void BM_DispatchCall(benchmark::State& state)
{
    const RegisteredControls registry;
    std::vector<component::Ptr<component::IDispatch>> controls;
    const std::size_t ring = std::size_t(state.range(0));
    for (std::size_t k = 0; k < ring; ++k) {
        const Day& d = days()[k * days().size() / ring];
        controls.push_back(registry.create());
        if (!controls.back()) {
            state.SkipWithError("the control could not be created");
            return;
        }
        putDate(controls.back().get(), d);
    }
    std::size_t i = 0;
    for (auto _ : state)
        component::callMethod(controls[i++ % controls.size()].get(), lunavex::dispid::SolarToLunar);
    countConversions(state);
}
BENCHMARK(BM_DispatchCall)->Arg(64);

// As the calendar window converts: three writes, the call, three reads.
void BM_DispatchHostRound(benchmark::State& state)
{
    const RegisteredControls registry;
    const auto control = registry.create();
    if (!control) {
        state.SkipWithError("the control could not be created");
        return;
    }
    std::size_t i = 0;
    component::Variant lunar;
    for (auto _ : state) {
        putDate(control.get(), days()[i++ % days().size()]);
        component::callMethod(control.get(), lunavex::dispid::SolarToLunar);
        for (const component::DispId id : {lunavex::dispid::LunarYear, lunavex::dispid::LunarMonth, lunavex::dispid::LunarDay}) {
            component::getProperty(control.get(), id, &lunar);
            benchmark::DoNotOptimize(lunar);
        }
    }
    countConversions(state);
}
BENCHMARK(BM_DispatchHostRound);

#ifdef HAVE_LUNAR_DATE
void BM_LunarDate(benchmark::State& state)
{
    LunarDate* date = lunar_date_new();
    GError* error = nullptr;
    std::size_t i = 0;
    for (auto _ : state) {
        const Day& d = days()[i++ % days().size()];
        lunar_date_set_solar_date(date, GDateYear(d.y), GDateMonth(d.m), GDateDay(d.d), 0, &error);
        if (error) {
            state.SkipWithError(error->message);
            break;
        }
    }
    countConversions(state);
    // Its month is "*4" in a leap fourth month.
    state.counters["agreement"] = agreement([&](const Day& d, const lunavex::CalendarResult& r) {
        lunar_date_set_solar_date(date, GDateYear(d.y), GDateMonth(d.m), GDateDay(d.d), 0, nullptr);
        gchar* text = lunar_date_strftime(date, "%(yue)-%(ri)");
        const bool same = QString::fromUtf8(text)
                          == QStringLiteral("%1%2-%3").arg(r.leap ? QStringLiteral("*") : QString()).arg(r.lunarMonth).arg(r.lunarDay);
        g_free(text);
        return same;
    });
    lunar_date_free(date);
}
BENCHMARK(BM_LunarDate);
#endif

#ifdef HAVE_ICU
void BM_IcuChineseCalendar(benchmark::State& state)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> chinese(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), icu::Locale("zh_CN@calendar=chinese"), status));
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU has no Chinese calendar");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Day& d = days()[i++ % days().size()];
        chinese->setTime(d.utcMillis, status);
        benchmark::DoNotOptimize(chinese->get(UCAL_EXTENDED_YEAR, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_MONTH, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_DATE, status));
        benchmark::DoNotOptimize(chinese->get(UCAL_IS_LEAP_MONTH, status));
    }
    countConversions(state);
    // ICU computes from astronomy; our tables are this system's own calendar.
    state.counters["agreement"] = agreement([&](const Day& d, const lunavex::CalendarResult& r) {
        chinese->setTime(d.utcMillis, status);
        return chinese->get(UCAL_MONTH, status) + 1 == r.lunarMonth && chinese->get(UCAL_DATE, status) == r.lunarDay
            && (chinese->get(UCAL_IS_LEAP_MONTH, status) != 0) == r.leap;
    });
}
BENCHMARK(BM_IcuChineseCalendar);
#endif

// The console table, then each goal as a ratio of two rows of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                m_nanoseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("BM_Direct", "BM_LunarDate", "direct conversion against liblunar-date", 1.0);
        ratio("BM_DispatchCall", "BM_Direct", "dispatch call against the direct conversion", 1.5);
        ratio("BM_DispatchHostRound", "BM_Direct", "host round through dispatch against the direct conversion", 0);
        ratio("BM_IcuChineseCalendar", "BM_Direct", "ICU against the direct conversion", 0);
    }

private:
    void ratio(const std::string& over, const std::string& under, const char* what, double goal) const
    {
        const auto a = m_nanoseconds.find(over), b = m_nanoseconds.find(under);
        if (a == m_nanoseconds.end() || b == m_nanoseconds.end() || b->second <= 0)
            return;
        std::printf("%-60s %7.2f", what, a->second / b->second);
        if (goal > 0)
            std::printf("   goal <= %.2f: %s", goal, a->second / b->second <= goal ? "met" : "NOT met");
        std::printf("\n");
    }

    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
