#pragma once
#include "SoundOut.h"

#include <QObject>
#include <QThread>

class AudioStreamFeeder;

// Plays in-memory WAVE sounds on the default output with QAudioSink, pushing the samples
// from a sound thread of its own (AudioStreamFeeder), so that a busy user-interface thread
// never starves the short queue that lets a key's sound start within a few milliseconds.
// Not QSoundEffect: without a device it claims to play forever.
class AudioSinkSoundOut final : public QObject, public SoundOut {
    Q_OBJECT
public:
    // Beyond the sound's own length, how long a synchronous play waits for the device.
    static constexpr qint64 SyncSlackMSecs = 1'000;

    explicit AudioSinkSoundOut(QObject* parent = nullptr);
    ~AudioSinkSoundOut() override;

    // Synchronous plays run the event loop (user input held back) until the sound is heard.
    void play(const QString& soundName, const QByteArray& wave, bool synchronous) override;
    void stop() override;
    int outputDeviceCount() const override;

    // Closes the stream now, as a long silence would; the next sound opens a new one.
    void closeStream();
    bool streamOpen() const;

private:
    void waitUntilHeard(quint64 playId, qint64 durationUSecs);

    QThread m_thread;
    AudioStreamFeeder* m_feeder = nullptr; // lives on m_thread
    // Counts plays, so a wait that an inner play (from a timer) cut short notices.
    quint64 m_playCount = 0;
};
