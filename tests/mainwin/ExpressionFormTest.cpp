/*
 * Types expressions into the main calculator window and checks what then appears on the tape, in
 * the result and total labels, in the caption, in the message boxes and among the sounds played.
 * An accepted expression becomes a tape row on Enter and reaches the result label afterwards,
 * through reveal ticks. A deletion or an edit empties the tape and replays its rows through
 * rebuild ticks instead. Tests call the timer slots themselves, so the steps come in a fixed
 * order, and read back what the platform doubles recorded. The loading tests at the end build the
 * form by hand because they must see it before its first frame.
 */
#include "ControlIndices.h"
#include "Form2.h"
#include "MainWindowRig.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ExpressionFormTest : public MainWindowRig {
protected:
    // An invalid index yields an empty string here, so an empty result alone does not prove that
    // the row exists; check the row count or a neighbouring cell as well.
    QString cell(int row, int column) const { return form->tape->index(row, column).data().toString(); }
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < form->tape->rowCount(); ++r)
            out << cell(r, c);
        return out;
    }
    // Replaces the selection with one whole row. It goes through the selection model, so the
    // current index stays where it was.
    void select(int row)
    {
        form->ListView1->selectionModel()->select(form->tape->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
};

TEST_F(ExpressionFormTest, StartsWithItsLayoutAndTicksTheClock)
{
    EXPECT_EQ(form->size(), QSize(696, 200));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("0"));
    EXPECT_EQ(form->Label3->text(), QStringLiteral("小数位:2"));
    EXPECT_EQ(form->ExprText->geometry(), QRect(27, 33, 289, 20));
    EXPECT_EQ(form->ListView1->geometry(), QRect(362, 13, 322, 155));
    EXPECT_EQ(form->Shape1->y(), 24);
    EXPECT_EQ(form->lblGroup[3]->text(), QStringLiteral("2/10/24 9:30:00 AM"));
    // The double's clock moves first and the slot is called after it: the label must show the new
    // time from the clock, without waiting a real second.
    doubles.clock.time = doubles.clock.time.addSecs(1);
    form->Timer3_Timer();
    EXPECT_EQ(form->lblGroup[3]->text(), QStringLiteral("2/10/24 9:30:01 AM"));
    EXPECT_EQ(form->Timer3->interval(), 1000);
    EXPECT_EQ(form->tape->headerData(0, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("   过程"));
    EXPECT_EQ(form->ListView1->columnWidth(0), 200);
    // The path is built from the program's own directory, so the working directory of the test run
    // does not matter.
    EXPECT_EQ(doubles.soundLibrary.loadedPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RESOURCE.dll"));
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

// The labels the layout gives in 宋体 write their text in the Song family: the total sign,
// and the help label's "?" as text, not as a symbol-font icon.
TEST_F(ExpressionFormTest, SongLabelsWriteInTheSongFamily)
{
    // QFontInfo reports the family that was actually matched, not the one asked for, so this needs
    // the Song family installed on the test machine.
    for (FormLabel* label : {form->Label4, form->lblGroup.value(CommandLabel::HelpMenu)}) {
        EXPECT_TRUE(label->symbolFont().isEmpty()) << label->text().toStdString();
        EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("AR PL SungtiL GB")) << label->text().toStdString();
        EXPECT_TRUE(label->font().bold());
    }
    EXPECT_EQ(form->lblGroup.value(CommandLabel::HelpMenu)->text(), QStringLiteral("?"));
    EXPECT_DOUBLE_EQ(form->lblGroup.value(CommandLabel::HelpMenu)->font().pointSizeF(), 10.5);
}

// The hint picture over the tape's header row sits in the leading blanks of "   过程": the
// header's first character is drawn right of it, not under it.
TEST_F(ExpressionFormTest, TheFirstHeaderTextStartsRightOfTheHintPicture)
{
    QHeaderView* header = form->ListView1->horizontalHeader();
    const QImage drawn = header->grab().toImage();
    // The x just past the first column. The scan below goes column by column from the left, so its
    // first dark pixel is the leftmost ink; two pixel rows at the top and bottom are left out to
    // keep edge lines from counting as text.
    const int sectionEnd = header->sectionViewportPosition(0) + header->sectionSize(0);
    int firstInk = -1;
    for (int x = 0; x < sectionEnd && firstInk < 0; ++x)
        for (int y = 2; y < drawn.height() - 2 && firstInk < 0; ++y)
            if (qGray(drawn.pixel(x, y)) < 100)
                firstInk = x;
    ASSERT_GE(firstInk, 0) << "no header text drawn";
    // The picture's geometry is taken as form coordinates and mapped into the header's. topRight()
    // is the last pixel inside the picture, so the ink must lie strictly beyond it.
    const int pictureRight = header->mapFrom(form.get(), form->Picture1->geometry().topRight()).x();
    EXPECT_GT(firstInk, pictureRight);
}

TEST_F(ExpressionFormTest, MenusCarryTheirItems)
{
    // Separators are actions too, with no caption worth comparing, so they are skipped. A submenu
    // is also listed, through the action that opens it.
    auto captions = [](QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    EXPECT_EQ(captions(form->mnuHelp), (QStringList{"帮助", "关于"}));
    EXPECT_EQ(captions(form->mnuTool), (QStringList{"数字格式", "公式计算", "财务计算", "方程求解", "单位换算",
                                                    "将结果转换成中文大写金额", "将结果转换成英文"}));
    EXPECT_EQ(captions(form->mnuFormat),
              (QStringList{"通用数值型（0000000...)(默认)", "科学型 （0.00E+00）", "千位符 (#,##0.00) "}));
    EXPECT_EQ(captions(form->mnuNormal), (QStringList{"保留 0 位", "保留 2 位", "保留 4 位", "保留 8 位"}));
}

TEST_F(ExpressionFormTest, EnterRecordsAndRevealsOneCharacterPerTick)
{
    type(QStringLiteral("12*3"));
    EXPECT_EQ(doubles.sound.names(), (QStringList{"yi1", "er4", "cheng2", "san1"}));
    // Drops the four keystroke sounds, so that the later list holds only what Enter and the reveal
    // play.
    doubles.sound.clear();
    enter();
    // The row is complete before any tick: the reveal affects only the result label, which Enter
    // has just emptied.
    EXPECT_EQ(column(0), QStringList{"12*3"});
    EXPECT_EQ(column(1), QStringList{"36.00"});
    EXPECT_TRUE(form->ExprText->text().isEmpty());
    EXPECT_TRUE(form->lblResult->text().isEmpty());
    QStringList shown;
    // "36.00" has five characters and takes five ticks. The timer is active before each of them
    // and stops with the last character, without an extra tick.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(form->Timer1->isActive());
        form->Timer1_Timer();
        shown << form->lblResult->text();
    }
    EXPECT_EQ(shown, (QStringList{"3", "36", "36.", "36.0", "36.00"}));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(doubles.sound.names(), QStringList(5, QStringLiteral("start")));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("36.00"));
    EXPECT_EQ(values.TotalValue, 36);
    // The total sign is red once the tape holds a record and green while it is empty, as the
    // subtotal and clear tests check.
    EXPECT_EQ(form->Label4->foreColor(), QColor(255, 0, 0));
    // 13 is the carriage return code.
    EXPECT_EQ(form->LastKeyAscii, 13);
}

TEST_F(ExpressionFormTest, ARejectedExpressionStaysForCorrection)
{
    type(QStringLiteral("1/0"));
    enter();
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("分母为零!"));
    EXPECT_EQ(form->ExprText->text(), QStringLiteral("1/0"));
    // The old "0" is gone even though the expression was rejected, unlike Enter on an empty box,
    // which leaves it standing.
    EXPECT_TRUE(form->lblResult->text().isEmpty());
    EXPECT_EQ(form->tape->rowCount(), 0);
    EXPECT_FALSE(form->Timer1->isActive());
    // The failure flag must be down again once the message has been shown; the corrected
    // expression is then evaluated as usual, 10/4 giving 2.50.
    EXPECT_FALSE(values.ParseFailed);
    form->ExprText->setText(QStringLiteral("10/4"));
    enter();
    revealAll();
    EXPECT_EQ(column(1), QStringList{"2.50"});
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("2.50"));
}

