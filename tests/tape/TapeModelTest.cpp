/*
 * Checks the sums, subtotals and editing rules of the tape's table model. Records go in as display
 * text, and updateTotals() then gives the grand total or, when asked, appends a subtotal of the
 * rows since the last one. The tests change the tape between such calls, because the model carries
 * sums, a subtotal count and an overflow report from one call to the next.
 */
#include "NumberFormats.h"
#include "TapeModel.h"

#include <gtest/gtest.h>

namespace {

class TapeModelTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The value travels as grouped text with two places and is read back from it, so the locale
    // set in SetUp() must be in force first.
    void record(const char* expression, double value)
    {
        tape.addRecord(QString::fromUtf8(expression), DisplayForms::tapeResult(value, 2));
    }
    TapeModel tape;
};

TEST_F(TapeModelTest, TotalsSkipSubtotalRowsAndSubtotalsCountSinceTheLastOne)
{
    record("1000+234.5", 1234.5);
    record("10", 10);
    EXPECT_EQ(tape.updateTotals(false).TotalValue, 1244.5);
    const auto st1 = tape.updateTotals(true);
    EXPECT_TRUE(st1.subtotalAppended);
    EXPECT_EQ(tape.row(2).result, QStringLiteral("St1=1244.5"));
    record("5", 5);
    EXPECT_EQ(tape.updateTotals(false).TotalValue, 1249.5);
    tape.updateTotals(true);
    // Nothing was recorded since St2, yet on a tape with rows a subtotal is still appended, with a
    // sum of 0.
    tape.updateTotals(true);
    EXPECT_EQ(tape.row(4).result, QStringLiteral("St2=5"));
    EXPECT_EQ(tape.row(5).result, QStringLiteral("St3=0"));
    EXPECT_EQ(tape.expressions(), (QStringList{"1000+234.5", "10", "", "5", "", ""}));
}

// The running sums after a removal are those of a fresh sum over the rows left.
TEST_F(TapeModelTest, TotalsAfterARemovalCountOnlyTheRowsLeft)
{
    record("1", 1);
    tape.updateTotals(true); // St1=1
    record("2", 2);
    record("4", 4);
    // Takes out the 4, leaving 1, St1 and 2, so the total falls from 7 to 3.
    tape.removeRowAt(3);
    EXPECT_EQ(tape.updateTotals(false).TotalValue, 3);
    tape.removeRowAt(1); // the subtotal row: the sum since the last subtotal starts at row 0
    EXPECT_EQ(tape.updateTotals(true).TotalValue, 3);
    // Removing St1 does not give its number back: the next subtotal is St2. Only clear() starts
    // again from St1.
    EXPECT_EQ(tape.row(2).result, QStringLiteral("St2=3"));
    tape.clear();
    record("5", 5);
    EXPECT_EQ(tape.updateTotals(true).TotalValue, 5);
    EXPECT_EQ(tape.row(1).result, QStringLiteral("St1=5"));
}

// Two records of 10^308 are each a number; their sum is not: the records stay, the sums
// say they overflowed (once for the grand total), and the sums come back once a record goes.
TEST_F(TapeModelTest, ASumThatOverflowsIsReportedNotWrittenAsInfinity)
{
    // The largest double is about 1.8 * 10^308, so one such record fits and two do not.
    record("10^308", 1e308);
    EXPECT_FALSE(tape.updateTotals(false).overflowed);
    record("10^308", 1e308);
    const auto total = tape.updateTotals(false);
    EXPECT_TRUE(total.overflowed);
    EXPECT_TRUE(total.overflowIsNew);
    record("5", 5);
    const auto stillOver = tape.updateTotals(false);
    EXPECT_TRUE(stillOver.overflowed);
    EXPECT_FALSE(stillOver.overflowIsNew) << "reported once, not at every record after";

    // The subtotal's own overflow counts as new, although the grand total's was already reported.
    const auto st1 = tape.updateTotals(true);
    EXPECT_TRUE(st1.subtotalAppended);
    EXPECT_TRUE(st1.overflowed && st1.overflowIsNew);
    EXPECT_EQ(tape.row(3).result, QStringLiteral("St1=溢出"));
    EXPECT_TRUE(TapeModel::isSubtotalRow(tape.row(3)));
    record("2", 2);
    // Only the 2 lies after St1, so this subtotal is a plain number while the grand total is still
    // too large.
    const auto st2 = tape.updateTotals(true);
    EXPECT_FALSE(st2.overflowed);
    EXPECT_EQ(tape.row(5).result, QStringLiteral("St2=2"));

    EXPECT_EQ(tape.size(), 6) << "every record kept";
    tape.removeRowAt(1);
    const auto afterRemoval = tape.updateTotals(false);
    EXPECT_FALSE(afterRemoval.overflowed);
    EXPECT_EQ(afterRemoval.TotalValue, 1e308 + 5 + 2);
    record("10^308", 1e308);
    record("10^308", 1e308);
    // The sum was finite after the removal, which ends the first overflow; three records of 10^308
    // now start another.
    EXPECT_TRUE(tape.updateTotals(false).overflowIsNew) << "a new overflow is reported again";
}

// Asking for a subtotal here adds no row, unlike the St3=0 case on a tape that has records.
TEST_F(TapeModelTest, EmptyTapeTotalsAreZeroAndAppendNothing)
{
    const auto t = tape.updateTotals(true);
    EXPECT_TRUE(t.tapeWasEmpty);
    EXPECT_EQ(t.TotalValue, 0);
    EXPECT_TRUE(tape.isEmpty());
}

TEST_F(TapeModelTest, KeepsCountingPastSixteenBits)
{
    for (int i = 0; i < 40000; ++i) {
        record("1", 1);
        // A subtotal follows every second record: 40000 records and 20000 subtotals make 60000
        // rows, the last one a subtotal of 1 + 1.
        if (i % 2 == 1)
            tape.updateTotals(true);
    }
    EXPECT_EQ(tape.size(), 60000);
    EXPECT_EQ(tape.SubtotalCount, 20000);
    EXPECT_EQ(tape.row(tape.size() - 1).result, QStringLiteral("St20000=2"));
    EXPECT_EQ(tape.updateTotals(false).TotalValue, 40000);
    EXPECT_EQ(tape.rowCount(), 60000);
}

TEST_F(TapeModelTest, EditingColumnOneIsOnlyARequest)
{
    record("12*3", 36);
    QString edited;
    QObject::connect(&tape, &TapeModel::expressionEdited, [&](int, const QString& text) { edited = text; });
    EXPECT_TRUE(tape.flags(tape.index(0, 0)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(tape.flags(tape.index(0, 1)).testFlag(Qt::ItemIsEditable));
    // setData() only emits expressionEdited with the new text. The row keeps 12*3, so whoever
    // listens has to make the change.
    tape.setData(tape.index(0, 0), QStringLiteral("2+2"), Qt::EditRole);
    EXPECT_EQ(edited, QStringLiteral("2+2"));
    EXPECT_EQ(tape.row(0).expression, QStringLiteral("12*3"));
    EXPECT_EQ(tape.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("   过程"));
    EXPECT_EQ(tape.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("  结果"));
}

} // namespace
