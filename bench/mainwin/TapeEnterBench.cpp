// The cost of one Enter on a tape of 30000 rows (record + totals).
#include "AppForms.h"
#include "ExpressionForm.h"
#include "NumberFormats.h"
#include "PlatformDoubles.h"
#include "TapeModel.h"
#include "TapeVoice.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 30000;

void fill(TapeModel& tape)
{
    for (int i = 0; i < kRows; ++i)
        tape.addRecord(QStringLiteral("12*3"), DisplayForms::tapeResult(36, 2));
}

void BM_TapeModelEnter(benchmark::State& state)
{
    TapeModel tape;
    fill(tape);
    for (auto _ : state) {
        tape.addRecord(QStringLiteral("1000+234.5"), DisplayForms::tapeResult(1234.5, 2));
        benchmark::DoNotOptimize(tape.updateTotals(false).TotalValue);
    }
}
BENCHMARK(BM_TapeModelEnter)->Unit(benchmark::kMicrosecond);

// The whole window path: evaluate, record, mirror into the report window, select, total.
void BM_WindowEnter(benchmark::State& state)
{
    PlatformDoubles doubles;
    ProgramValues values;
    values.dialogs = &doubles.dialogs;
    TapeModel tape;
    TapeVoice voice(doubles.soundLibrary, doubles.sound, values, tape);
    AppForms forms(values, doubles.platform, tape, voice);
    ExpressionForm form(values, doubles.platform, tape, voice, &forms);
    forms.setMainWindow(&form);
    form.show();
    for (int i = 0; i < kRows; ++i) {
        form.ExprText->setText(QStringLiteral("12*3"));
        form.Form_KeyPress(13);
    }
    form.Timer1->stop();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.ExprText->setText(QStringLiteral("1000+234.5"));
        form.Form_KeyPress(13);
        form.Timer1->stop();
    }
    state.counters["rows"] = double(form.tape->rowCount());
}
BENCHMARK(BM_WindowEnter)->Unit(benchmark::kMicrosecond)->Iterations(2000);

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
