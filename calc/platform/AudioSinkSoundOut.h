#pragma once
#include "SoundOut.h"

#include <QBuffer>
#include <QObject>
#include <memory>

class QAudioSink;

// Plays in-memory WAVE sounds on the default output with QAudioSink, pulling from a QBuffer.
// Not QSoundEffect: without a device it claims to play forever.
class AudioSinkSoundOut final : public QObject, public SoundOut {
    Q_OBJECT
public:
    // Qt's PulseAudio sink feeds 20 ms per tick and only while a whole 20 ms fits in the
    // buffer, and the server grants less than asked: much below 100 ms the stream never
    // gathers its pre-buffer and stays silent. The buffer hardly delays the start.
    static constexpr qint64 BufferUSecs = 150'000;
    // Beyond the sound's own length, how long a synchronous play waits for the device.
    static constexpr qint64 SyncSlackMSecs = 1'000;

    explicit AudioSinkSoundOut(QObject* parent = nullptr);
    ~AudioSinkSoundOut() override;

    // Synchronous plays run the event loop (user input held back) until the sound is heard.
    void play(const QString& soundName, const QByteArray& wave, bool synchronous) override;
    void stop() override;
    int outputDeviceCount() const override;

private:
    bool heardToEnd(qint64 durationUSecs) const;
    void waitUntilHeard(qint64 durationUSecs);

    std::unique_ptr<QAudioSink> m_sink;
    QBuffer m_buffer;
    // Counts plays, so a wait that an inner play (from a timer) cut short notices.
    quint64 m_playCount = 0;
};
