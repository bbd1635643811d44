/*
 * Drives the timed and the immediate reader through recording doubles and checks which sounds are
 * asked for, in what order and whether synchronously. The timed reader gets a text, then advances
 * by explicit calls to tick(), so no real timer or audio is involved. The timing tests replace the
 * clock as well and simulate how long a synchronous sound blocks. The stop tests call back into
 * the reader from inside a play, which is where a user's Stop would arrive.
 */
#include "SpeechRig.h"

#include <gtest/gtest.h>

namespace {

using Tick = SpeechReaders::Tick;

class TimedReader : public testing::Test, protected SpeechRig {};

TEST_F(TimedReader, WorkedExampleIsSpokenOneCharacterPerTickWithEqualToItsEnd)
{
    // SplitString turns whole numbers into readings with units before the timer starts, so 12
    // becomes three characters and is spoken "yi1 shi2 er4", while decimals stay single digits.
    // StartReading, used by the other timed tests, leaves digits as they are.
    readers.SplitString(QStringLiteral("12+3.5=15.5"));
    EXPECT_EQ(state.SpeechText.toStdString(), "壹拾贰+叁.5=壹拾伍.5");
    EXPECT_TRUE(timerOn);
    EXPECT_FALSE(state.SpeechMode);
    // The digit runs are 12, 3, 5, 15 and 5, with one event break after each.
    EXPECT_EQ(eventBreaks, 5);

    const qsizetype length = state.SpeechText.size();
    for (qsizetype i = 0; i < length; ++i)
        ASSERT_EQ(readers.tick(), Tick::Read) << i;
    EXPECT_EQ(plays(), words("yi1 shi2 er4 jia1 san1 dian3 wu3 equal! yi1 shi2 wu3 dian3 wu3"));
    EXPECT_TRUE(timerOn);

    // Setting this after the last character is early enough: the flag decides the outcome of the
    // tick past the end, which is Ended here and ReadNextRow when it is false.
    state.SingleReading = true;
    EXPECT_EQ(readers.tick(), Tick::Ended);
    EXPECT_FALSE(timerOn);
    EXPECT_EQ(readers.ReadPos(), 0);
    EXPECT_EQ(out.plays.size(), size_t(length)) << "the stopping tick is silent";
}

TEST_F(TimedReader, LeadingMinusIsNegativeAndLaterOnesAreMinus)
{
    readers.StartReading(QStringLiteral("-5-3"));
    // A reader that never stopped would use up the tick limit and return Read, so this fails
    // instead of hanging.
    EXPECT_EQ(tickUntilStopped(), Tick::ReadNextRow);
    EXPECT_EQ(plays(), words("fu4 wu3 jian3 san1"));
    EXPECT_EQ(state.SpeechText.toStdString(), "负5-3");
}

TEST_F(TimedReader, CharacterWithoutSoundTakesASilentTick)
{
    readers.StartReading(QStringLiteral("a1"));
    // Read means that a character was consumed, not that a sound was played.
    EXPECT_EQ(readers.tick(), Tick::Read);
    EXPECT_TRUE(out.plays.empty());
    EXPECT_EQ(readers.tick(), Tick::Read);
    EXPECT_EQ(plays(), words("yi1"));
    EXPECT_EQ(readers.tick(), Tick::ReadNextRow);
}

TEST_F(TimedReader, EmptyTextEndsAtTheFirstTick)
{
    for (bool single : {false, true}) {
        state.SingleReading = single;
        readers.StartReading(QString());
        EXPECT_TRUE(timerOn);
        EXPECT_EQ(readers.tick(), single ? Tick::Ended : Tick::ReadNextRow);
        EXPECT_FALSE(timerOn);
    }
    EXPECT_TRUE(out.plays.empty());
}

TEST_F(TimedReader, NewTextGoesOnFromTheKeptPosition)
{
    readers.StartReading(QStringLiteral("123"));
    readers.tick();
    readers.tick();
    readers.stop();
    EXPECT_EQ(readers.ReadPos(), 2) << "stopping keeps the position";
    // Starting does not rewind: with position 2 kept from "123", the reading of "4567" begins at
    // its third character, so 4 and 5 are never spoken.
    readers.StartReading(QStringLiteral("4567"));
    EXPECT_EQ(tickUntilStopped(), Tick::ReadNextRow);
    EXPECT_EQ(plays(), words("yi1 er4 liu4 qi1"));
    EXPECT_EQ(readers.ReadPos(), 0) << "the end of a text resets it";
}

TEST_F(TimedReader, SilentWithoutTheLibrary)
{
    library.release();
    readers.StartReading(QStringLiteral("12=3"));
    EXPECT_EQ(tickUntilStopped(), Tick::ReadNextRow);
    EXPECT_TRUE(out.plays.empty());
}

struct AfterEqual {
    int equalMSecs;
    qint64 nextAt, oneAfterAt; // when the characters after "equal" start
};

void PrintTo(const AfterEqual& c, std::ostream* os) { *os << "equal of " << c.equalMSecs << " ms"; }

// Form2's Timer1 as Qt runs it: a tick that falls due while the previous tick's handler still
// runs (a synchronous sound runs the event loop) is dropped, not delivered late. Sounds take
// no time except "equal".
class TimedReaderAfterSynchronousSound : public testing::TestWithParam<AfterEqual>, protected SpeechRig {
protected:
    // Simulated clock that the reader sees through its time source; it moves when a tick is
    // delivered or a synchronous sound plays.
    qint64 nowMSecs = 0;
    std::vector<qint64> startTimes;

