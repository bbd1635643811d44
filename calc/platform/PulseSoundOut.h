#pragma once
#include "SoundOut.h"

#include <QObject>
#include <memory>

// Plays in-memory WAVE sounds through the desktop's sound server with libpulse (PulseAudio's
// client library; PipeWire's pulse service speaks it too), on one stream kept open while
// sounds come. A sound is handed to the server whole, so nothing on our side wakes while it
// plays; a new sound replaces what the server still holds of the old one, from just ahead of
// where the sink reads, after a short fade of the old one, so a key cuts a playing sound
// within a few milliseconds and without a click. Between sounds the stream is corked (it
// costs nothing); after a quiet spell it closes, and the next sound opens a new one. Without
// a server there is no output device and every play is silent and returns at once.
class PulseSoundOut final : public QObject, public SoundOut {
    Q_OBJECT
public:
    // Beyond the sound's own length, how long a synchronous play waits for the server.
    static constexpr qint64 SyncSlackMSecs = 1'000;
    // How long a cut sound fades out before the next one starts.
    static constexpr qint64 FadeOutUSecs = 2'000;
    // Silence after which the stream closes.
    static constexpr qint64 IdleCloseUSecs = 2'000'000;

    explicit PulseSoundOut(QObject* parent = nullptr);
    ~PulseSoundOut() override;

    // A synchronous play runs the event loop until the sound is heard, user input included,
    // so Stop (which calls stop()) and Escape are answered at once, however long the sound.
    void play(const QString& soundName, const QByteArray& wave, bool synchronous) override;
    void stop() override;
    int outputDeviceCount() const override;

    // Closes the stream now, as a quiet spell would; the next sound opens a new one.
    void closeStream();
    bool streamOpen() const;

    class Engine; // the libpulse side, on the sound client's own thread

signals:
    // A sound was heard to its end, cut or stopped: a synchronous play looks again.
    void heard();

private:
    bool waitUntilHeard(quint64 playId, qint64 durationUSecs);

    std::unique_ptr<Engine> m_engine;
    // Counts plays, so a wait that an inner play (from a timer or a key) cut short notices.
    quint64 m_playCount = 0;
};
