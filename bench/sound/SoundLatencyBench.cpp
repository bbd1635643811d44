// Time from PlaySoundRes of a key's sound to the first PCM frame of it reaching the sink:
// speaking must keep up with typing. The stream kept open between sounds (what the program
// does while sounds come) is measured beside a fresh stream per sound (its floor before,
// and what the first sound after a long silence still meets), in one run.
// Run with the private pipe sink of scripts/pulse.sh:
//   source scripts/pulse.sh; start_pipe_sink "$(mktemp -d)"; build/bin/bench_sound_latency
#include "PulseSoundOut.h"
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundMatch.h"
#include "SoundPlayer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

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

enum class Stream { KeptOpen, FreshPerSound };

// The real library on the real output, and what the pipe sink plays.
struct SoundRig {
    ResourceSoundLibrary library;
    PulseSoundOut out;
    SoundPlayer player{library, out};
    std::optional<PipeCapture> capture;

    // The library loaded and, when `hearing`, the capture drained; else the run is skipped.
    bool ready(benchmark::State& state, bool hearing)
    {
        const std::optional<QString> pipe = PipeCapture::pipeFromEnvironment();
        if (hearing && !pipe) {
            state.SkipWithError("PULSE_PIPE is not set: start the pipe sink of scripts/pulse.sh");
            return false;
        }
        if (library.load(ResourceSoundLibrary::pathBesideProgram()) != 0) {
            state.SkipWithError("RESOURCE.dll did not load");
            return false;
        }
        if (hearing) {
            capture.emplace(*pipe);
            capture->waitUntilDrained(3s);
        }
        return true;
    }
};

// How far into the sound its first audible sample lies: the latency counters measure to
// that sample, so key to the sound's first sample is that much less.
void record(benchmark::State& state, std::vector<double>& latencies, PipeCapture::Clock::duration latency)
{
    const double seconds = std::chrono::duration<double>(latency).count();
    state.SetIterationTime(seconds);
    latencies.push_back(seconds * 1000);
}

size_t firstAudible(const std::vector<short>& samples)
{
    return size_t(std::find_if(samples.begin(), samples.end(), [](short s) { return std::abs(s) > Audible; }) -
                  samples.begin());
}

double onsetMSecs(const QByteArray& wave)
{
    return double(firstAudible(SoundMatch::samplesOf(wave))) * 1000.0 / 22050.0;
}

void KeySoundToSink(benchmark::State& state, Stream stream, const char* soundName)
{
    SoundRig rig;
    if (!rig.ready(state, true))
        return;
    ResourceSoundLibrary& library = rig.library;
    PulseSoundOut& out = rig.out;
    SoundPlayer& player = rig.player;
    PipeCapture& capture = *rig.capture;
    const QString sound = QString::fromLatin1(soundName);
    // Opens the kept stream, as the sounds before the measured key would have.
    player.PlaySoundRes(sound);
    pumpUntilHeard(capture);
    settle(capture);
    std::vector<double> latencies;
    for (auto _ : state) {
        if (stream == Stream::FreshPerSound)
            out.closeStream();
        const auto pressed = PipeCapture::Clock::now();
        player.PlaySoundRes(sound);
        const auto heard = pumpUntilHeard(capture);
        if (!heard) {
            state.SkipWithError("the sound never reached the sink");
            break;
        }
        record(state, latencies, *heard - pressed);
        player.stop();
        settle(capture);
    }
    reportSpread(state, latencies);
    state.counters["onset_ms"] = onsetMSecs(library.find(sound));
}

// Runs the event loop, as an idle program would, for the given time.
void idleFor(int msecs)
{
    QEventLoop loop;
    QTimer::singleShot(msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Pumps events until the sound shows up in the capture; gives where it starts.
std::optional<size_t> pumpUntilFound(const PipeCapture& capture, const std::vector<short>& sound)
{
    const auto deadline = PipeCapture::Clock::now() + 2s;
    while (PipeCapture::Clock::now() < deadline) {
        if (const auto at = SoundMatch::findSound(capture.samples(), sound))
            return at;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return std::nullopt;
}

// A key typed while the last key's sound still plays (fast typing): time from the key to the
// first audible sample of its sound, which first cuts the playing one.
void KeyCuttingASound(benchmark::State& state, Stream stream)
{
    SoundRig rig;
    if (!rig.ready(state, true))
        return;
    PipeCapture& capture = *rig.capture;
    const QString playing = QStringLiteral("ling2"), key = QStringLiteral("yi1");
    const std::vector<short> keySamples = SoundMatch::samplesOf(rig.library.find(key));
    const size_t audible = firstAudible(keySamples);
    settle(capture);
    std::vector<double> latencies;
    for (auto _ : state) {
        rig.player.PlaySoundRes(playing);
        if (!pumpUntilHeard(capture)) {
            state.SkipWithError("the playing sound never reached the sink");
            break;
        }
        idleFor(40); // into its loud middle
        const auto pressed = PipeCapture::Clock::now();
        if (stream == Stream::FreshPerSound)
            rig.out.closeStream();
        rig.player.PlaySoundRes(key);
        const std::optional<size_t> at = pumpUntilFound(capture, keySamples);
        const auto heard = at ? capture.arrivalOf(*at + audible) : std::nullopt;
        if (!heard) {
            state.SkipWithError("the key's sound never reached the sink whole");
            break;
        }
        record(state, latencies, *heard - pressed);
        rig.player.stop();
        settle(capture);
    }
    reportSpread(state, latencies);
}

double processCpuMSecs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Processor use of this process (all threads) in per cent of one core: while the stream is
// kept open and fed silence after a sound, and once it has closed for idleness.
void IdleProcessorUse(benchmark::State& state)
{
    SoundRig rig;
    if (!rig.ready(state, false))
        return;
    constexpr int MeasureMSecs = 1000;
    for (auto _ : state) {
        rig.player.playSynchronous(QStringLiteral("yi1"));
        const double openStart = processCpuMSecs();
        idleFor(MeasureMSecs);
        state.counters["open_cpu_pct"] = (processCpuMSecs() - openStart) * 100.0 / MeasureMSecs;
        idleFor(int(PulseSoundOut::IdleCloseUSecs / 1000) + 100 - MeasureMSecs);
        if (rig.out.streamOpen()) {
            state.SkipWithError("the stream did not close when idle");
            break;
        }
        const double closedStart = processCpuMSecs();
        idleFor(MeasureMSecs);
        state.counters["closed_cpu_pct"] = (processCpuMSecs() - closedStart) * 100.0 / MeasureMSecs;
    }
}

#define KEY_SOUND_BENCH(name, stream, sound) \
    BENCHMARK_CAPTURE(KeySoundToSink, name, stream, sound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60)
KEY_SOUND_BENCH(kept_open_yi1, Stream::KeptOpen, "yi1");
KEY_SOUND_BENCH(fresh_stream_yi1, Stream::FreshPerSound, "yi1");
KEY_SOUND_BENCH(kept_open_start, Stream::KeptOpen, "start");
KEY_SOUND_BENCH(fresh_stream_start, Stream::FreshPerSound, "start");
BENCHMARK_CAPTURE(KeyCuttingASound, kept_open, Stream::KeptOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK_CAPTURE(KeyCuttingASound, fresh_stream, Stream::FreshPerSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(IdleProcessorUse)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
