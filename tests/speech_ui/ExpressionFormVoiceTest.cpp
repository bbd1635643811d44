// The main window's spoken feedback: toggles, the result read out in both styles, the
// large-value limit, SingleReading, and the total in words over the result area.
#include "VoiceWindowsRig.h"

namespace {

class ExpressionFormVoiceTest : public VoiceWindowsRig {};

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

TEST_F(ExpressionFormVoiceTest, TwelvePlusThreeIsSpokenTickedAndReadAsAValue)
{
    type(QStringLiteral("12+3"));
    EXPECT_EQ(plays(), words("yi1 er4 jia1 san1"));
    // Drops the four key sounds, so that the next list holds only what Enter and the reveal play.
    doubles.sound.clear();
    enter();
    revealAll();
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("15.00"));
    // One tick for each of the five characters of "15.00".
    EXPECT_EQ(plays(), QStringList(5, QStringLiteral("start")));
    EXPECT_TRUE(values.SingleReading);
    doubles.sound.clear();
    readAll();
    // Read as a value, 15 includes the word for ten (yi1 shi2 wu3); the digit style in
    // ReadingDigitsSpeaksEachToItsEndAtOnce leaves it out.
    EXPECT_EQ(plays(), words("yi1 shi2 wu3 dian3 ling2 ling2"));
    EXPECT_EQ(voice.voiceCheck().CurRow(), 0) << "the reading stopped at its end";
}

// The check reads the tape model itself: no report window is needed, and a row edited
// on the tape is read as it now stands.
TEST_F(ExpressionFormVoiceTest, AVoiceCheckReadsTheTapeWithoutAReportWindow)
{
    tapeOf({"1", "2"});
    // The row index counts from zero, so this turns the second expression, "2", into "3".
    form->ListView1_AfterLabelEdit(1, QStringLiteral("3"));
    rebuildAll();
    readAll();
    // Cleared after the edit and the rebuild, so that the list compared below holds the check's
    // own plays.
    doubles.sound.clear();
    form->Option2->setChecked(true);
    form->cmdPlay_Click(0);
    readAll();
    EXPECT_EQ(forms.existingReport(), nullptr);
    // The second row must be heard as san1, the edited value; er4 here would mean that the check
    // used the old row.
    EXPECT_EQ(plays(), words("yi1 equal! yi1 dian3 ling2 ling2 san1 equal! san1 dian3 ling2 ling2"));
}

TEST_F(ExpressionFormVoiceTest, ReadingDigitsSpeaksEachToItsEndAtOnce)
{
    form->Option2->setChecked(true);
    type(QStringLiteral("12+3"));
    enter();
    doubles.sound.clear();
    revealAll();
    // The first five plays are the ticks for "15.00". The marks after the rest say that each digit
    // was played synchronously, which is why no timed reader is left running afterwards.
    EXPECT_EQ(plays().mid(5), words("yi1! wu3! dian3! ling2! ling2!"));
    EXPECT_FALSE(readerRunning());
    EXPECT_TRUE(values.SingleReading);
}

TEST_F(ExpressionFormVoiceTest, TogglesSwitchByColour)
{
    EXPECT_EQ(form->lblSpeak1->foreColor(), kGreen);
    EXPECT_EQ(form->lblSpeak2->foreColor(), kGreen);
    for (int click = 1; click <= 2; ++click) {
        // Both voices start on, so the first click turns them off and the second turns them on
        // again.
        const bool on = click % 2 == 0;
        form->lblSpeak1_Click();
        form->lblSpeak2_Click();
        EXPECT_EQ(form->ProcessVoiceOn, on);
        EXPECT_EQ(form->ResultVoiceOn, on);
        EXPECT_EQ(form->lblSpeak1->foreColor(), on ? kGreen : kRed);
        EXPECT_EQ(form->lblSpeak2->foreColor(), on ? kGreen : kRed);
    }
}

TEST_F(ExpressionFormVoiceTest, SilencedVoicesKeepTheWarningsAndTheTicks)
{
    form->lblSpeak1_Click();
    form->lblSpeak2_Click();
    type(QStringLiteral("1+*2"));
    // The keys themselves are silent; the misplaced operator is still reported.
    EXPECT_EQ(plays(), QStringList{"error"});
    // Two backspaces take "1+*2" back to "1+", and the 2 typed next makes it 1+2. Its result,
    // "3.00", has four characters, hence the four ticks expected below.
    QTest::keyClick(form->ExprText, Qt::Key_Backspace);
    QTest::keyClick(form->ExprText, Qt::Key_Backspace);
    type(QStringLiteral("2"));
    doubles.sound.clear();
    enter();
    revealAll();
    EXPECT_EQ(plays(), QStringList(4, QStringLiteral("start")));
    EXPECT_FALSE(readerRunning());

    // The same value brings up a message in the next test, where the result voice is on.
    evaluate(QStringLiteral("2000000000000000"));
    EXPECT_TRUE(doubles.dialogs.shown.empty()) << "no message for a large result that is not read";
}

