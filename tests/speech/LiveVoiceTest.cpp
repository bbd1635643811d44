/*
 * Checks when a key typed after an operator earns a warning, which results are too large to read,
 * and how a result is spoken by the timed reader or at once.
 */
#include "LiveVoice.h"
#include "SpeechRig.h"

#include <gtest/gtest.h>

namespace {

TEST(OperatorPair, WarnsOnlyForPlusTimesOrDivideAfterAnOperator)
{
    // A minus passes after "3*", where it can start a negative number.
    struct Case {
        const char* text;
        char key;
        bool warns;
    } cases[] = {
        {"1+", '*', true}, {"1*", '/', true}, {"1/", '+', true}, {"1-", '+', true},
        {"3*", '-', false}, {"2+", '.', false}, {"", '+', false}, {"12", '+', false}, {"1.", '*', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(warnsOperatorPair(QString::fromLatin1(c.text), QLatin1Char(c.key)), c.warns) << c.text << c.key;
}

TEST(ResultVoice, OnlyValuesAboveTenToTheFifteenAreTooLarge)
{
    // The limit itself can still be read, and the sign counts: -2e15 is below the limit despite
    // its size.
    EXPECT_TRUE(tooLargeToRead(2e15));
    EXPECT_FALSE(tooLargeToRead(1e15));
    EXPECT_FALSE(tooLargeToRead(-2e15));
    EXPECT_EQ(kTooLargeToReadMessage.toStdString(), "超过百万亿的数值，太大了，我不想读...^－^");
}

class SpokenResult : public testing::Test, protected SpeechRig {};

TEST_F(SpokenResult, ValueStyleUsesTheTimedReaderAndStopsAtTheEnd)
{
    speakResult(readers, QStringLiteral("15.00"), true);
    EXPECT_TRUE(state.SingleReading);
    // Only the whole part becomes Chinese numerals, so it is read as ten and five.
    EXPECT_EQ(state.SpeechText.toStdString(), "壹拾伍.00");
    EXPECT_EQ(tickUntilStopped(), SpeechReaders::Tick::Ended);
    EXPECT_EQ(plays(), words("yi1 shi2 wu3 dian3 ling2 ling2"));
}

TEST_F(SpokenResult, DigitStyleSpeaksAtOnce)
{
    speakResult(readers, QStringLiteral("15.00"), false);
    EXPECT_TRUE(state.SingleReading);
    EXPECT_FALSE(timerOn);
    // The "!" marks a synchronous sound.
    EXPECT_EQ(plays(), words("yi1! wu3! dian3! ling2! ling2!"));
}

} // namespace
