#pragma once
#include "SoundPlayer.h"
#include "SpeechState.h"

#include <QElapsedTimer>
#include <functional>

// The report window's two readers. The timed reader speaks SpeechText one character per
// tick of Form2's Timer1 (200 ms); the immediate reader speaks a text at once, each sound to
// its end. Qt Core only: the window owns the timer and follows timerSwitch.
class SpeechReaders {
public:
    enum class Tick {
        Read,        // one character read (or a silent one passed)
        Ended,       // past the end of the text; the reader stopped
        ReadNextRow, // past the end, and the voice check goes on with its next row (ReadList)
    };

    // `letEventsRun` lets pending user-interface events run (QCoreApplication::processEvents).
    SpeechReaders(SoundPlayer& player, SpeechState& state, std::function<void()> letEventsRun = {});

    // Form2's Timer1 interval.
    static constexpr qint64 TickMSecs = 200;

    // Called with true when Timer1 must run and false when it must stop.
    void setTimerSwitch(std::function<void(bool enabled)> timerSwitch);
    // A monotonic time in milliseconds; a steady clock unless a test gives its own.
    void setTimeSource(std::function<qint64()> nowMSecs) { m_nowMSecs = std::move(nowMSecs); }
    bool timerEnabled() const { return m_timerEnabled; }
    // Stops a running timed reading; ReadPos keeps its value. A sound a reader waits for
    // (the user answered during it: Stop, or a new reading) ends now, and so does the
    // immediate reading it belongs to.
    void stop();

    // One tick of Timer1. A leading "-" is spoken 负; "equal" plays to its end, every other
    // sound returns at once and is cut by the next.
    Tick tick();

    // SpeechText becomes the text and the timed reader starts; it goes on from its kept
    // ReadPos, which only the end of a text resets.
    void StartReading(const QString& text);
    // Builds the value reading of the text into SpeechText and starts the timed reader.
    void SplitString(const QString& text);
    // Stops the timed reader, then speaks the text at once, letting events run between sounds.
    void MkWavFile(const QString& text);

    int ReadPos() const { return m_readPos; }
    SpeechState& state() { return m_state; }

private:
    Tick readNextCharacter();
    bool tickDueDuringSound(qint64 soundMSecs) const;
    qint64 now() const { return m_nowMSecs ? m_nowMSecs() : m_steadyClock.elapsed(); }
    void setTimerEnabled(bool enabled);
    void letEventsRun();
    void playToItsEnd(const QString& soundName);

    SoundPlayer& m_player;
    SpeechState& m_state;
    std::function<void()> m_letEventsRun;
    std::function<void(bool)> m_timerSwitch;
    bool m_timerEnabled = false;
    // 1-based index of the character last read; 0 before the first.
    int m_readPos = 0;
    std::function<qint64()> m_nowMSecs;
    QElapsedTimer m_steadyClock;
    // When the tick that fell due during a synchronous sound read its character, at the
    // sound's end; -1 when none is pending.
    qint64 m_caughtUpAt = -1;
    // Sounds being waited for (a synchronous play runs the event loop, so a stop can come
    // during one), and how many stops came during such waits.
    int m_waits = 0;
    quint64 m_stopsDuringWaits = 0;
};
