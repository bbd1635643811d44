// Time from PlaySoundRes of a key's sound to the first PCM frame of it reaching the sink:
// speaking must keep up with typing. Run with the private pipe sink of scripts/pulse.sh:
//   source scripts/pulse.sh; start_pipe_sink "$(mktemp -d)"; build/bin/bench_sound_latency
#include "AudioSinkSoundOut.h"
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr int Audible = 100; // above the sink's silence, below every sound's opening

// Runs the event loop (the sink is fed from it) until the first loud frame arrives.
std::optional<PipeCapture::Clock::time_point> pumpUntilHeard(const PipeCapture& capture)
{
    const auto deadline = PipeCapture::Clock::now() + 2s;
    while (PipeCapture::Clock::now() < deadline) {
        if (const auto heard = capture.firstLoudArrival(Audible))
            return heard;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return std::nullopt;
}

// Lets the last sound's tail leave the pipe so the next measurement sees only its own sound.
// The pause varies, so that the key falls at every point of the sink's write cycle rather
// than always at the same one.
void settle(PipeCapture& capture)
{
    const auto pause = 120ms + std::chrono::microseconds(QRandomGenerator::global()->bounded(100'000));
    const auto until = PipeCapture::Clock::now() + pause;
    while (PipeCapture::Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    capture.clear();
}

// Median, 90th percentile and worst case in milliseconds, beside the mean.
void reportSpread(benchmark::State& state, std::vector<double> latencies)
{
    if (latencies.empty())
        return;
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double share) { return latencies[size_t(share * double(latencies.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = latencies.back();
}

void KeySoundToSink(benchmark::State& state, const char* soundName)
{
    const std::optional<QString> pipe = PipeCapture::pipeFromEnvironment();
    if (!pipe) {
        state.SkipWithError("PULSE_PIPE is not set: start the pipe sink of scripts/pulse.sh");
        return;
    }
    ResourceSoundLibrary library;
    if (library.load(ResourceSoundLibrary::pathBesideProgram()) != 0) {
        state.SkipWithError("RESOURCE.dll did not load");
        return;
    }
    AudioSinkSoundOut out;
    SoundPlayer player(library, out);
    PipeCapture capture(*pipe);
    capture.waitUntilDrained(3s);
    settle(capture);
    std::vector<double> latencies;
    for (auto _ : state) {
        const auto pressed = PipeCapture::Clock::now();
        player.PlaySoundRes(QString::fromLatin1(soundName));
        const auto heard = pumpUntilHeard(capture);
        if (!heard) {
            state.SkipWithError("the sound never reached the sink");
            break;
        }
        const double seconds = std::chrono::duration<double>(*heard - pressed).count();
        state.SetIterationTime(seconds);
        latencies.push_back(seconds * 1000);
        player.stop();
        settle(capture);
    }
    reportSpread(state, latencies);
}

BENCHMARK_CAPTURE(KeySoundToSink, yi1, "yi1")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK_CAPTURE(KeySoundToSink, start, "start")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