TEST_F(ExpressionFormTest, EnterOnAnEmptyBoxDoesNothing)
{
    enter();
    EXPECT_EQ(form->tape->rowCount(), 0);
    EXPECT_TRUE(doubles.sound.plays.empty());
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("0"));
}

TEST_F(ExpressionFormTest, ARevealUnderWayRestartsForANewResult)
{
    type(QStringLiteral("1234"));
    enter();
    // Two characters of the first result are out when the second arrives. "5.00" then takes
    // exactly four ticks, so nothing of the old text is left to reveal.
    form->Timer1_Timer();
    form->Timer1_Timer();
    type(QStringLiteral("5"));
    enter();
    EXPECT_EQ(revealAll(), 4);
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("5.00"));
}

TEST_F(ExpressionFormTest, KeyUpOverAnEmptyBoxSoundsTheErrorToneButNotForEnter)
{
    key(Qt::Key_Backspace);
    EXPECT_EQ(doubles.sound.names(), QStringList{"error"});
    doubles.sound.clear();
    enter();
    EXPECT_TRUE(doubles.sound.plays.empty());
    type(QStringLiteral("7"));
    // Backspace removes the 7 first, and the key-up then finds the box empty, hence the error tone
    // after the digit's sound.
    key(Qt::Key_Backspace);
    EXPECT_EQ(doubles.sound.names(), (QStringList{"qi1", "error"}));
}

