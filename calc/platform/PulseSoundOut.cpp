#include "PulseSoundOut.h"
#include "WaveData.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// The stream's queue as the server sees it: with no adjustment asked for, the sink's own
// latency becomes what is left after two requests' worth, about a millisecond.
constexpr pa_usec_t QueueUSecs = 3'000;
constexpr pa_usec_t RequestUSecs = 1'000;
// A cut takes over this far beyond the most the sink can have read by the time the new data
// arrive: they take a little while on their way to the server.
constexpr pa_usec_t CutMarginUSecs = 300;
// The most a cut takes over later still, after cuts that came late.
constexpr pa_usec_t MostLateUSecs = 20'000;
// How long opening the connection or the stream may take before we play without sound.
constexpr pa_usec_t ServerWaitUSecs = 2'000'000;
// After a failed connection, plays stay silent this long before the next attempt.
constexpr qint64 RetryMSecs = 2'000;

std::optional<pa_sample_format_t> sampleFormatOf(WaveData::Sample sample)
{
    switch (sample) {
    case WaveData::Sample::UInt8: return PA_SAMPLE_U8;
    case WaveData::Sample::Int16: return PA_SAMPLE_S16LE;
    case WaveData::Sample::Int32: return PA_SAMPLE_S32LE;
    case WaveData::Sample::Float: return PA_SAMPLE_FLOAT32LE;
    }
    return std::nullopt;
}

std::optional<pa_sample_spec> sampleSpecOf(const WaveData& wave)
{
    const std::optional<pa_sample_format_t> format = sampleFormatOf(wave.sample);
    if (!format || wave.channels <= 0 || wave.channels > int(PA_CHANNELS_MAX) || wave.sampleRate <= 0)
        return std::nullopt;
    const pa_sample_spec spec{*format, uint32_t(wave.sampleRate), uint8_t(wave.channels)};
    return pa_sample_spec_valid(&spec) ? std::optional(spec) : std::nullopt;
}

bool operator==(const pa_sample_spec& a, const pa_sample_spec& b)
{
    return pa_sample_spec_equal(&a, &b) != 0;
}

qint16 int16At(const char* at)
{
    qint16 sample;
    std::memcpy(&sample, at, sizeof sample);
    return sample;
}

void setInt16At(char* at, int sample)
{
    const qint16 clamped = qint16(std::clamp(sample, -32768, 32767));
    std::memcpy(at, &clamped, sizeof clamped);
}

// The next stretch of a cut sound, faded to nothing, so that the cut does not click. Only
// 16-bit sounds (all of ours) fade; any other is cut where it stands.
QByteArray fadedRest(const QByteArray& pcm, qsizetype from, const pa_sample_spec& spec)
{
    if (spec.format != PA_SAMPLE_S16LE || from < 0 || from >= pcm.size())
        return {};
    const qsizetype frameBytes = qsizetype(pa_frame_size(&spec));
    const qsizetype frames = std::min(qsizetype(pa_usec_to_bytes(PulseSoundOut::FadeOutUSecs, &spec)) / frameBytes,
                                      (pcm.size() - from) / frameBytes);
    QByteArray rest = pcm.mid(from, frames * frameBytes);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const double gain = 1.0 - double(frame + 1) / double(frames + 1);
        for (int channel = 0; channel < spec.channels; ++channel) {
            char* at = rest.data() + frame * frameBytes + channel * 2;
            setInt16At(at, int(int16At(at) * gain));
        }
    }
    return rest;
}

// Holds the sound thread's lock for a scope.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : m_loop(loop) { pa_threaded_mainloop_lock(m_loop); }
    ~Locked() { pa_threaded_mainloop_unlock(m_loop); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

} // namespace

