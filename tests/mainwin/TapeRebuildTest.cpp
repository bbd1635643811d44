// A delete or an edit while the tape is being rebuilt: the rebuild that follows covers every
// row, rebuilt or still waiting, and the totals come out right.
#include "ControlIndices.h"
#include "MainWindowRig.h"

#include <numeric>

namespace {

class TapeRebuildTest : public MainWindowRig {
protected:
    static constexpr int kRows = 2000;

    // Records 1, 2, ..., rows, entered as Enter enters them, without the reveal or the voice.
    void fillTape(int rows = kRows)
    {
        form->ResultVoiceOn = false;
        for (int i = 1; i <= rows; ++i) {
            form->ExprText->setText(QString::number(i));
            form->Form_KeyPress(KeyCode::Enter);
        }
        form->Timer1->stop();
        for (int i = 1; i <= rows; ++i)
            expected << QString::number(i);
    }
    void tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            form->Timer2_Timer();
    }
    // A long tape is rebuilt many rows a tick: ticks until `rows` rows are back.
    void tickUntilRebuilt(int rows)
    {
        while (form->Timer2->isActive() && tapeModel.size() < rows)
            form->Timer2_Timer();
    }
    void select(int row) { form->selectTapeRecord(row + 1); }
    void expectTape()
    {
        EXPECT_EQ(tapeModel.expressions(), expected);
        double sum = 0;
        for (const QString& e : expected)
            sum += e.toDouble();
        EXPECT_EQ(values.TotalValue, sum);
        EXPECT_EQ(form->Label5->text(), DisplayForms::total(sum, 2, FormatStyle::General));
        EXPECT_FALSE(form->Rebuilding);
    }

    QStringList expected;
};

TEST_F(TapeRebuildTest, ADeleteHalfwayThroughARebuildKeepsTheRowsNotYetRebuilt)
{
    fillTape();
    select(0);
    form->lblListGroup_Click(TapeCommand::Delete);
    expected.removeAt(0);
    tickUntilRebuilt(kRows / 2);
    ASSERT_TRUE(form->Rebuilding);

    select(10);
    form->lblListGroup_Click(TapeCommand::Delete);
    expected.removeAt(10);
    rebuildAll();
    expectTape();
}

TEST_F(TapeRebuildTest, AnEditHalfwayThroughARebuildKeepsTheRowsNotYetRebuilt)
{
    fillTape();
    select(0);
    form->lblListGroup_Click(TapeCommand::Delete);
    expected.removeAt(0);
    tickUntilRebuilt(kRows / 3);
    ASSERT_TRUE(form->Rebuilding);

    form->ListView1_AfterLabelEdit(5, QStringLiteral("5000"));
    expected[5] = QStringLiteral("5000");
    rebuildAll();
    expectTape();
}

// The last visible row deleted while others still wait: they are rebuilt, nothing is cleared.
TEST_F(TapeRebuildTest, DeletingTheOnlyRebuiltRowRebuildsTheRest)
{
    fillTape(20); // short enough to be rebuilt a row a tick
    ASSERT_GT(tapeModel.size(), 2);
    select(0);
    form->lblListGroup_Click(TapeCommand::Delete);
    expected.removeAt(0);
    tick(1);
    ASSERT_EQ(tapeModel.size(), 1);
    const size_t questions = doubles.dialogs.shown.size();
    select(0);
    form->lblListGroup_Click(TapeCommand::Delete);
    expected.removeAt(0);
    EXPECT_EQ(doubles.dialogs.shown.size(), questions + 1) << "only the delete question, no clear question";
    rebuildAll();
    expectTape();
}

} // namespace
