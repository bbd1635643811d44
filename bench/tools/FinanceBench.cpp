// One run of each financial routine through the command line's scripted dialogs, beside the
// floor of a bare input box and message box round trip; and one call of each financial function.
#include "FinancialFunctions.h"
#include "ScriptedDialogs.h"
#include "clsAssets.h"

#include <QLocale>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The first member is both the name handed to clsAssets::run and the benchmark's name; the second
// is what the user would have typed, one text per prompt.
struct RoutineRun {
    const char* routine;
    QStringList answers;
};

const std::vector<RoutineRun>& routineRuns()
{
    static const std::vector<RoutineRun> runs{
        {"Saving", {"100", "6", "12", "yes", "0"}},
        {"LoanInterests", {"10000", "6", "360", "yes"}},
        {"CaptalGainRate", {"4", "0.1", "-70000", "12000", "15000", "18000", "21000"}},
        {"LoanPeriod", {"10000", "6", "860.67", "yes"}},
        {"SYD1", {"10000", "1000", "30", "3"}},
        {"SLN1", {"10000", "1000", "30"}},
        {"Pv1", {"8.25", "20", "50000", "1000000", "no"}},
        {"Ppmt1", {"10000", "6", "36", "yes", "yes"}},
        {"pmt1", {"10000", "6", "12", "yes"}},
        {"Npv1", {"0.1", "0.1", "-10000", "3000", "4200", "6800"}},
    };
    return runs;
}

// The floor: what any routine pays for one input box and one message box.
void BM_DialogsRoundTrip(benchmark::State& state)
{
    // The text and its stream are set up once, outside the timed loop, and the text is cleared in
    // each pass. Otherwise it would grow with the number of iterations and make later passes
    // dearer.
    QString text;
    QTextStream out(&text);
    const QStringList answers{QStringLiteral("100")};
    for (auto _ : state) {
        // Made anew in each pass so that each one starts with the full answer list; its
        // construction is therefore part of the measured floor, as it is in BM_Routine.
        ScriptedDialogs dialogs(out, answers);
        benchmark::DoNotOptimize(dialogs.input(QStringLiteral("贷款金额=?"), AppTitle, QString()));
        dialogs.message(QStringLiteral("每月还贷的本金加利息总额： 860.66"), AppTitle, MsgIcon::None, MsgButtons::Ok);
        out.flush();
        text.clear();
    }
}
BENCHMARK(BM_DialogsRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_Routine(benchmark::State& state, const RoutineRun& run)
{
    QString text;
    QTextStream out(&text);
    // Converted before the loop, so the time does not include turning the name into a QString.
    const QString routine = QString::fromLatin1(run.routine);
    for (auto _ : state) {
        ScriptedDialogs dialogs(out, run.answers);
        // A fresh clsAssets per pass carries no state from one run into the next; its construction
        // counts towards the routine's time.
        clsAssets(dialogs).run(routine);
        out.flush();
        text.clear();
    }
}

using namespace FinancialFunctions;

// One outlay followed by five incomes that add up to 92000, more than the 70000 paid out. At
// namespace scope, so the lambdas below can use it without a capture.
const std::vector<double> kFlows{-70000, 12000, 15000, 18000, 21000, 26000};

// The callable's own type is the template parameter, so no std::function indirection is timed with
// a call that may take only nanoseconds. DoNotOptimize keeps the otherwise unused result from
// being dropped.
template <class Call>
void functionBench(benchmark::State& state, Call call)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(call());
}

void registerFunctions()
{
    // Arguments pass through a volatile so the calls are not folded at compile time.
    static volatile double rate = 0.005;
    // The callable is taken and captured by value: the benchmark runs only after registerFunctions
    // has returned, when the lambda passed here is long gone.
    const auto add = [](const char* name, auto call) {
        benchmark::RegisterBenchmark(name, [call](benchmark::State& s) { functionBench(s, call); })
            ->Unit(benchmark::kNanosecond);
    };
    add("FV", [] { return FV(rate, 12, -100, -1000, 1); });
    add("PV", [] { return PV(rate, 240, 500, 0, 0); });
    add("PMT", [] { return PMT(rate, 360, 10000, 0, 0); });
    add("IPMT", [] { return IPMT(rate, 7, 360, 10000, 0, 0); });
    add("PPMT", [] { return PPMT(rate, 7, 360, 10000, 0, 1); });
    // 860.67 is just above the 860.66 that repays 10000 in 12 periods at 0.005, so the answer lies
    // slightly below 12.
    add("NPER", [] { return NPER(rate, -860.67, 10000, 0, 0); });
    add("NPV", [] { return NPV(rate, kFlows); });
    add("IRR", [] { return IRR(kFlows, rate); });
    // Whole-number arguments are derived from the volatile too: 0.005 * 2000 gives 10 here, and
    // 0.005 * 200 gives 1 for SYD.
    add("SLN", [] { return SLN(30000, 7500, rate * 2000); });
    add("SYD", [] { return SYD(30000, 7500, 10, rate * 200); });
}

} // namespace

int main(int argc, char** argv)
{
    // Set before any routine runs, so code that uses a default-constructed QLocale formats and
    // reads numbers alike on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const RoutineRun& run : routineRuns())
        benchmark::RegisterBenchmark(run.routine, BM_Routine, run)->Unit(benchmark::kMicrosecond);
    registerFunctions();
    // Reads the benchmark flags. All registrations must be done before the run starts, or a name
    // filter could not find them.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
