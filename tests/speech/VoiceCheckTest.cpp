/*
 * Drives a spoken check of a report's rows against a fake report and recording sound doubles, with
 * no real timer or audio. Starting a check puts the first row's text into the shared speech state
 * and switches the timer on; the tests then call the timer handler by hand. When a row has been
 * read, the same handler loads the next one, unless SingleReading is set.
 */
#include "SpeechRig.h"
#include "VoiceCheck.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A report of three records, one with a negative result, and a subtotal row.
class FakeReport final : public VoiceCheckHost {
public:
    std::vector<ReportRow> rows{
        {QStringLiteral("12-20"), QStringLiteral("-8.00")},
        {QStringLiteral("1000+234.5"), QStringLiteral("1,234.50")},
        {QString(), QStringLiteral("St1=1226.5")},
    };
    int decimalPlaces = 2;
    bool values = false;
    std::vector<int> selected;

    int reportRowCount() const override { return int(rows.size()); }
    // Rows count from 1, so row 1 is the vector's element 0; at() throws for a row outside the
    // report.
    ReportRow reportRow(int row) const override { return rows.at(size_t(row - 1)); }
    QString resultForReading(const QString& resultText) const override
    {
        // Commas go before the conversion: "1,234.50" becomes 1234.5 and is returned as "1234.50"
        // with two decimal places. Text that is not a number would convert to 0.
        const double v = QLocale::c().toDouble(QString(resultText).remove(u','));
        return QString::number(v, 'f', decimalPlaces);
    }
    bool readsValues() const override { return values; }
    void selectCheckedRow(int row) override { selected.push_back(row); }
};

// The rig is a base class, so its readers exist before the check that is built on them. The report
// must stay declared before the check for the same reason.
class VoiceCheckTest : public testing::Test, protected SpeechRig {
protected:
    FakeReport report;
    VoiceCheck check{readers, report};

    // Runs the check to its end; returns the text each row handed to the reader.
    QStringList textsOfWholeCheck()
    {
        // Starting the check has already set the first row's text, so the list begins with it.
        QStringList texts{state.SpeechText};
        int limit = 1000;
        // The limit keeps a check that never switches its timer off from hanging the test.
        while (timerOn && limit-- > 0) {
            const int row = check.CurRow();
            check.Timer1_Timer();
            // A changed row means a new text was loaded; a position beyond the last row brings
            // none and is not recorded.
            if (check.CurRow() != row && check.CurRow() <= report.reportRowCount())
                texts << state.SpeechText;
        }
        return texts;
    }
};

struct ModeCase {
    int mode;
    const char* texts; // the rows' texts, separated by "|"
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode; }

class CheckModes : public VoiceCheckTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(CheckModes, ReadEveryRowInTurn)
{
    check.ChkListWithSound(GetParam().mode);
    EXPECT_EQ(textsOfWholeCheck(), QString::fromUtf8(GetParam().texts).split(u'|'));
    EXPECT_EQ(report.selected, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(timerOn);
}

// Mode 1 joins calculation and result with "=" and speaks a negative result with 负. Mode 2 reads
// the calculation alone, so the subtotal row gives an empty text, which the trailing "|" stands
// for. Mode 3 reads the result alone and keeps its "-".
INSTANTIATE_TEST_SUITE_P(Table, CheckModes, testing::Values(
    ModeCase{1, "12-20=负8.00|1000+234.5=1234.50|=1226.50"},
    ModeCase{2, "12-20|1000+234.5|"},
    ModeCase{3, "-8.00|1234.50|1226.50"}));

TEST_F(VoiceCheckTest, WholeRecordSpeaksMinusInsideAndNegativeForTheResult)
{
    check.ChkListWithSound(1);
    // Set after the start, so that reading ends with the first row and only its sounds are
    // compared.
    state.SingleReading = true;
    tickUntilStopped();
    EXPECT_EQ(plays(), words("yi1 er4 jian3 er4 ling2 equal! fu4 ba1 dian3 ling2 ling2"));
}

TEST_F(VoiceCheckTest, ValueStyleReadsNumbersWithUnits)
{
    report.values = true;
    check.ChkListWithSound(1);
    EXPECT_EQ(state.SpeechText.toStdString(), "壹拾贰-贰拾=负捌.00");
}

TEST_F(VoiceCheckTest, ResultsFollowTheDecimalPlaces)
{
    report.decimalPlaces = 0;
    check.ChkListWithSound(3);
    EXPECT_EQ(textsOfWholeCheck(), words("-8 1235 1227"));
}

TEST_F(VoiceCheckTest, WithSingleReadingSetOnlyTheFirstRowIsRead)
{
    state.SingleReading = true; // a result was just spoken
    check.ChkListWithSound(1);
    EXPECT_EQ(tickUntilStopped(), SpeechReaders::Tick::Ended);
    // One more timer call after the end must not move on to row 2.
    check.Timer1_Timer();
    EXPECT_EQ(report.selected, std::vector<int>{1});
    EXPECT_EQ(check.CurRow(), 1);
}

TEST_F(VoiceCheckTest, StartFromAButtonClearsSingleReadingAndNeedsRows)
{
    state.SingleReading = true;
    check.startCheck(3);
    EXPECT_FALSE(state.SingleReading);
    EXPECT_EQ(state.SpeechText.toStdString(), "-8.00");

    report.rows.clear();
    state.SingleReading = true;
    check.startCheck(1);
    // With no rows the start returns before it touches anything: the flag stays set and the mode
    // is still the one from startCheck(3).
    EXPECT_TRUE(state.SingleReading);
    EXPECT_EQ(check.mode(), CheckMode::Result) << "an empty report starts nothing";
}

TEST_F(VoiceCheckTest, OtherModesDoNothing)
{
    for (int mode : {0, 4, -1})
        check.ChkListWithSound(mode);
    EXPECT_FALSE(check.mode().has_value());
    EXPECT_FALSE(timerOn);
    check.Timer1_Timer();
    EXPECT_TRUE(report.selected.empty()) << "the reader's end reads no row before a check started";
}

TEST_F(VoiceCheckTest, EmptyReportEndsAtOnce)
{
    report.rows.clear();
    check.ChkListWithSound(1);
    EXPECT_FALSE(timerOn);
    EXPECT_TRUE(report.selected.empty());
}

TEST_F(VoiceCheckTest, NewCheckRestartsAtRowOneFromTheKeptPosition)
{
    check.ChkListWithSound(2);
    check.Timer1_Timer();
    check.Timer1_Timer();
    check.Timer1_Timer(); // "12-" read
    // Drops the sounds of "12-" so that only those of the new check are compared. The reading
    // position, 3, is not reset, so "-8.00" goes on with its last two zeros.
    out.clear();
    check.ChkListWithSound(3);
    EXPECT_EQ(check.CurRow(), 1);
    check.Timer1_Timer();
    check.Timer1_Timer();
    EXPECT_EQ(plays(), words("ling2 ling2")) << "-8.00 from its fourth character";
}

} // namespace