// Everything here but the constructor, the destructor and the atomics runs with the sound
// thread's lock held: on the user-interface thread inside a Locked scope, or in a libpulse
// callback on the sound thread.
class PulseSoundOut::Engine {
public:
    explicit Engine(std::function<void()> onHeard) : m_onHeard(std::move(onHeard))
    {
        m_loop = pa_threaded_mainloop_new();
        if (m_loop && pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }

    ~Engine()
    {
        if (!m_loop)
            return;
        {
            Locked lock(m_loop);
            closeStream();
            if (m_context) {
                pa_context_set_state_callback(m_context, nullptr, nullptr);
                pa_context_disconnect(m_context);
                pa_context_unref(m_context);
            }
        }
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
    }

    pa_threaded_mainloop* loop() const { return m_loop; }
    quint64 heardThrough() const { return m_heardThrough.load(); }
    bool streamOpen() const { return m_streamOpen.load(); }

    int sinkCount()
    {
        if (!connect())
            return 0;
        struct Count {
            Engine* engine;
            int sinks = 0;
            bool done = false;
        } count{this};
        pa_operation* op = pa_context_get_sink_info_list(
            m_context,
            [](pa_context*, const pa_sink_info* info, int eol, void* data) {
                auto* count = static_cast<Count*>(data);
                if (eol) {
                    count->done = true;
                    signal(count->engine);
                } else if (info) {
                    ++count->sinks;
                }
            },
            &count);
        // Without an answer in time, count what came.
        waitFor([&] { return count.done || !contextReady(); });
        if (op) {
            pa_operation_cancel(op);
            pa_operation_unref(op);
        }
        return count.sinks;
    }

    // Plays `pcm` (whole frames), cutting what plays. False when there is no server or the
    // sound cannot be played: then it counts as heard at once.
    bool play(quint64 playId, const pa_sample_spec& spec, const QByteArray& pcm)
    {
        const bool open = openStream(spec); // closing an old stream ends the sound before
        m_playing = playId;
        if (!open) {
            noteHeard();
            return false;
        }
        cancel(m_close);
        if (m_corked) {
            // Everything before the read index is played: the sound goes right there.
            writeAt(pcm, 0, pcm.size(), std::nullopt);
            pa_operation_unref(pa_stream_cork(m_stream, 0, nullptr, nullptr));
            m_corked = false;
        } else {
            cutTo(pcm);
        }
        return true;
    }

    void stop()
    {
        if (streamReady() && !m_corked && (!m_queued.isEmpty() || m_pendingCut))
            cutTo({});
        noteHeard();
    }

    void closeStream()
    {
        cancel(m_close);
        cancel(m_check);
        m_placementsAsked = 0;
        m_cutAsked = false;
        m_pendingCut.reset();
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        m_streamOpen = false;
        m_queued.clear();
        noteHeard();
    }

private:
    static void signal(void* engine) { pa_threaded_mainloop_signal(static_cast<Engine*>(engine)->m_loop, 0); }

    // Waits on the sound thread, for at most the server wait.
    void waitFor(const std::function<bool()>& done)
    {
        bool late = false;
        struct Waker {
            Engine* engine;
            bool* late;
        } waker{this, &late};
        pa_time_event* limit = timerAfter(
            ServerWaitUSecs,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
                auto* waker = static_cast<Waker*>(data);
                *waker->late = true;
                signal(waker->engine);
            },
            &waker);
        if (!limit)
            return;
        while (!done() && !late)
            pa_threaded_mainloop_wait(m_loop);
        pa_threaded_mainloop_get_api(m_loop)->time_free(limit);
    }

    // On the monotonic clock: setting the computer's clock moves no timer of ours.
    pa_time_event* timerAfter(pa_usec_t usecs, pa_time_event_cb_t callback, void* data) const
    {
        return m_context ? pa_context_rttime_new(m_context, pa_rtclock_now() + usecs, callback, data) : nullptr;
    }

    bool contextReady() const { return m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY; }