TEST_F(ExpressionFormTest, OperatorPairsWarn)
{
    // A second operator warns unless it can begin a number: "*-" may start a negative factor and
    // "+." a decimal fraction.
    const std::pair<const char*, bool> cases[] = {{"1+*", true}, {"1*/", true}, {"2-+", true}, {"3*-", false},
                                                  {"2+.", false}, {"12+3", false}};
    for (const auto& [text, warns] : cases) {
        form->ExprText->clear();
        // With the keystroke voice off the warning must still sound.
        form->ProcessVoiceOn = false;
        doubles.sound.clear();
        type(QString::fromUtf8(text));
        EXPECT_EQ(doubles.sound.names().contains(QStringLiteral("error")), warns) << text;
    }
}

TEST_F(ExpressionFormTest, SubtotalsAndTheGrandTotal)
{
    // Index 0 is the subtotal command, the same one F10 gives.
    form->lblListGroup_Click(0); // empty tape: nothing
    EXPECT_EQ(form->tape->rowCount(), 0);
    EXPECT_EQ(form->Label4->foreColor(), QColor(0, 255, 0));

    evaluate(QStringLiteral("1000+234.5"));
    evaluate(QStringLiteral("10"));
    // The tape groups thousands in the general style, while the total label below shows 1244.50
    // without a separator.
    EXPECT_EQ(column(1), (QStringList{"1,234.50", "10.00"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("1244.50"));
    key(Qt::Key_F10);
    EXPECT_EQ(cell(2, 1), QStringLiteral("St1=1244.5"));
    EXPECT_EQ(cell(2, 0), QString());
    // A subtotal row is not added to the total: it stays at 1244.50, and the next record, 5,
    // brings it to 1249.50.
    EXPECT_EQ(form->Label5->text(), QStringLiteral("1244.50"));
    EXPECT_EQ(values.TotalValue, 1244.5);
    evaluate(QStringLiteral("5"));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("1249.50"));
    key(Qt::Key_F10);
    key(Qt::Key_F10);
    // A subtotal covers only the records since the one before it: St2 holds just the 5, and St3,
    // taken straight after, has nothing to add and shows 0. The tape now has six rows, so the
    // newest, row 5, is current.
    EXPECT_EQ(column(1).mid(4), (QStringList{"St2=5", "St3=0"}));
    EXPECT_EQ(form->ListView1->currentIndex().row(), 5);
    EXPECT_TRUE(form->ExprText->hasFocus());
}

// Each 10^308 is a number, their sum is not: the records stay, the total shows the overflow
// error and the evaluator's message says so once; a subtotal row shows it in its place.
TEST_F(ExpressionFormTest, ATotalThatOverflowsShowsTheOverflowError)
{
    form->ResultVoiceOn = false; // a result this large is not read, and says so
    // A double ends near 1.8 * 10^308, so one such record fits and the sum of two becomes
    // infinite.
    evaluate(QStringLiteral("10^308"));
    evaluate(QStringLiteral("10^308"));
    EXPECT_EQ(form->tape->rowCount(), 2);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("溢出"));
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].text, QStringLiteral("溢出"));
    EXPECT_EQ(doubles.dialogs.shown[0].title, QStringLiteral("提示！"));
    EXPECT_EQ(doubles.dialogs.shown[0].icon, MsgIcon::Critical);
    evaluate(QStringLiteral("1"));
    EXPECT_EQ(doubles.dialogs.shown.size(), 1u) << "not again at the next record";
    // The subtotal adds the same records again, so the message comes a second time, whereas the
    // plain record before it brought none.
    key(Qt::Key_F10);
    EXPECT_EQ(cell(3, 1), QStringLiteral("St1=溢出"));
    EXPECT_EQ(doubles.dialogs.shown.size(), 2u);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("溢出"));
}

