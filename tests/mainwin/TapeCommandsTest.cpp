// The tape commands as a user meets them: keys pressed while a row is edited in place, the
// totals after a delete, the tape's menu from the keyboard.
#include "ControlIndices.h"
#include "MainWindowRig.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleHints>

namespace {

class TapeCommands : public MainWindowRig {
protected:
    void SetUp() override
    {
        MainWindowRig::SetUp();
        form->ResultVoiceOn = false;
        // A click on the selected row opens its editor after the double-click interval.
        m_interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval);
        MainWindowRig::TearDown();
    }
    QStringList expressions() const { return tapeModel.expressions(); }
    // Clicks a row, then clicks it again as the selected row: its editor opens.
    QLineEdit* openEditorByClicks(int row)
    {
        const QPoint at = form->ListView1->visualRect(tapeModel.index(row, 0)).center();
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, at, 50);
        for (int round = 0; round < 10 && !editor(row); ++round)
            QCoreApplication::processEvents();
        return editor(row);
    }
    QLineEdit* editor(int row) const
    {
        return qobject_cast<QLineEdit*>(form->ListView1->indexWidget(tapeModel.index(row, 0)));
    }
    // The real box takes the focus and runs an event loop of its own, in which deferred
    // deletions and queued calls run while it asks.
    void answerLikeARealBox()
    {
        doubles.dialogs.whileShown = [this] {
            m_box.show();
            QApplication::setActiveWindow(&m_box);
            m_box.setFocus();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            m_box.hide();
            QApplication::setActiveWindow(form.get());
        };
    }

private:
    int m_interval = 0;
    QWidget m_box;
};

struct EditKey {
    Qt::Key key;
    const char* question; // none for the subtotal
    QStringList after; // the tape once the command is done
};

void PrintTo(const EditKey& k, std::ostream* os) { *os << (k.question ? k.question : "F10"); }

class AKeyDuringAnEdit : public TapeCommands, public testing::WithParamInterface<EditKey> {};

// The editor that takes the key would be destroyed while it handles it: the edit ends first
// (as Escape ends it), then the command asks and runs.
TEST_P(AKeyDuringAnEdit, EndsTheEditThenTheCommandRuns)
{
    for (const char* e : {"5", "6", "7"})
        evaluate(QString::fromLatin1(e));
    QLineEdit* edit = openEditorByClicks(2);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, QStringLiteral("9"));
    answerLikeARealBox();
    QTest::keyClick(edit, GetParam().key);
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    rebuildAll();
    EXPECT_EQ(editor(2), nullptr);
    const QStringList questions = GetParam().question ? QStringList{QString::fromUtf8(GetParam().question)} : QStringList();
    EXPECT_EQ(doubles.dialogs.texts(), questions);
    EXPECT_EQ(expressions(), GetParam().after);
    EXPECT_EQ(QApplication::focusWidget(), form->ExprText);
}

INSTANTIATE_TEST_SUITE_P(
    TapeKeys, AKeyDuringAnEdit,
    testing::Values(EditKey{Qt::Key_F11, "删除一条数据，总计结果将更新，确定吗？?", {"5", "6"}},
                    EditKey{Qt::Key_F12, "清空纪录，全部数据将丢失，继续吗?", {}},
                    EditKey{Qt::Key_F10, nullptr, {"5", "6", "7", ""}}));

// The only record deleted and the clear question cancelled: the tape is empty, and so are
// its totals; the entry and the result stay as the user had them.
TEST_F(TapeCommands, DeletingTheOnlyRecordThenCancellingLeavesNoStaleTotal)
{
    evaluate(QStringLiteral("5"));
    type(QStringLiteral("8"));
    doubles.dialogs.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    key(Qt::Key_F11);
    ASSERT_EQ(doubles.dialogs.shown.size(), 2u);
    EXPECT_TRUE(tapeModel.isEmpty());
    EXPECT_EQ(values.TotalValue, 0.0);
    EXPECT_EQ(form->Label5->text(), QString());
    EXPECT_EQ(form->Label4->foreColor(), QColor(0, 255, 0));
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("8"));
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("5.00"));
    // The next record totals from nothing.
    enter();
    revealAll();
    EXPECT_EQ(form->Label5->text(), QStringLiteral("8.00"));
    EXPECT_EQ(form->Label4->foreColor(), QColor(255, 0, 0));
}

// A long tape restored, as a tape kept across runs grows: records 1, 2, ..., rows.
class LongTapeRebuild : public TapeCommands {
protected:
    static constexpr int kRows = 2000;
    void SetUp() override
    {
        TapeCommands::SetUp();
        std::vector<TapeModel::Row> rows;
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({QString::number(i), DisplayForms::tapeResult(i, 2), std::nullopt});
        tapeModel.restore(std::move(rows), 0);
        form->showRestoredTape(2);
    }
    void deleteRow(int row)
    {
        form->selectTapeRecord(row + 1);
        key(Qt::Key_F11);
    }
    QStringList numbers(int from, int to) const
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << QString::number(i);
        return out;
    }
};

// The rebuild's timer ticks at 50 ms: about a second is some twenty ticks, whatever the length.
TEST_F(LongTapeRebuild, FinishesInAboutASecondOfTicks)
{
    deleteRow(0);
    ASSERT_TRUE(form->Rebuilding);
    const int ticks = rebuildAll();
    EXPECT_LE(ticks * form->Timer2->interval(), 1100);
    EXPECT_EQ(expressions(), numbers(2, kRows));
    EXPECT_EQ(form->Label5->text(), DisplayForms::total(kRows * (kRows + 1) / 2 - 1, 2, FormatStyle::General));
}