    bool connect()
    {
        if (contextReady())
            return true;
        if (m_context) { // failed or gone: the server may be back
            closeStream();
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
        if (m_sinceFailure.isValid() && m_sinceFailure.elapsed() < RetryMSecs)
            return false;
        m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "numbrix3");
        if (m_context) {
            pa_context_set_state_callback(m_context, [](pa_context*, void* engine) { signal(engine); }, this);
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
                waitFor([&] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) || contextReady(); });
        }
        if (contextReady()) {
            m_sinceFailure.invalidate();
            return true;
        }
        m_sinceFailure.start();
        return false;
    }

    bool streamReady() const { return m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY; }

    bool openStream(const pa_sample_spec& spec)
    {
        if (streamReady() && m_spec == spec && contextReady())
            return true;
        closeStream();
        if (!connect())
            return false;
        m_stream = pa_stream_new(m_context, "speech", &spec, nullptr);
        if (!m_stream)
            return false;
        pa_stream_set_state_callback(
            m_stream,
            [](pa_stream* stream, void* engine) {
                if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) // the server went away
                    static_cast<Engine*>(engine)->noteHeard();
                signal(engine);
            },
            this);
        pa_buffer_attr attr{};
        attr.maxlength = uint32_t(-1);
        attr.tlength = uint32_t(pa_usec_to_bytes(QueueUSecs, &spec));
        attr.prebuf = 0; // plays whatever is there, at once
        attr.minreq = uint32_t(pa_usec_to_bytes(RequestUSecs, &spec));
        attr.fragsize = uint32_t(-1);
        const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED);
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) >= 0)
            waitFor([&] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)) || streamReady(); });
        if (!streamReady()) {
            closeStream();
            return false;
        }
        m_spec = spec;
        m_corked = true;
        m_queued.clear();
        m_streamOpen = true;
        return true;
    }

    qsizetype frameBytes() const { return qsizetype(pa_frame_size(&m_spec)); }

    // A cut needs to know where the sink reads: it asks, and the answer makes the cut here on
    // the sound thread, without a round through the user-interface thread. A cut asked for
    // while the answer is on its way replaces the one waiting.
    void cutTo(const QByteArray& pcm)
    {
        cancel(m_check);
        m_pendingCut = pcm;
        if (m_cutAsked)
            return;
        pa_operation* op = pa_stream_update_timing_info(
            m_stream,
            [](pa_stream* stream, int success, void* engine) {
                auto* self = static_cast<Engine*>(engine);
                self->m_cutAsked = false;
                if (self->streamReady())
                    self->cutNow(success ? pa_stream_get_timing_info(stream) : nullptr);
            },
            this);
        if (!op) {
            cutNow(nullptr);
            return;
        }
        m_cutAsked = true;
        pa_operation_unref(op);
    }

    // Where the sink surely has not read yet once data sent now arrive: where it said it
    // read, as far again as time went by since, what of its latency it had not yet read
    // ahead (it reads up to that much in one go) and a margin.
    std::optional<int64_t> takeOverIndex(const pa_timing_info* timing) const
    {
        if (!timing || timing->read_index_corrupt || m_queuedAt < 0 || m_queued.isEmpty())
            return std::nullopt;
        const pa_usec_t rendered = std::min(timing->sink_usec, timing->configured_sink_usec);
        // The answer's time stamp is on the wall clock, which may have been set since.
        const pa_usec_t age = std::min<pa_usec_t>(pa_timeval_age(&timing->timestamp), MostLateUSecs);
        const pa_usec_t ahead = age + timing->configured_sink_usec - rendered
            + CutMarginUSecs + m_lateUSecs;
        const int64_t index = timing->read_index + int64_t(pa_usec_to_bytes(ahead, &m_spec));
        return index - index % frameBytes();
    }

    // Replaces what the server still holds of the sound playing by its faded rest and then
    // the cut's sound, from just ahead of where the sink reads. The old sound's tail beyond
    // that is overwritten with silence. Without a position, the sound goes where the sink
    // reads, unfaded.
    void cutNow(const pa_timing_info* timing)
    {
        if (!m_pendingCut)
            return;
        const QByteArray pcm = *m_pendingCut;
        m_pendingCut.reset();
        const std::optional<int64_t> at = takeOverIndex(timing);
        if (!at) {
            writeAt(pcm, 0, pcm.size(), std::nullopt);
            return;
        }
        QByteArray data = fadedRest(m_queued, qsizetype(*at - m_queuedAt), m_spec);
        const qsizetype soundStart = data.size();
        data += pcm;
        const int64_t oldEnd = m_queuedAt + m_queued.size();
        if (*at + data.size() < oldEnd)
            data.append(QByteArray(qsizetype(oldEnd - *at) - data.size(), '\0'));
        writeAt(data, soundStart, soundStart + pcm.size(), *at);
    }

    // Writes `data` at stream index `at`, or where the sink reads when none is given; the
    // playing sound is the stretch from `soundStart` to `soundEnd` of it.
    void writeAt(const QByteArray& data, qsizetype soundStart, qsizetype soundEnd, std::optional<int64_t> at)
    {
        m_queued = data;
        m_soundStart = soundStart;
        m_soundEnd = soundEnd;
        cancel(m_check);
        if (data.isEmpty()) {
            heardNow();
            return;
        }
        const pa_seek_mode_t seek = at ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE_ON_READ;
        if (pa_stream_write(m_stream, data.constData(), size_t(data.size()), nullptr, at.value_or(0), seek) < 0) {
            heardNow();
            return;
        }
        m_queuedAt = at.value_or(-1);
        // Where the data went: the server's write index after them. The answers come in
        // order, so the last one asked speaks of the last write.
        pa_operation* op = pa_stream_update_timing_info(
            m_stream,
            [](pa_stream* stream, int success, void* engine) {
                auto* self = static_cast<Engine*>(engine);
                if (--self->m_placementsAsked == 0 && success)
                    self->placed(pa_stream_get_timing_info(stream));
                signal(engine);
            },
            this);
        if (op) {
            ++m_placementsAsked;
            pa_operation_unref(op);
        }
    }

    void placed(const pa_timing_info* timing)
    {
        if (!timing || timing->write_index_corrupt)
            return;
        if (m_queuedAt < 0) {
            m_queuedAt = timing->write_index - m_queued.size();
        } else if (!timing->read_index_corrupt && !lateCut(timing->read_index - m_queuedAt)) {
            return;
        }
        checkHeard(timing);
    }

    // A cut came to the server after the sink had read past where it was to take over (a
    // busy machine held it up): what the sink had read of it was dropped. The next cuts take
    // over further ahead for a while; a sound that lost its start is played again whole.
    // False when the sound is being written again.
    bool lateCut(int64_t readPast)
    {
        if (readPast <= 0) {
            m_lateUSecs = m_lateUSecs * 3 / 4;
            return true;
        }
        m_lateUSecs = std::min(std::max(m_lateUSecs, 2 * pa_bytes_to_usec(uint64_t(readPast), &m_spec)), MostLateUSecs);
        if (readPast <= m_soundStart || m_soundEnd <= m_soundStart)
            return true;
        // Silence after it covers what is left of the late write, which began before.
        const qsizetype length = m_soundEnd - m_soundStart;
        QByteArray again = m_queued.mid(m_soundStart, length);
        again.append(QByteArray(m_queued.size() - length, '\0'));
        writeAt(again, 0, length, std::nullopt);
        return false;
    }

    int64_t soundEndIndex() const { return m_queuedAt + m_soundEnd; }

    // Heard once the sink has read past the sound's end and its latency has gone by.
    void checkHeard(const pa_timing_info* timing)
    {
        if (m_corked || m_queuedAt < 0 || m_pendingCut)
            return;
        const int64_t end = soundEndIndex();
        if (timing->read_index >= end) {
            after(m_check, timing->sink_usec, &Engine::heardNow);
            return;
        }
        const pa_usec_t left = pa_bytes_to_usec(uint64_t(end - timing->read_index), &m_spec);
        after(m_check, std::max<pa_usec_t>(left, RequestUSecs), &Engine::askAgain);
    }

    void askAgain()
    {
        if (!streamReady())
            return;
        pa_operation* op = pa_stream_update_timing_info(
            m_stream,
            [](pa_stream* stream, int success, void* engine) {
                auto* self = static_cast<Engine*>(engine);
                if (success && self->streamReady())
                    self->checkHeard(pa_stream_get_timing_info(stream));
            },
            this);
        if (op)
            pa_operation_unref(op);
    }

    // The playing sound is over: corked, the stream costs nothing, and it closes after a
    // quiet spell.
    void heardNow()
    {
        noteHeard();
        m_queued.clear();
        if (!streamReady() || m_corked)
            return;
        pa_operation_unref(pa_stream_cork(m_stream, 1, nullptr, nullptr));
        m_corked = true;
        after(m_close, IdleCloseUSecs, &Engine::closeStream);
    }

    void noteHeard()
    {
        if (m_heardThrough.exchange(m_playing) != m_playing && m_onHeard)
            m_onHeard();
    }

    // A step run once on the sound thread after a delay.
    struct Timer {
        Engine* engine;
        pa_time_event* event = nullptr;
        void (Engine::*step)() = nullptr;
    };

    void after(Timer& timer, pa_usec_t usecs, void (Engine::*step)())
    {
        cancel(timer);
        timer.step = step;
        timer.event = timerAfter(
            usecs,
            [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
                Timer& timer = *static_cast<Timer*>(data);
                timer.engine->cancel(timer);
                (timer.engine->*timer.step)();
            },
            &timer);
    }

    void cancel(Timer& timer)
    {
        if (!timer.event)
            return;
        pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
        api->time_free(timer.event);
        timer.event = nullptr;
    }

    std::function<void()> m_onHeard;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    pa_sample_spec m_spec{};
    QElapsedTimer m_sinceFailure;
    bool m_corked = true;
    // The data last written and the stream index they start at (-1 until the server said).
    QByteArray m_queued;
    int64_t m_queuedAt = -1;
    qsizetype m_soundStart = 0; // where in m_queued the playing sound starts and ends
    qsizetype m_soundEnd = 0;
    pa_usec_t m_lateUSecs = 0; // how late recent cuts came, fading
    int m_placementsAsked = 0; // answers still to come on where written data went
    // A cut waiting for the server's word on where the sink reads.
    std::optional<QByteArray> m_pendingCut;
    bool m_cutAsked = false;
    quint64 m_playing = 0;
    Timer m_check{this};
    Timer m_close{this};
    std::atomic<quint64> m_heardThrough{0};
    std::atomic<bool> m_streamOpen{false};
};

