// Solar to lunar conversions per second on one pool of dates spread over the whole range:
// ConvertSolarToLunar called directly, SolarToLunar through the registered control's
// dispatch interface (three puts, the call, three reads), and ICU's Chinese calendar.
#include "LunarCalendar.h"
#include "LunavexIds.h"

#include <DispatchCalls.h>
#include <Hosting.h>
#include <QDate>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>
#ifdef HAVE_ICU
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#endif

namespace {

struct Day {
    int y, m, d;
    double utcMillis; // midnight UTC of the day, for ICU
};

// Every fifth day from lunar 1900-01-01 to the end of 2049: the conversions walk tables of
// different lengths, so no single date flatters either side.
const std::vector<Day>& days()
{
    static const std::vector<Day> pool = [] {
        std::vector<Day> out;
        const QDate epoch(1970, 1, 1);
        for (QDate d(1900, 1, 31); d.year() < 2050; d = d.addDays(5))
            out.push_back({d.year(), d.month(), d.day(), double(epoch.daysTo(d)) * 86400000.0});
        return out;
    }();
    return pool;
}

void BM_ConvertSolarToLunar(benchmark::State& state)
{
    lunavex::LunarCalendar calendar([](const QString&) {});
    std::size_t i = 0;
    for (auto _ : state) {
        const Day& d = days()[i++ % days().size()];
        benchmark::DoNotOptimize(calendar.ConvertSolarToLunar(d.y, d.m, d.d, 0));
    }
    state.counters["conversions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConvertSolarToLunar);

// The control created as a host creates it: a registry in a temporary folder, dlopen.
component::Ptr<component::IDispatch> registeredControl(QTemporaryDir& dir)
{
    qputenv("NUMBRIX3_REGISTRY", dir.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
    QString error;
    if (component::failed(component::callRegistrationEntry(QStringLiteral(LUNAVEX_LIBRARY), false, &error))) {
        std::fprintf(stderr, "%s\n", error.toUtf8().constData());
        return {};
    }
    return component::createObject<component::IDispatch>(lunavex::kControlClsid, &error);
}

void BM_SolarToLunarThroughDispatch(benchmark::State& state)
{
    using namespace lunavex;
    QTemporaryDir dir;
    const auto control = registeredControl(dir);
    if (!control) {
        state.SkipWithError("the control could not be created");
        return;
    }
    std::size_t i = 0;
    component::Variant lunar;
    for (auto _ : state) {
        const Day& d = days()[i++ % days().size()];
        component::putProperty(control.get(), dispid::SolarYear, component::Variant(std::int16_t(d.y)));
        component::putProperty(control.get(), dispid::SolarMonth, component::Variant(std::int16_t(d.m)));
        component::putProperty(control.get(), dispid::SolarDay, component::Variant(std::int16_t(d.d)));
        component::callMethod(control.get(), dispid::SolarToLunar);
        for (const component::DispId id : {dispid::LunarYear, dispid::LunarMonth, dispid::LunarDay}) {
            component::getProperty(control.get(), id, &lunar);
            benchmark::DoNotOptimize(lunar);
        }
    }
    state.counters["conversions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolarToLunarThroughDispatch);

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
    state.counters["conversions/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);

    // How often ICU's astronomy and our tables name the same lunar month, day and leap flag.
    lunavex::LunarCalendar ours([](const QString&) {});
    int same = 0;
    for (const Day& d : days()) {
        chinese->setTime(d.utcMillis, status);
        const auto r = ours.ConvertSolarToLunar(d.y, d.m, d.d, 0);
        same += chinese->get(UCAL_MONTH, status) + 1 == r.lunarMonth && chinese->get(UCAL_DATE, status) == r.lunarDay
             && (chinese->get(UCAL_IS_LEAP_MONTH, status) != 0) == r.leap;
    }
    state.counters["agreement"] = double(same) / double(days().size());
}
BENCHMARK(BM_IcuChineseCalendar);
#endif

} // namespace

BENCHMARK_MAIN();