TEST_F(ExpressionFormTest, ClearAsksAndCancelKeepsEverything)
{
    evaluate(QStringLiteral("12*3"));
    // Answers are queued before the key press, because the question is asked and answered within
    // it.
    doubles.dialogs.answers = {MsgAnswer::Cancel};
    key(Qt::Key_F12);
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_EQ(doubles.dialogs.shown[0].text, QStringLiteral("清空纪录，全部数据将丢失，继续吗?"));
    EXPECT_EQ(doubles.dialogs.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(doubles.dialogs.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(doubles.dialogs.shown[0].icon, MsgIcon::None);
    EXPECT_EQ(form->tape->rowCount(), 1);
    EXPECT_EQ(form->Label5->text(), QStringLiteral("36.00"));

    doubles.dialogs.answers = {MsgAnswer::Ok};
    // Index 1 is the same command as F12.
    form->lblListGroup_Click(1);
    EXPECT_EQ(form->tape->rowCount(), 0);
    EXPECT_TRUE(form->Label5->text().isEmpty());
    EXPECT_TRUE(form->lblResult->text().isEmpty());
    EXPECT_EQ(form->Label4->foreColor(), QColor(0, 255, 0));
    evaluate(QStringLiteral("2"));
    key(Qt::Key_F10);
    EXPECT_EQ(cell(1, 1), QStringLiteral("St1=2")); // numbering starts again
}

TEST_F(ExpressionFormTest, DeleteRebuildsTheRemainingRowsOnePerTick)
{
    evaluate(QStringLiteral("1"));
    evaluate(QStringLiteral("2"));
    key(Qt::Key_F10);
    evaluate(QStringLiteral("3"));
    key(Qt::Key_F10);
    // The tape is 1, 2, St1=3, 3, St2=3. Without the first record the subtotals must be worked out
    // anew: St1 becomes 2, St2 stays 3 and the total is 5.
    select(0);
    doubles.dialogs.answers = {MsgAnswer::Yes};
    // Cleared here so that the check for "start" below covers the rebuild alone.
    doubles.sound.clear();
    key(Qt::Key_F11);
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("删除一条数据，总计结果将更新，确定吗？?"));
    EXPECT_EQ(doubles.dialogs.shown.back().buttons, MsgButtons::YesNo);
    EXPECT_TRUE(form->Rebuilding);
    // The tape is emptied at once and refilled by the ticks, so rows may be read only after
    // rebuildAll().
    EXPECT_EQ(form->tape->rowCount(), 0);
    EXPECT_EQ(rebuildAll(), 5); // four rows, then one tick to finish
    EXPECT_FALSE(form->Rebuilding);
    EXPECT_EQ(column(0), (QStringList{"2", "", "3", ""}));
    EXPECT_EQ(column(1), (QStringList{"2.00", "St1=2", "3.00", "St2=3"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("5.00"));
    EXPECT_FALSE(form->Timer1->isActive()); // no reveal during a rebuild
    EXPECT_FALSE(doubles.sound.names().contains(QStringLiteral("start")));
    EXPECT_TRUE(form->ExprText->text().isEmpty());
}

TEST_F(ExpressionFormTest, DeleteWithNoSelectionOrAnsweredNoChangesNothing)
{
    evaluate(QStringLiteral("1"));
    // A new record is left selected, so the selection has to be removed to reach the case without
    // one.
    form->ListView1->selectionModel()->clearSelection();
    key(Qt::Key_F11);
    EXPECT_TRUE(doubles.dialogs.shown.empty());
    select(0);
    doubles.dialogs.answers = {MsgAnswer::No};
    key(Qt::Key_F11);
    EXPECT_EQ(form->tape->rowCount(), 1);
    EXPECT_FALSE(form->Rebuilding);
}

TEST_F(ExpressionFormTest, DeletingTheOnlyRecordAsksTheClearQuestion)
{
    evaluate(QStringLiteral("1"));
    // Two questions follow each other: the first answer confirms the deletion, the second declines
    // the clearing.
    doubles.dialogs.answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    key(Qt::Key_F11);
    EXPECT_EQ(doubles.dialogs.texts(), (QStringList{"删除一条数据，总计结果将更新，确定吗？?", "清空纪录，全部数据将丢失，继续吗?"}));
    // Declining the second question does not bring the record back.
    EXPECT_EQ(form->tape->rowCount(), 0);
    evaluate(QStringLiteral("4"));
    // A rebuild shows no reveal, so the full "4.00" also proves that none was left pending.
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("4.00"));
}

TEST_F(ExpressionFormTest, EditingARecordReevaluatesTheWholeTape)
{
    evaluate(QStringLiteral("1"));
    evaluate(QStringLiteral("12*3"));
    // Through the list's own editing: the model reports, the window confirms after the editor closed.
    form->tape->setData(form->tape->index(1, 0), QStringLiteral("2+2"), Qt::EditRole);
    // The confirmation is queued until the editor has closed; without running the event loop here
    // neither the question nor the rebuild would come.
    QCoreApplication::processEvents();
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("总计数据将更新，确定吗？"));
    rebuildAll();
    EXPECT_EQ(column(0), (QStringList{"1", "2+2"}));
    // The row is evaluated again, not just relabelled: 2+2 gives 4.00 and the total falls from 37
    // to 5.
    EXPECT_EQ(column(1), (QStringList{"1.00", "4.00"}));
    EXPECT_EQ(form->Label5->text(), QStringLiteral("5.00"));
}

TEST_F(ExpressionFormTest, AnEditThatFailsOrIsDeclinedKeepsTheOldText)
{
    evaluate(QStringLiteral("12*3"));
    // The new text is evaluated before anything is replaced: "12*" brings the error message and
    // the row keeps its expression.
    form->ListView1_AfterLabelEdit(0, QStringLiteral("12*"));
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("算式错误。"));
    EXPECT_FALSE(values.ParseFailed);
    // "7" is a valid expression, so this time only the answer No keeps the old text.
    doubles.dialogs.answers = {MsgAnswer::No};
    form->ListView1_AfterLabelEdit(0, QStringLiteral("7"));
    EXPECT_EQ(column(0), QStringList{"12*3"});
    EXPECT_FALSE(form->Rebuilding);
}

