#include "AudioSinkSoundOut.h"
#include "WaveData.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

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

} // namespace

AudioSinkSoundOut::AudioSinkSoundOut(QObject* parent) : QObject(parent) {}

AudioSinkSoundOut::~AudioSinkSoundOut()
{
    stop();
}

int AudioSinkSoundOut::outputDeviceCount() const
{
    return int(QMediaDevices::audioOutputs().size());
}

void AudioSinkSoundOut::stop()
{
    if (m_sink) {
        m_sink->stop();
        m_sink.reset();
    }
    m_buffer.close();
}

void AudioSinkSoundOut::play(const QString&, const QByteArray& wave, bool synchronous)
{
    stop();
    ++m_playCount;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    std::optional<WaveData> sound = parseWave(wave);
    if (device.isNull() || !sound || sound->pcm.isEmpty())
        return;
    const QAudioFormat format = audioFormatOf(*sound);
    m_buffer.setData(sound->pcm);
    m_buffer.open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->setBufferSize(format.bytesForDuration(BufferUSecs));
    m_sink->start(&m_buffer);
    if (synchronous)
        waitUntilHeard(sound->durationUSecs());
}

// Idle alone is not the end: the device still holds the last buffer, so stopping there
// cuts it, and a sound shorter than the buffer would never be heard.
bool AudioSinkSoundOut::heardToEnd(qint64 durationUSecs) const
{
    if (!m_sink || m_sink->state() == QAudio::StoppedState)
        return true;
    return m_sink->state() == QAudio::IdleState && m_sink->processedUSecs() >= durationUSecs;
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
    // The sink is fed from this thread's event loop; user input waits, as for a blocked thread.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (m_playCount == thisPlay)
        stop();
}