PulseSoundOut::PulseSoundOut(QObject* parent)
    : QObject(parent),
      m_engine(std::make_unique<Engine>([this] { QMetaObject::invokeMethod(this, &PulseSoundOut::heard, Qt::QueuedConnection); }))
{
}

// The engine goes first: its thread stops before this object, which it posts to, is gone.
PulseSoundOut::~PulseSoundOut()
{
    m_engine.reset();
}

int PulseSoundOut::outputDeviceCount() const
{
    if (!m_engine->loop())
        return 0;
    Locked lock(m_engine->loop());
    return m_engine->sinkCount();
}

void PulseSoundOut::stop()
{
    if (!m_engine->loop())
        return;
    {
        Locked lock(m_engine->loop());
        m_engine->stop();
    }
    emit heard();
}

void PulseSoundOut::closeStream()
{
    if (!m_engine->loop())
        return;
    Locked lock(m_engine->loop());
    m_engine->closeStream();
}

bool PulseSoundOut::streamOpen() const
{
    return m_engine->streamOpen();
}

void PulseSoundOut::play(const QString&, const QByteArray& wave, bool synchronous)
{
    const quint64 playId = ++m_playCount;
    emit heard(); // a wait for the sound this one cuts is over
    const std::optional<WaveData> sound = parseWave(wave);
    const std::optional<pa_sample_spec> spec = sound ? sampleSpecOf(*sound) : std::nullopt;
    if (!m_engine->loop() || !spec || sound->pcm.isEmpty()) {
        stop();
        return;
    }
    bool playing = false;
    {
        Locked lock(m_engine->loop());
        playing = m_engine->play(playId, *spec, sound->pcm);
    }
    if (playing && synchronous)
        waitUntilHeard(playId, sound->durationUSecs());
}

bool PulseSoundOut::waitUntilHeard(quint64 playId, qint64 durationUSecs)
{
    const auto over = [&] { return m_playCount != playId || m_engine->heardThrough() >= playId; };
    if (over())
        return true;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &PulseSoundOut::heard, &loop, [&] {
        if (over())
            loop.quit();
    });
    limit.start(int(durationUSecs / 1000 + SyncSlackMSecs));
    loop.exec();
    return over();
}
