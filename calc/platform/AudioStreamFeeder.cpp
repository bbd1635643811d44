#include "AudioStreamFeeder.h"

#include <QAudioSink>

#include <algorithm>
#include <cstring>

namespace {

QByteArray silence(qsizetype bytes, const QAudioFormat& format)
{
    return QByteArray(bytes, format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0');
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

// The next stretch of a cut sound, faded to nothing, so that the cut does not click. Only 16-bit sounds (all of ours) fade;
// any other is cut where it stands.
QByteArray fadedRest(const QByteArray& pcm, qsizetype from, const QAudioFormat& format)
{
    if (format.sampleFormat() != QAudioFormat::Int16 || from >= pcm.size())
        return {};
    const int channels = format.channelCount();
    const qsizetype frameBytes = format.bytesPerFrame();
    const qsizetype frames = std::min(qsizetype(format.framesForDuration(AudioStreamFeeder::FadeOutUSecs)),
                                      (pcm.size() - from) / frameBytes);
    QByteArray rest = pcm.mid(from, frames * frameBytes);
    for (qsizetype frame = 0; frame < frames; ++frame) {
        const double gain = 1.0 - double(frame + 1) / double(frames + 1);
        for (int channel = 0; channel < channels; ++channel) {
            char* at = rest.data() + frame * frameBytes + channel * 2;
            setInt16At(at, int(int16At(at) * gain));
        }
    }
    return rest;
}

} // namespace

AudioStreamFeeder::AudioStreamFeeder()
{
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    m_feedTimer.setInterval(FeedMSecs);
    connect(&m_feedTimer, &QTimer::timeout, this, &AudioStreamFeeder::feed);
}

AudioStreamFeeder::~AudioStreamFeeder()
{
    closeStream();
    // Closed, but not freed: a stream that ran dry left the server a drain request that
    // answers into its sink even after the close, from the sound client's own thread, and
    // the server may answer at any time. A few hundred bytes per output, once.
    for (KeptSink& kept : m_sinks)
        (void)kept.sink.release();
}

void AudioStreamFeeder::stop()
{
    cutTo(QByteArray());
    noteHeard();
}

void AudioStreamFeeder::closeStream()
{
    m_feedTimer.stop();
    m_input = nullptr;
    if (m_sink)
        m_sink->stop();
    m_sink = nullptr;
    m_sound.clear();
    m_soundAt = 0;
    m_streamOpen = false;
    noteHeard();
}

void AudioStreamFeeder::noteHeard()
{
    m_heardThrough = m_playing;
}

QAudioSink* AudioStreamFeeder::sinkFor(const QAudioDevice& device, const QAudioFormat& format)
{
    for (const KeptSink& kept : m_sinks)
        if (kept.deviceId == device.id() && kept.sink->format() == format)
            return kept.sink.get();
    m_sinks.push_back({device.id(), std::make_unique<QAudioSink>(device, format)});
    return m_sinks.back().sink.get();
}

bool AudioStreamFeeder::openStream(const QAudioDevice& device, const QAudioFormat& format)
{
    QAudioSink* sink = sinkFor(device, format);
    if (m_input && sink == m_sink && sink->state() != QAudio::StoppedState)
        return true;
    closeStream();
    // Asked anew each time: after a start the sink remembers what the server granted.
    sink->setBufferSize(format.bytesForDuration(LeadUSecs));
    m_input = sink->start();
    if (!m_input)
        return false;
    m_sink = sink;
    m_format = format;
    m_writtenBytes = m_silentBytes = 0;
    m_streamOpen = true;
    m_feedTimer.start();
    m_sinceFeed.start();
    // Until this thread's wake-ups are known, as if one came 10 ms late.
    m_lateUSecs = 10'000;
    return true;
}

// The new sound follows the cut one's short fade; it overlaps nothing, so it plays exactly.
void AudioStreamFeeder::cutTo(const QByteArray& pcm)
{
    m_sound = (m_sink ? fadedRest(m_sound, m_soundAt, m_format) : QByteArray()) + pcm;
    m_soundAt = 0;
}

void AudioStreamFeeder::play(quint64 playId, const QAudioDevice& device, const QAudioFormat& format,
                             const QByteArray& pcm)
{
    const bool open = openStream(device, format);
    m_playing = playId;
    if (!open) {
        noteHeard();
        return;
    }
    cutTo(pcm);
    m_playingEndUSecs = m_format.durationForBytes(m_writtenBytes + m_sound.size());
    feed();
}

// The server tells the free room late, by a round trip through its threads, and a loaded
// machine stretches that beyond the short queue: topping up only by it lets a sound run dry
// and break up. So while a sound plays, more of it is queued, by where playback stands now;
// a key cutting it waits for that. Silence running dry costs nothing.
qsizetype AudioStreamFeeder::bytesShortOfAhead() const
{
    if (!soundQueued())
        return 0;
    const qint64 aheadUSecs = m_format.durationForBytes(m_writtenBytes) - m_sink->processedUSecs();
    const qint64 wantedUSecs = std::clamp(2 * m_lateUSecs, SoundAheadUSecs, MostSoundAheadUSecs);
    return m_format.bytesForDuration(std::max<qint64>(0, wantedUSecs - aheadUSecs));
}

// A loaded machine wakes this thread late now and then; the queue keeps that in mind for a
// second or two.
void AudioStreamFeeder::noteWakeUp()
{
    const qint64 gapUSecs = m_sinceFeed.nsecsElapsed() / 1000;
    m_sinceFeed.restart();
    m_lateUSecs = std::max(gapUSecs, m_lateUSecs - gapUSecs / 64);
}

bool AudioStreamFeeder::soundQueued() const
{
    return m_soundAt < m_sound.size();
}

QByteArray AudioStreamFeeder::nextSamples(qsizetype bytes) const
{
    QByteArray samples = silence(bytes, m_format);
    const qsizetype soundBytes = std::min(bytes, m_sound.size() - m_soundAt);
    if (soundBytes > 0)
        std::memcpy(samples.data(), m_sound.constData() + m_soundAt, size_t(soundBytes));
    return samples;
}

void AudioStreamFeeder::advance(qsizetype bytes)
{
    m_soundAt = std::min(m_sound.size(), m_soundAt + bytes);
}

// Keeps the stream's short queue full: the sound, else silence. Handing over a sound's last
// bytes is not its end: the server and the device still hold them.
void AudioStreamFeeder::feed()
{
    if (!m_input)
        return;
    if (m_sink->state() == QAudio::StoppedState) { // the server went away
        closeStream();
        return;
    }
    noteWakeUp();
    if (m_heardThrough != m_playing && m_sink->processedUSecs() >= m_playingEndUSecs)
        noteHeard();
    const qsizetype frameBytes = m_format.bytesPerFrame();
    qsizetype room = std::max<qsizetype>(m_sink->bytesFree(), bytesShortOfAhead());
    room -= room % frameBytes;
    if (room <= 0)
        return;
    const bool sounding = soundQueued();
    const qint64 written = m_input->write(nextSamples(room));
    if (written <= 0)
        return;
    advance(written);
    m_writtenBytes += written;
    m_silentBytes = sounding ? 0 : m_silentBytes + written;
    if (m_format.durationForBytes(m_silentBytes) >= IdleCloseUSecs)
        closeStream();
}