TEST_F(ExpressionFormTest, NewDecimalPlacesApplyToRebuiltRecordsOnly)
{
    evaluate(QStringLiteral("2.5"));
    evaluate(QStringLiteral("1/3"));
    form->mDeci_Click(4);
    EXPECT_EQ(form->Label3->text(), QStringLiteral("小数位:4"));
    // Rows hold the text made when they were recorded; changing the places does not touch them.
    EXPECT_EQ(column(1), (QStringList{"2.50", "0.33"}));
    select(0);
    // No answer is queued and the deletion still goes ahead. The rebuild evaluates 1/3 again, now
    // with four places.
    key(Qt::Key_F11);
    rebuildAll();
    EXPECT_EQ(column(1), QStringList{"0.3333"});
    form->mDeci_Click(0);
    evaluate(QStringLiteral("2.5"));
    // A half is rounded away from zero: 2.5 gives 3, where rounding to even would give 2.
    EXPECT_EQ(cell(1, 1), QStringLiteral("3"));
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("3"));
}

TEST_F(ExpressionFormTest, StylesDecideTheRevealAndTheTotal)
{
    form->mnuScience_Click();
    evaluate(QStringLiteral("123456789"));
    // The style applies to the revealed result only: 1.23456789 is rounded to six decimals in the
    // label, while the tape keeps its grouped two-place form.
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("1.234568E+08"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("123,456,789.00"));
    form->lblListGroup_Click(1);
    evaluate(QStringLiteral("0.1"));
    evaluate(QStringLiteral("0.2"));
    // In binary 0.1 + 0.2 is slightly above 0.3, so the total must be rounded for display.
    EXPECT_EQ(form->Label5->text(), QStringLiteral("0.3"));
    form->mnuThousand_Click();
    evaluate(QStringLiteral("1234567.5-0.3"));
    EXPECT_EQ(form->lblResult->text(), QStringLiteral("1,234,567.20"));
    // The total adds to the 0.3 already there: 1234567.2 + 0.3 = 1234567.50.
    EXPECT_EQ(form->Label5->text(), QStringLiteral("1,234,567.50"));
    emit form->mnuNormal->aboutToShow(); // opening the places submenu selects the general style
    EXPECT_EQ(form->formatStyle, FormatStyle::General);
}