    void SetUp() override
    {
        readers.setTimeSource([this] { return nowMSecs; });
        out.onPlay = [this](const RecordingSoundOut::Play& play) {
            // The start must be noted before the clock is advanced, or "equal" would be recorded
            // at its end.
            startTimes.push_back(nowMSecs);
            if (play.synchronous)
                nowMSecs += GetParam().equalMSecs;
        };
    }

    void runTimer()
    {
        // The due times stay on the fixed grid of TickMSecs however long a handler takes. With
        // "equal" lasting 450 ms from 200, the clock stands at 650, so the ticks due at 400 and
        // 600 are skipped and the next one delivered is at 800.
        for (qint64 due = 0; timerOn; due += SpeechReaders::TickMSecs) {
            if (due < nowMSecs)
                continue; // fell due while the last tick ran
            nowMSecs = due;
            readers.tick();
        }
    }
};

TEST_P(TimedReaderAfterSynchronousSound, NextCharacterComesOnTheTickThatFellDueDuringTheSound)
{
    state.SingleReading = true;
    readers.StartReading(QStringLiteral("1=23"));
    runTimer();
    ASSERT_EQ(plays(), words("yi1 equal! er4 san1"));
    // A start off the grid, such as 410, can only come from inside the tick() call that played
    // "equal", since runTimer sets the clock to grid times. With 195 ms the next character starts
    // at 395, so the tick delivered at 400 has to stay silent and the one after follows at 600.
    EXPECT_EQ(startTimes, (std::vector<qint64>{0, 200, GetParam().nextAt, GetParam().oneAfterAt}));
}

// "equal" starts at 200 ms.
INSTANTIATE_TEST_SUITE_P(EqualLengths, TimedReaderAfterSynchronousSound,
                         testing::Values(AfterEqual{150, 400, 600}, // over before the next tick
                                         // A coarse timer fires up to 10 ms early: the tick
                                         // that may still follow at 400 is the one taken.
                                         AfterEqual{195, 395, 600},
                                         AfterEqual{210, 410, 600}, AfterEqual{450, 650, 800}));

class ImmediateReader : public testing::Test, protected SpeechRig {};

TEST_F(ImmediateReader, StopsTheTimedReaderAndPlaysEverySoundToItsEnd)
{
    readers.StartReading(QStringLiteral("999"));
    readers.tick();
    // Drops the sound of the timed tick, so that the list below holds the immediate reading alone.
    out.clear();

    const QString text = QStringLiteral("-15.00");
    readers.MkWavFile(text);
    EXPECT_FALSE(timerOn);
    // The position left by the single timed tick survives, as the immediate reader does not use
    // it.
    EXPECT_EQ(readers.ReadPos(), 1);
    EXPECT_EQ(plays(), words("fu4! yi1! wu3! dian3! ling2! ling2!"));
    EXPECT_EQ(eventBreaks, 6) << "events run after each character";
    EXPECT_EQ(text.toStdString(), "-15.00");
    EXPECT_EQ(state.SpeechText.toStdString(), "999") << "the timed reader's text is left alone";
}

// The user presses Stop while a reader waits for a sound (a synchronous play answers user
// input): the sound ends at once, and so does the immediate reading; a stop between sounds
// leaves the short sound already playing to end by itself.
class StopDuringASound : public testing::Test, protected SpeechRig {
protected:
    void stopDuring(const QString& soundName)
    {
        // The stop re-enters the reader while its tick() or MkWavFile() is still on the stack, so
        // both must notice it once the play returns.
        out.onPlay = [this, soundName](const RecordingSoundOut::Play& play) {
            if (play.synchronous && play.name == soundName)
                readers.stop();
        };
    }
};

TEST_F(StopDuringASound, EndsTheEqualSoundOfTheTimedReader)
{
    stopDuring(QStringLiteral("equal"));
    readers.StartReading(QStringLiteral("1=2"));
    EXPECT_EQ(readers.tick(), SpeechReaders::Tick::Read);
    // The interrupted tick still reports Read; the stop shows in the timer being off.
    EXPECT_EQ(readers.tick(), SpeechReaders::Tick::Read);
    EXPECT_EQ(out.stops, 1) << "the sound waited for was not stopped";
    EXPECT_FALSE(timerOn);
    EXPECT_EQ(plays(), words("yi1 equal!")) << "the next character came all the same";
}

TEST_F(StopDuringASound, EndsTheImmediateReading)
{
    stopDuring(QStringLiteral("er4"));
    readers.MkWavFile(QStringLiteral("123"));
    EXPECT_EQ(out.stops, 1);
    EXPECT_EQ(plays(), words("yi1! er4!"));
    readers.MkWavFile(QStringLiteral("45"));
    // The recording was not cleared, so the first reading's two sounds lead the list. The hook is
    // still installed but waits for "er4", which "45" does not contain.
    EXPECT_EQ(plays(), words("yi1! er4! si4! wu3!")) << "the next reading is not stopped";
}

TEST_F(StopDuringASound, BetweenSoundsLeavesThePlayingOneAlone)
{
    readers.StartReading(QStringLiteral("12"));
    // This sound is asynchronous, so tick() has returned and nothing is waiting for it when the
    // stop comes.
    readers.tick();
    readers.stop();
    EXPECT_EQ(out.stops, 0);
    EXPECT_FALSE(timerOn);
}

TEST_F(ImmediateReader, SilentCharactersStillLetEventsRun)
{
    readers.MkWavFile(QStringLiteral("(7)"));
    EXPECT_EQ(plays(), words("qi1!"));
    // One break for each of the three characters, though the brackets have no sound.
    EXPECT_EQ(eventBreaks, 3);
}

} // namespace
