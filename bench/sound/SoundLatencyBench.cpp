// Time from PlaySoundRes of a key's sound to the first PCM frame of it reaching the sink:
// speaking must keep up with typing. Run with the private pipe sink of scripts/pulse.sh:
//   source scripts/pulse.sh; start_pipe_sink "$(mktemp -d)"; build/bin/bench_sound_latency
#include "AudioSinkSoundOut.h"
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundPlayer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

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
void settle(PipeCapture& capture)
{
    const auto until = PipeCapture::Clock::now() + 120ms;
    while (PipeCapture::Clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    capture.clear();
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
    for (auto _ : state) {
        const auto pressed = PipeCapture::Clock::now();
        player.PlaySoundRes(QString::fromLatin1(soundName));
        const auto heard = pumpUntilHeard(capture);
        if (!heard) {
            state.SkipWithError("the sound never reached the sink");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*heard - pressed).count());
        player.stop();
        settle(capture);
    }
}

BENCHMARK_CAPTURE(KeySoundToSink, yi1, "yi1")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(KeySoundToSink, start, "start")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
