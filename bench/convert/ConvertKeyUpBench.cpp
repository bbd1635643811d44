// The cost of one edit in the converter: the conversion into all 24 length units and every
// box re-shown, beside a floor that only writes 24 texts into the boxes.
#include "frmConvert.h"

#include <QApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Negative values with many digits, so every box has grouping, rounding and brackets; two of
// them in turn, so every box really changes, as in the floor.
const QString kTyped[2] = {QStringLiteral("-1234.5678"), QStringLiteral("-9876.5432")};

// The typed text is set, then the box reports it as the user's edit, which converts.
void BM_KeyReleaseConversion(benchmark::State& state)
{
    frmConvert window;
    window.show();
    QLineEdit* box = window.txtBox[1];
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        box->setText(kTyped[flip]);
        emit box->textEdited(kTyped[flip]);
    }
    benchmark::DoNotOptimize(window.txtBox[0]->text());
}
BENCHMARK(BM_KeyReleaseConversion)->Unit(benchmark::kMicrosecond);

// The floor: the same 24 boxes written with texts of the same length, no conversion.
void BM_Write24TextsFloor(benchmark::State& state)
{
    frmConvert window;
    window.show();
    const QString texts[2] = {QStringLiteral("(1,234,567.89)"), QStringLiteral("(9,876,543.21)")};
    int flip = 0;
    for (auto _ : state) {
        flip ^= 1;
        for (QLineEdit* box : window.txtBox)
            box->setText(texts[flip]);
    }
}
BENCHMARK(BM_Write24TextsFloor)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the conversion's cost as a multiple of the floor.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_microseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double conversion = m_microseconds["BM_KeyReleaseConversion"];
        const double floor = m_microseconds["BM_Write24TextsFloor"];
        if (conversion > 0 && floor > 0)
            std::printf("key release: %.1f us (goal: under 1000 us), floor %.1f us, ratio %.2f\n", conversion, floor,
                        conversion / floor);
    }

private:
    std::map<std::string, double> m_microseconds;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
