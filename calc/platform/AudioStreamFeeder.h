#pragma once
#include <QAudioDevice>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <vector>

class QAudioSink;

// Keeps one low-latency output stream open while sounds come and feeds it, on the sound
// thread of AudioSinkSoundOut: a new stream waits for the sound server's next block (a
// key's sound 11 ms late at the median, up to 29), a running one takes a sound within a
// few milliseconds. Between sounds only a short queue of silence (zeros) is kept, so a key
// after a pause starts at once; a playing sound keeps a little more queued, so that a busy
// machine does not break it up, and a new sound cuts it after that and a short fade, so
// nothing clicks. After a few idle seconds the stream closes and the thread sleeps; the
// next sound opens it again.
class AudioStreamFeeder final : public QObject {
    Q_OBJECT
public:
    // The stream's queue, asked of the server: between sounds, a new one waits behind this.
    static constexpr qint64 LeadUSecs = 4'000;
    // While a sound plays, what of it is queued beyond what was heard: at least this, and
    // twice the latest wake-up of this thread that came late, up to the most.
    static constexpr qint64 SoundAheadUSecs = 10'000;
    static constexpr qint64 MostSoundAheadUSecs = 60'000;
    // How often the queue is topped up; well inside the lead.
    static constexpr int FeedMSecs = 2;
    // How long a cut sound fades out before the next one starts.
    static constexpr qint64 FadeOutUSecs = 3'000;
    // Silence after which the stream closes.
    static constexpr qint64 IdleCloseUSecs = 2'000'000;

    AudioStreamFeeder();
    ~AudioStreamFeeder() override;

    // Called on the feeder's thread. Play `playId` (counting up) cuts whatever plays.
    void play(quint64 playId, const QAudioDevice& device, const QAudioFormat& format, const QByteArray& pcm);
    void stop();
    void closeStream();

    // Safe from any thread: the last play heard to its end, or given up.
    quint64 heardThrough() const { return m_heardThrough.load(); }
    bool streamOpen() const { return m_streamOpen.load(); }

private:
    QAudioSink* sinkFor(const QAudioDevice& device, const QAudioFormat& format);
    bool openStream(const QAudioDevice& device, const QAudioFormat& format);
    void cutTo(const QByteArray& pcm);
    void feed();
    QByteArray nextSamples(qsizetype bytes) const;
    void advance(qsizetype bytes);
    bool soundQueued() const;
    qsizetype bytesShortOfAhead() const;
    void noteWakeUp();
    void noteHeard();

    // Kept for the life of the program, one per device and format: Qt 6.4's PulseAudio sink
    // leaves a drain request pointing at itself when its stream runs dry, and destroying
    // the sink before the server answers crashes the program.
    struct KeptSink {
        QByteArray deviceId;
        std::unique_ptr<QAudioSink> sink;
    };
    std::vector<KeptSink> m_sinks;
    QAudioSink* m_sink = nullptr; // the open stream's, if any
    QIODevice* m_input = nullptr; // owned by m_sink
    QAudioFormat m_format;
    QTimer m_feedTimer{this}; // a child, so it moves to the sound thread with us
    qint64 m_writtenBytes = 0; // since the stream opened
    QElapsedTimer m_sinceFeed;
    qint64 m_lateUSecs = 0; // the worst recent gap between feeds, fading
    qint64 m_silentBytes = 0; // silence written since the last sound
    // The sound being fed (after the fade of the one it cut) and how far.
    QByteArray m_sound;
    qsizetype m_soundAt = 0;
    quint64 m_playing = 0;
    qint64 m_playingEndUSecs = 0; // where in the stream the playing sound ends
    std::atomic<quint64> m_heardThrough{0};
    std::atomic<bool> m_streamOpen{false};
};
