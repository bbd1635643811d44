#include "AudioSinkSoundOut.h"
#include "WaveData.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>

namespace {

QAudioFormat::SampleFormat sampleFormatOf(WaveData::Sample sample)
{
    switch (sample) {
    case WaveData::Sample::UInt8: return QAudioFormat::UInt8;
    case WaveData::Sample::Int16: return QAudioFormat::Int16;
    case WaveData::Sample::Int32: return QAudioFormat::Int32;
    case WaveData::Sample::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

QAudioFormat audioFormatOf(const WaveData& wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(sampleFormatOf(wave.sample));
    return format;
}

// The server starts a stream once its pre-buffer is full, so a sound shorter than the
// buffer gets more silence; waiting for a synchronous play still goes by the sound.
QByteArray withSilenceAfter(QByteArray pcm, const QAudioFormat& format)
{
    const qsizetype minimum = format.bytesForDuration(AudioSinkSoundOut::BufferUSecs);
    const qsizetype wanted = qMax(pcm.size() + format.bytesForDuration(AudioSinkSoundOut::TailUSecs), minimum);
    const char silence = format.sampleFormat() == QAudioFormat::UInt8 ? char(0x80) : '\0';
    pcm.append(wanted - pcm.size(), silence);
    return pcm;
}

} // namespace

AudioSinkSoundOut::AudioSinkSoundOut(QObject* parent) : QObject(parent)
{
    m_feedTimer.setInterval(FeedMSecs);
    connect(&m_feedTimer, &QTimer::timeout, this, &AudioSinkSoundOut::feed);
}

AudioSinkSoundOut::~AudioSinkSoundOut()
{
    stop();
    // Qt's sinks run pending events as they go; let them go while this object is whole.
    const std::vector<KeptSink> closing = std::move(m_sinks);
}

int AudioSinkSoundOut::outputDeviceCount() const
{
    return int(QMediaDevices::audioOutputs().size());
}

void AudioSinkSoundOut::stop()
{
    m_feedTimer.stop();
    m_sinkInput = nullptr;
    if (m_sink)
        m_sink->stop();
    m_sink = nullptr;
    m_buffer.close();
}

QAudioSink* AudioSinkSoundOut::sinkFor(const QAudioDevice& device, const QAudioFormat& format)
{
    for (const KeptSink& kept : m_sinks)
        if (kept.deviceId == device.id() && kept.sink->format() == format)
            return kept.sink.get();
    m_sinks.push_back({device.id(), std::make_unique<QAudioSink>(device, format)});
    return m_sinks.back().sink.get();
}

void AudioSinkSoundOut::play(const QString&, const QByteArray& wave, bool synchronous)
{
    stop();
    ++m_playCount;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const std::optional<WaveData> sound = parseWave(wave);
    if (device.isNull() || !sound || sound->pcm.isEmpty())
        return;
    const QAudioFormat format = audioFormatOf(*sound);
    m_buffer.setData(withSilenceAfter(sound->pcm, format));
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = sinkFor(device, format);
    // Asked anew each time: after a start the sink remembers what the server granted.
    m_sink->setBufferSize(format.bytesForDuration(BufferUSecs));
    m_sinkInput = m_sink->start();
    if (!m_sinkInput) {
        stop();
        return;
    }
    feed();
    m_feedTimer.start();
    if (synchronous)
        waitUntilHeard(sound->durationUSecs());
}

void AudioSinkSoundOut::feed()
{
    if (!m_sinkInput || m_buffer.atEnd()) {
        m_feedTimer.stop();
        return;
    }
    const qsizetype room = m_sink->bytesFree();
    if (room > 0)
        m_sinkInput->write(m_buffer.read(room));
}

// Handing over the last bytes is not the end: the device still holds the last buffer, so
// stopping then cuts it, and a sound shorter than the buffer would never be heard.
bool AudioSinkSoundOut::heardToEnd(qint64 durationUSecs) const
{
    if (!m_sink || m_sink->state() == QAudio::StoppedState)
        return true;
    return m_buffer.atEnd() && m_sink->processedUSecs() >= durationUSecs;
}

void AudioSinkSoundOut::waitUntilHeard(qint64 durationUSecs)
{
    const quint64 thisPlay = m_playCount;
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    const qint64 limitMSecs = durationUSecs / 1000 + SyncSlackMSecs;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (m_playCount != thisPlay || heardToEnd(durationUSecs) || waited.elapsed() > limitMSecs)
            loop.quit();
    });
    poll.start(2);
    // Feeding and the server's timing run on this thread's event loop; user input waits,
    // as it would for a blocked thread.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_playCount == thisPlay)
        stop();
}