TEST_F(ExpressionFormTest, CopyingPutsTheTextOnTheClipboardWhenTheMenuCloses)
{
    evaluate(QStringLiteral("12*3"));
    form->ListView1_MouseDown(Qt::RightButton, QPoint(10, 10));
    EXPECT_TRUE(form->MMcopy->isVisible());
    // The text is copied as the menu hides, whatever closed it, so a dismissed menu copies as
    // well.
    form->MMcopy->hide(); // dismissed without choosing
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12*3=36.00"));
    form->lblResult_MouseDown(Qt::RightButton, QPoint(10, 10));
    form->MMcopy->hide();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("36.00"));
    form->Label5_MouseDown(Qt::RightButton, QPoint(10, 10));
    form->MMcopy->hide();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("36.00"));
    // A marker text: if it is still there at the end, neither of the two refused menus has copied
    // anything.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    form->Label2_MouseDown(Qt::RightButton, QPoint(10, 10)); // empty: no menu
    EXPECT_FALSE(form->MMcopy->isVisible());
    form->ListView1->selectionModel()->clearSelection();
    form->ListView1_MouseDown(Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(form->MMcopy->isVisible());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("untouched"));
}

TEST_F(ExpressionFormTest, CaptionMirrorsTheEntryWhileParkedBeyondTheRightEdge)
{
    // The window is still on the screen here, so typing must leave the caption empty.
    type(QStringLiteral("9"));
    EXPECT_TRUE(form->windowTitle().isEmpty());
    form->ExprText->clear();
    form->move(form->screen()->geometry().width() + 10, 0);
    type(QStringLiteral("1+2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("1+2"));
    enter();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("1+2=3.00"));
    key(Qt::Key_F10);
    // The caption names the subtotal in Chinese, unlike the "St1=" of the tape row.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("小计1=3"));
}

TEST_F(ExpressionFormTest, EscapeClosesTheProgramWithItsOtherWindows)
{
    QPointer<Form2> other = forms.report();
    other->show();
    // A half-typed expression must not hold up closing.
    type(QStringLiteral("1+"));
    key(Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    // Deferred deletions normally wait for the event loop. Sending them here lets the QPointer
    // show that the window is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(other.isNull());
}

TEST_F(ExpressionFormTest, F1OpensTheHelpPage)
{
    key(Qt::Key_F1);
    form->mnuHelpForm_Click();
    // One entry from the key and one from the menu command, both for the same file.
    EXPECT_EQ(doubles.help.opened, QStringList(2, form->helpFile()));
    EXPECT_TRUE(form->helpFile().endsWith(QStringLiteral("/nbx3Help.html")));
}

TEST_F(ExpressionFormTest, AResultAboveAThousandTrillionIsNotRead)
{
    evaluate(QStringLiteral("2*10^15"));
    EXPECT_EQ(doubles.dialogs.lastText(), QStringLiteral("超过百万亿的数值，太大了，我不想读...^－^"));
    // Emptied so that the last check covers both later entries: a negative result of the same
    // size, and a larger positive one with the result voice off. Neither brings the message.
    doubles.dialogs.shown.clear();
    evaluate(QStringLiteral("-2*10^15"));
    form->ResultVoiceOn = false;
    evaluate(QStringLiteral("3*10^15"));
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

// The file check and the device check (which starts the sound system) wait for the first
// frame, so that they cannot hold it up.
TEST(ExpressionFormLoading, LoadsTheSoundLibraryOnlyOnceTheFirstFrameIsPainted)
{
    // The form is declared last and so destroyed first, while the objects handed to it still
    // exist.
    PlatformDoubles doubles;
    ProgramValues values;
    TapeModel tape;
    TapeVoice voice(doubles.soundLibrary, doubles.sound, values, tape);
    ExpressionForm form(values, doubles.platform, tape, voice);
    // Anything merely queued by the constructor would run here, so the library must still be
    // unloaded after it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(doubles.soundLibrary.loaded) << "loaded before the window was painted";
    showFirstFrame(form);
    EXPECT_TRUE(doubles.soundLibrary.loaded);
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

TEST(ExpressionFormLoading, ReportsAMissingLibraryAndAMissingDevice)
{
    for (const bool missing : {true, false}) {
        PlatformDoubles doubles;
        ProgramValues values;
        doubles.soundLibrary.loadError = missing ? 2 : 0;
        // There is no device in either pass, yet one message is expected each time: a library that
        // fails to load is reported alone, and the missing device only when the library did load.
        doubles.sound.devices = 0;
        TapeModel tape;
        TapeVoice voice(doubles.soundLibrary, doubles.sound, values, tape);
        ExpressionForm form(values, doubles.platform, tape, voice);
        showFirstFrame(form);
        ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
        EXPECT_EQ(doubles.dialogs.shown[0].text, missing ? QStringLiteral("Failed to load the specified library with error code 2")
                                                         : QStringLiteral("声卡设置有问题..."));
        EXPECT_EQ(doubles.dialogs.shown[0].buttons, MsgButtons::Ok);
    }
}

} // namespace