// What the user types during a rebuild stays in the entry line, the caret where it was.
TEST_F(LongTapeRebuild, LeavesTheEntryLineAndItsCaretAlone)
{
    type(QStringLiteral("12"));
    form->ExprText->setCursorPosition(1);
    deleteRow(0);
    form->Timer2_Timer();
    type(QStringLiteral("3")); // typed between two ticks, at the caret
    rebuildAll();
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("132"));
    EXPECT_EQ(form->ExprText->cursorPosition(), 2);
    EXPECT_EQ(tapeModel.size(), kRows - 1);
}

// Enter during a rebuild records after every rebuilt row, in the order typed.
TEST_F(LongTapeRebuild, EnterDuringARebuildRecordsAfterTheRebuiltRows)
{
    deleteRow(0);
    form->Timer2_Timer();
    ASSERT_TRUE(form->Rebuilding);
    type(QStringLiteral("7000"));
    enter();
    type(QStringLiteral("8000"));
    enter();
    rebuildAll();
    revealAll();
    EXPECT_EQ(expressions(), numbers(2, kRows) + QStringList({"7000", "8000"}));
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("8000.00"));
    EXPECT_EQ(values.TotalValue, kRows * (kRows + 1) / 2 - 1 + 15000);
}

// A clear confirmed during a rebuild ends it: nothing of the old tape comes back.
TEST_F(LongTapeRebuild, AClearDuringARebuildEndsIt)
{
    deleteRow(0);
    form->Timer2_Timer();
    key(Qt::Key_F12);
    rebuildAll();
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_FALSE(form->Rebuilding);
    EXPECT_TRUE(tapeModel.isEmpty());
    EXPECT_EQ(form->Label5->text(), QString());
}

// The newest row is wholly visible, also when the scroll bars first appear under it.
bool newestRowWhollyVisible(const TapeView& view)
{
    const int rows = view.model()->rowCount();
    const QRect row = view.visualRect(view.model()->index(rows - 1, 0));
    return row.isValid() && view.viewport()->rect().contains(row);
}

TEST_F(TapeCommands, TheNewestRowStaysInViewWhenTheScrollBarsAppear)
{
    for (int i = 1; i <= 12; ++i) {
        evaluate(QString::number(i));
        QCoreApplication::processEvents();
        EXPECT_TRUE(newestRowWhollyVisible(*form->ListView1)) << "after record " << i;
    }
    EXPECT_TRUE(form->ListView1->horizontalScrollBar()->isVisible());
}

TEST_F(LongTapeRebuild, TheLastRestoredRowIsInView)
{
    QCoreApplication::processEvents();
    EXPECT_TRUE(newestRowWhollyVisible(*form->ListView1));
}

// A text longer than the entry line holds is refused whole, with a message; never cut and
// evaluated. One that fits is pasted as ever.
TEST_F(TapeCommands, APasteThatDoesNotFitIsRefusedWhole)
{
    constexpr int kLimit = 32767;
    QString tooLong = QStringLiteral("1");
    while (tooLong.size() < 1000001)
        tooLong += QStringLiteral("+1");
    type(QStringLiteral("5"));
    QApplication::clipboard()->setText(tooLong);
    QTest::keyClick(form->ExprText, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->ExprText->text().size(), 1); // a failure would print the whole text
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("5"));
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_TRUE(doubles.dialogs.lastText().contains(QString::number(kLimit))) << doubles.dialogs.lastText().toStdString();
    // Dropped or inserted text takes the same way; so does the last character past the limit.
    form->ExprText->insert(tooLong);
    ASSERT_EQ(form->ExprText->text().size(), 1);
    form->ExprText->clear();
    QApplication::clipboard()->setText(tooLong.left(kLimit - 2));
    QTest::keyClick(form->ExprText, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->ExprText->text().size(), kLimit - 2);
    type(QStringLiteral("+1"));
    EXPECT_EQ(form->ExprText->text().size(), kLimit);
    EXPECT_EQ(doubles.dialogs.shown.size(), 2u);
    type(QStringLiteral("1"));
    EXPECT_EQ(form->ExprText->text().size(), kLimit);
    EXPECT_EQ(doubles.dialogs.shown.size(), 3u);
    enter();
    ASSERT_EQ(tapeModel.size(), 1) << doubles.dialogs.lastText().toStdString();
    EXPECT_EQ(tapeModel.row(0).result, DisplayForms::tapeResult(kLimit / 2 + 1, 2));
}

// The tape's menu from the keyboard: the Menu key and Shift+F10 open it at the selected row
// with the tape focused; plain F10 stays the subtotal, and Shift+F10 adds none.
TEST_F(TapeCommands, TheMenuKeyAndShiftF10OpenTheTapeMenuAtTheSelectedRow)
{
    for (const char* e : {"5", "12*3", "7"})
        evaluate(QString::fromLatin1(e));
    form->ListView1->setFocus();
    form->selectTapeRecord(2);
    const QRect row = form->ListView1->visualRect(tapeModel.index(1, 0));
    const QRect rowOnScreen(form->ListView1->viewport()->mapToGlobal(row.topLeft()), row.size());
    for (const QKeyCombination& k : {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
        QTest::keyClick(form->ListView1, k.key(), k.keyboardModifiers());
        ASSERT_TRUE(form->MMcopy->isVisible()) << k.toCombined();
        EXPECT_TRUE(form->mnuExport->isVisible());
        EXPECT_TRUE(rowOnScreen.adjusted(0, 0, 0, row.height()).contains(form->MMcopy->pos())) << k.toCombined();
        form->MMcopy->close();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12*3=36.00"));
        EXPECT_EQ(tapeModel.size(), 3);
    }
    QTest::keyClick(form->ListView1, Qt::Key_F10);
    EXPECT_FALSE(form->MMcopy->isVisible());
    EXPECT_EQ(tapeModel.size(), 4);
}

} // namespace
