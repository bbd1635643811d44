#include "SpeechReaders.h"

#include "ValueReading.h"
#include "Vocabulary.h"

namespace {
const QString kEqualSound = QStringLiteral("equal");
// A coarse timer fires up to 5% of its interval early.
constexpr qint64 kTimerSlackMSecs = SpeechReaders::TickMSecs / 20;
}

SpeechReaders::SpeechReaders(SoundPlayer& player, SpeechState& state, std::function<void()> letEventsRun)
    : m_player(player), m_state(state), m_letEventsRun(std::move(letEventsRun))
{
    m_steadyClock.start();
}

void SpeechReaders::setTimerSwitch(std::function<void(bool)> timerSwitch)
{
    m_timerSwitch = std::move(timerSwitch);
    if (m_timerSwitch)
        m_timerSwitch(m_timerEnabled);
}

void SpeechReaders::setTimerEnabled(bool enabled)
{
    // A started or stopped timer has no tick left over to take.
    m_caughtUpAt = -1;
    m_timerEnabled = enabled;
    if (m_timerSwitch)
        m_timerSwitch(enabled);
}

void SpeechReaders::stop()
{
    setTimerEnabled(false);
    if (m_waits == 0)
        return;
    ++m_stopsDuringWaits;
    m_player.stop();
}

void SpeechReaders::playToItsEnd(const QString& soundName)
{
    ++m_waits;
    m_player.playSynchronous(soundName);
    --m_waits;
}

void SpeechReaders::letEventsRun()
{
    if (m_letEventsRun)
        m_letEventsRun();
}

// A synchronous sound runs the event loop, and Qt drops a timer event that falls due while
// its own handler runs. So the tick due during the sound reads its character as soon as the
// sound ends, and the timer's tick that may still follow at once is the one already taken.
SpeechReaders::Tick SpeechReaders::tick()
{
    const bool takenAlready = m_caughtUpAt >= 0 && now() - m_caughtUpAt < TickMSecs / 2;
    m_caughtUpAt = -1;
    if (takenAlready)
        return Tick::Read;
    return readNextCharacter();
}

SpeechReaders::Tick SpeechReaders::readNextCharacter()
{
    m_state.SpeechText = withSpokenSign(m_state.SpeechText);
    ++m_readPos;
    if (m_readPos > m_state.SpeechText.size()) {
        m_readPos = 0;
        stop();
        return m_state.SingleReading ? Tick::Ended : Tick::ReadNextRow;
    }
    const QString soundName = GetSoundName(m_state.SpeechText.mid(m_readPos - 1, 1));
    if (soundName != kEqualSound) {
        m_player.PlaySoundRes(soundName);
        return Tick::Read;
    }
    const qint64 startedAt = now();
    playToItsEnd(soundName);
    if (!m_timerEnabled || !tickDueDuringSound(now() - startedAt))
        return Tick::Read;
    m_caughtUpAt = now();
    return readNextCharacter();
}

bool SpeechReaders::tickDueDuringSound(qint64 soundMSecs) const
{
    return soundMSecs >= TickMSecs - kTimerSlackMSecs;
}

void SpeechReaders::StartReading(const QString& text)
{
    m_state.SpeechText = text;
    setTimerEnabled(true);
}

void SpeechReaders::SplitString(const QString& text)
{
    m_state.SpeechMode = true;
    // Built aside and handed over whole: a tick while events run must not meet half a text.
    const QString reading = BuildValueReading(text, [this] { letEventsRun(); });
    m_state.SpeechText = reading;
    m_state.SpeechMode = false;
    setTimerEnabled(true);
}

void SpeechReaders::MkWavFile(const QString& text)
{
    stop();
    const quint64 stops = m_stopsDuringWaits;
    for (const QString& soundName : soundNamesOfReading(text)) {
        playToItsEnd(soundName);
        letEventsRun();
        if (m_stopsDuringWaits != stops)
            return;
    }
}
