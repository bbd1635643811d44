#pragma once
#include "SoundOut.h"

#include <QBuffer>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class QAudioDevice;
class QAudioFormat;
class QAudioSink;

// Plays in-memory WAVE sounds on the default output with QAudioSink, fed from a QBuffer.
// Not QSoundEffect: without a device it claims to play forever.
//
// We push the samples ourselves instead of letting the sink pull: in pull mode Qt's
// PulseAudio sink first reads after a 20 ms tick and then 20 ms at a time, which put a key's
// sound 33 ms (90th percentile 42 ms) behind the key; pushing hands the whole buffer over at
// once and the sound starts when the server next writes to the device (13 ms, at most 24;
// both measured by bench/sound on the test pipe sink).
class AudioSinkSoundOut final : public QObject, public SoundOut {
    Q_OBJECT
public:
    // The server grants less than asked, and starts a stream only once its pre-buffer is
    // full: 100 ms asked fills it with the first write. The start does not wait for more.
    static constexpr qint64 BufferUSecs = 100'000;
    // How often the rest of a sound longer than the buffer is handed over.
    static constexpr int FeedMSecs = 5;
    // Silence after every sound, so a synchronous play stops its stream before it runs dry.
    static constexpr qint64 TailUSecs = 50'000;
    // Beyond the sound's own length, how long a synchronous play waits for the device.
    static constexpr qint64 SyncSlackMSecs = 1'000;

    explicit AudioSinkSoundOut(QObject* parent = nullptr);
    ~AudioSinkSoundOut() override;

    // Synchronous plays run the event loop (user input held back) until the sound is heard.
    void play(const QString& soundName, const QByteArray& wave, bool synchronous) override;
    void stop() override;
    int outputDeviceCount() const override;

private:
    QAudioSink* sinkFor(const QAudioDevice& device, const QAudioFormat& format);
    void feed();
    bool heardToEnd(qint64 durationUSecs) const;
    void waitUntilHeard(qint64 durationUSecs);

    // Kept for the life of this object, one per device and format: Qt 6.4's PulseAudio sink
    // leaves a drain request pointing at itself when its stream runs dry, and destroying
    // the sink before the server answers crashes the program.
    struct KeptSink {
        QByteArray deviceId;
        std::unique_ptr<QAudioSink> sink;
    };
    std::vector<KeptSink> m_sinks;
    QAudioSink* m_sink = nullptr; // the one playing, if any
    QIODevice* m_sinkInput = nullptr; // owned by m_sink
    QBuffer m_buffer;
    QTimer m_feedTimer;
    // Counts plays, so a wait that an inner play (from a timer) cut short notices.
    quint64 m_playCount = 0;
};