TEST_F(ExpressionFormVoiceTest, ResultsAboveAThousandTrillionAreNotReadButLargeNegativesAre)
{
    evaluate(QStringLiteral("2000000000000000"));
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].text, QStringLiteral("超过百万亿的数值，太大了，我不想读...^－^"));
    EXPECT_EQ(doubles.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(doubles.dialogs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(readerRunning());

    // The limit looks at the signed value, not at its size: the same number below zero is read,
    // and the dialog count stays at one.
    evaluate(QStringLiteral("-2000000000000000"));
    EXPECT_EQ(doubles.dialogs.shown.size(), 1u);
    doubles.sound.clear();
    ASSERT_TRUE(readerRunning());
    // The timed reader speaks one word per tick here, so two ticks give the minus sign and the
    // first digit.
    voice.Timer1_Timer();
    voice.Timer1_Timer();
    EXPECT_EQ(plays(), words("fu4 er4"));
}

TEST_F(ExpressionFormVoiceTest, ACheckStartedAfterASpokenResultReadsOnAndANewResultStopsAtItsEnd)
{
    tapeOf({"1", "2"});
    form->cmdPlay_Click(0);
    // A spoken result leaves SingleReading true; a check has to reset it, or the reading would end
    // after one row.
    EXPECT_FALSE(values.SingleReading);
    EXPECT_TRUE(form->ListView1->hasFocus());
    readAll();
    EXPECT_EQ(plays(), words("yi1 equal! yi1 dian3 ling2 ling2 er4 equal! er4 dian3 ling2 ling2"));

    // A result spoken in the middle of a check takes the reader over and ends it there.
    form->cmdPlay_Click(0);
    // A single tick leaves the check unfinished when the new result arrives.
    voice.Timer1_Timer();
    evaluate(QStringLiteral("3"));
    doubles.sound.clear();
    readAll();
    EXPECT_EQ(voice.voiceCheck().CurRow(), 1);
    EXPECT_FALSE(readerRunning());
}

// One expression, the conversion menu to use on its total, and the words Label2 must then show.
struct WordsCase {
    const char* expression;
    const char* menu; // "C" or "E"
    const char* shown;
};

// GoogleTest finds this by argument type and uses it to name a failing case readably.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.expression << " " << c.menu; }

class AmountsInWords : public ExpressionFormVoiceTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(AmountsInWords, CoverTheResultUntilTheNextOne)
{
    // Switches off the reading of results, so that no reader or large-value message mixes with the
    // conversion.
    form->lblSpeak2_Click();
    evaluate(QString::fromUtf8(GetParam().expression));
    // The std::string makes this compare the text; two const char pointers would compare
    // addresses.
    if (GetParam().menu == std::string("C"))
        form->mnuConvertC->trigger();
    else
        form->mnuConvertE->trigger();
    // The words take the place of the figures: Label2 shows while Label1 and lblResult are hidden,
    // and the next evaluation swaps them back.
    EXPECT_EQ(form->Label2->text(), QString::fromUtf8(GetParam().shown));
    EXPECT_TRUE(form->Label1->isHidden());
    EXPECT_TRUE(form->lblResult->isHidden());
    EXPECT_FALSE(form->Label2->isHidden());

    evaluate(QStringLiteral("1"));
    EXPECT_TRUE(form->Label2->text().isEmpty());
    EXPECT_FALSE(form->Label1->isHidden());
    EXPECT_FALSE(form->lblResult->isHidden());
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

// 12.5 has no hundredths yet still ends in 零分, while a whole amount such as 100000000 gets 零分
// alone, without a 角 part. A total of zero gives empty words, but Label2 still covers the result.
INSTANTIATE_TEST_SUITE_P(Table, AmountsInWords, ::testing::Values(
    WordsCase{"12.5", "C", "壹拾贰元伍角零分"},
    WordsCase{"-1234.56", "C", "负壹仟贰佰叁拾肆元伍角陆分"},
    WordsCase{"100000000", "C", "壹亿元零分"},
    WordsCase{"1-1", "C", ""},
    WordsCase{"1234.5", "E", "One thousand, two hundred thirty-four and 50/100"},
    WordsCase{"12", "E", "Twelve and 00/100"}));

TEST_F(ExpressionFormVoiceTest, CapitalAmountsStopAtSixteenDigitsAndNeedATotal)
{
    form->lblSpeak2_Click();
    // A 2 with sixteen zeros has seventeen digits, one more than the conversion takes.
    evaluate(QStringLiteral("20000000000000000"));
    form->mnuConvertC_Click();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].text, QStringLiteral("只能转换16位以下的数值。"));
    EXPECT_EQ(doubles.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(doubles.dialogs.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(form->Label2->text().isEmpty());
    EXPECT_FALSE(form->lblResult->isHidden());

    form->lblListGroup_Click(1); // clears the tape and the total's label
    form->mnuConvertC_Click();
    form->mnuConvertE_Click();
    EXPECT_FALSE(form->lblResult->isHidden());
    // One message from the refused amount plus the clear question; without a total, both
    // conversions return silently.
    EXPECT_EQ(doubles.dialogs.shown.size(), 2u) << "only the clear question was added";
}

} // namespace
