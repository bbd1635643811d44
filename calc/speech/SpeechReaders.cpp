#include "SpeechReaders.h"

#include "ValueReading.h"
#include "Vocabulary.h"

namespace {
const QString kEqualSound = QStringLiteral("equal");
}

SpeechReaders::SpeechReaders(SoundPlayer& player, SpeechState& state, std::function<void()> letEventsRun)
    : m_player(player), m_state(state), m_letEventsRun(std::move(letEventsRun))
{
}

void SpeechReaders::setTimerSwitch(std::function<void(bool)> timerSwitch)
{
    m_timerSwitch = std::move(timerSwitch);
    if (m_timerSwitch)
        m_timerSwitch(m_timerEnabled);
}

void SpeechReaders::setTimerEnabled(bool enabled)
{
    m_timerEnabled = enabled;
    if (m_timerSwitch)
        m_timerSwitch(enabled);
}

void SpeechReaders::letEventsRun()
{
    if (m_letEventsRun)
        m_letEventsRun();
}

SpeechReaders::Tick SpeechReaders::tick()
{
    m_state.SpeechText = withSpokenSign(m_state.SpeechText);
    ++m_readPos;
    if (m_readPos > m_state.SpeechText.size()) {
        m_readPos = 0;
        stop();
        return m_state.SingleReading ? Tick::Ended : Tick::ReadNextRow;
    }
    const QString soundName = GetSoundName(m_state.SpeechText.mid(m_readPos - 1, 1));
    if (soundName == kEqualSound)
        m_player.playSynchronous(soundName);
    else
        m_player.PlaySoundRes(soundName);
    return Tick::Read;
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
    for (const QString& soundName : soundNamesOfReading(text)) {
        m_player.playSynchronous(soundName);
        letEventsRun();
    }
}
