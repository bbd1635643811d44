// What one Enter and one subtotal cost on a long tape, as the user meets them: the record and
// the totals, then the layout and the paint of both views of the tape (the main window's list
// and the report window, shown below it). Beside them, the floor: the same window with an
// empty tape.
#include "BenchWindows.h"
#include "ControlIndices.h"
#include "Form2.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The windows with `rows` records on the tape and both views shown.
struct Windows : BenchWindows {
    Windows(int rows, bool withReport)
        : BenchWindows(rows, withReport, QStringLiteral("12*3"), 36)
    {
    }
    void enter(const QString& expression)
    {
        form.ExprText->setText(expression);
        form.Form_KeyPress(KeyCode::Enter);
        form.Timer1->stop();
        settle();
    }
    void subtotal()
    {
        form.lblListGroup_Click(TapeCommand::Subtotal);
        settle();
    }
    // The delayed layout and the paint the change asked for.
    static void settle() { QCoreApplication::processEvents(); }
};

void BM_TapeModelEnter(benchmark::State& state)
{
    TapeModel tape;
    for (int i = 0; i < state.range(0); ++i)
        tape.addRecord(QStringLiteral("12*3"), DisplayForms::tapeResult(36, 2));
    for (auto _ : state) {
        tape.addRecord(QStringLiteral("1000+234.5"), DisplayForms::tapeResult(1234.5, 2));
        benchmark::DoNotOptimize(tape.updateTotals(false).TotalValue);
    }
}
BENCHMARK(BM_TapeModelEnter)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_WindowEnter(benchmark::State& state)
{
    Windows w(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        w.enter(QStringLiteral("1000+234.5"));
    state.counters["rows"] = double(w.tape.rowCount());
}
// Arguments: the rows on the tape, and whether the report window is shown too.
BENCHMARK(BM_WindowEnter)->ArgsProduct({{0, 30000, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_WindowSubtotal(benchmark::State& state)
{
    Windows w(int(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        w.enter(QStringLiteral("5"));
        state.ResumeTiming();
        w.subtotal();
    }
    state.counters["rows"] = double(w.tape.rowCount());
}
BENCHMARK(BM_WindowSubtotal)->ArgsProduct({{0, 100000}, {0, 1}})->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
