/*
 * Parses a WAVE byte array on the caller's thread and hands samples and format to the feeder,
 * which plays them on m_thread. Each play takes a number from m_playCount, and a synchronous play
 * polls the feeder until it reports that number as heard. Calls that act on the feeder go through
 * its event queue, so they take effect in the order they were made; closeStream and the destructor
 * also wait for theirs to finish.
 */
#include "AudioSinkSoundOut.h"
#include "AudioStreamFeeder.h"
#include "WaveData.h"

#include <QAudioDevice>
#include <QAudioFormat>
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

AudioSinkSoundOut::AudioSinkSoundOut(QObject* parent) : QObject(parent), m_feeder(new AudioStreamFeeder)
{
    m_thread.setObjectName(QStringLiteral("sound"));
    // Works only because the feeder has no parent: Qt refuses to move a child to another thread.
    m_feeder->moveToThread(&m_thread);
    m_thread.start();
}

AudioSinkSoundOut::~AudioSinkSoundOut()
{
    // The sinks go on the thread they live on, while its event loop still runs.
    AudioStreamFeeder* feeder = m_feeder;
    QMetaObject::invokeMethod(feeder, [feeder] { delete feeder; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

int AudioSinkSoundOut::outputDeviceCount() const
{
    return int(QMediaDevices::audioOutputs().size());
}

void AudioSinkSoundOut::stop()
{
    QMetaObject::invokeMethod(m_feeder, &AudioStreamFeeder::stop, Qt::QueuedConnection);
}

void AudioSinkSoundOut::closeStream()
{
    // Blocks, so the stream is closed on return; called from the sound thread itself, this would
    // deadlock.
    QMetaObject::invokeMethod(m_feeder, &AudioStreamFeeder::closeStream, Qt::BlockingQueuedConnection);
}

bool AudioSinkSoundOut::streamOpen() const
{
    return m_feeder->streamOpen();
}

void AudioSinkSoundOut::play(const QString&, const QByteArray& wave, bool synchronous)
{
    // Counted even if nothing can be played, so an outer synchronous play still waiting sees the
    // change and ends.
    const quint64 playId = ++m_playCount;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const std::optional<WaveData> sound = parseWave(wave);
    if (device.isNull() || !sound || sound->pcm.isEmpty()) {
        // A sound that cannot be played still silences the one before it.
        stop();
        return;
    }
    AudioStreamFeeder* feeder = m_feeder;
    // The lambda holds its own copies, since it may run after play() has returned.
    QMetaObject::invokeMethod(
        feeder, [feeder, playId, device, format = audioFormatOf(*sound), pcm = sound->pcm] {
            feeder->play(playId, device, format, pcm);
        },
        Qt::QueuedConnection);
    if (synchronous)
        waitUntilHeard(playId, sound->durationUSecs());
}

void AudioSinkSoundOut::waitUntilHeard(quint64 playId, qint64 durationUSecs)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // For a sound of 250,000 µs this gives 250 + 1,000 = 1,250 ms.
    const qint64 limitMSecs = durationUSecs / 1000 + SyncSlackMSecs;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        // A stream that fails to open also counts as heard, so that wait ends early.
        if (m_playCount != playId || m_feeder->heardThrough() >= playId || waited.elapsed() > limitMSecs)
            loop.quit();
    });
    poll.setTimerType(Qt::PreciseTimer);
    poll.start(1);
    // The sound is fed on its own thread; here timers and the like go on, user input waits
    // as it would for a blocked thread.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
