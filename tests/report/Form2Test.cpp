// The report window: its layout, the tape shown with row numbers, the voice check's three
// modes and their starts, stopping and closing.
#include "VoiceWindowsRig.h"

#include <QHeaderView>
#include <QScreen>
#include <QMenuBar>
#include <functional>

namespace {

// The tests drive the main form, the report and the voice check through the rig's shared objects,
// and compare rows as "number|expression|result" strings and speech as a list of played sounds.
// Timer ticks are made by hand or by the rig's readAll, and a closed report is gone for good only
// after its deferred delete is delivered. The class adds nothing to the rig; it names the suite
// and is the base of CheckStarts.
class Form2Test : public VoiceWindowsRig {};

TEST_F(Form2Test, HasItsCaptionColumnsMenusAndAnIdleTimer)
{
    // Asking for the report creates it without showing it.
    Form2* report = forms.report();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("汇总报告"));
    EXPECT_FALSE(report->isVisible());
    const QAbstractItemModel* rows = report->ListView1->model();
    // The extra parentheses keep the commas of the braced lists from splitting the macro's
    // arguments.
    EXPECT_EQ((QStringList{rows->headerData(0, Qt::Horizontal).toString(), rows->headerData(1, Qt::Horizontal).toString(),
                           rows->headerData(2, Qt::Horizontal).toString()}),
              (QStringList{"序号", "语音核对过程", "语音核对结果"}));
    EXPECT_EQ((std::vector<int>{report->ListView1->columnWidth(0), report->ListView1->columnWidth(1),
                                report->ListView1->columnWidth(2)}),
              (std::vector<int>{40, 467, 157}));
    QStringList menus;
    for (QAction* a : report->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"关闭本窗", "刷新数据", "语音核对"}));
    EXPECT_EQ(voice.Timer1->interval(), 200);
    EXPECT_FALSE(voice.Timer1->isActive());
    EXPECT_EQ(report->ListView1->pos(), QPoint(2, 2));
}

TEST_F(Form2Test, TheListFollowsTheClientAreaButNotAMinimizedWindow)
{
    Form2* report = forms.report();
    report->show();
    report->resize(500, 300);
    QCoreApplication::processEvents();
    // Measured rather than derived from 500 x 300, since the menu bar can take part of the height.
    // The copy stays as the expected size through the minimized and tiny cases below.
    const QSize client = report->centralWidget()->size();
    EXPECT_EQ(report->ListView1->size(), client - QSize(3, 7));

    report->showMinimized();
    report->resize(400, 250);
    // Called directly, so the handler runs while minimized whether or not the resize above
    // delivers an event.
    report->Form_Resize();
    EXPECT_EQ(report->ListView1->size(), client - QSize(3, 7));

    report->showNormal();
    // 2 - 3 and 2 - 7 would give the list a size of -1 x -5.
    report->centralWidget()->resize(2, 2); // smaller than the margins: the list keeps its size
    EXPECT_EQ(report->ListView1->size(), client - QSize(3, 7));
}

TEST_F(Form2Test, ShowsTheTapeThroughRecordsSubtotalsDeletionEditsAndClearing)
{
    forms.report();
    tapeOf({"12-20", "1000+234.5", "10"});
    EXPECT_EQ(reportRows(), (QStringList{"1|12-20|-8.00", "2|1000+234.5|1,234.50", "3|10|10.00"}));

    // F10 appends a subtotal row: -8 + 1234.5 + 10 = 1236.5. It takes a number in the report but
    // has no expression.
    QTest::keyClick(form->ExprText, Qt::Key_F10);
    EXPECT_EQ(reportRows().last(), QStringLiteral("4||St1=1236.5"));
    EXPECT_EQ(reportRows(), tapeRows());

    // Model rows count from 0, so index 1 is the row numbered 2, "1000+234.5"; the command below
    // deletes the selection.
    form->ListView1->selectionModel()->select(form->tape->index(1, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    form->lblListGroup_Click(2);
    EXPECT_TRUE(reportRows().isEmpty()); // emptied before the tape is rebuilt record by record
    rebuildAll();
    // The numbers close up after the deletion, and the subtotal is summed again: -8 + 10 = 2.
    EXPECT_EQ(reportRows(), (QStringList{"1|12-20|-8.00", "2|10|10.00", "3||St1=2"}));
    EXPECT_EQ(reportRows(), tapeRows());

    // Only the expression is given; the rebuild works out the new result and the subtotal, -8 + 20
    // = 12.
    form->ListView1_AfterLabelEdit(1, QStringLiteral("20"));
    rebuildAll();
    EXPECT_EQ(reportRows(), (QStringList{"1|12-20|-8.00", "2|20|20.00", "3||St1=12"}));
    EXPECT_EQ(reportRows(), tapeRows());

    forms.report()->mnuRefresh_Click();
    EXPECT_EQ(reportRows(), tapeRows());

    form->lblListGroup_Click(1);
    EXPECT_TRUE(reportRows().isEmpty());
}

// The report is a view: it needs no upkeep, and a fresh one shows the whole tape at once.
TEST_F(Form2Test, AReportOpenedAfterClosingShowsTheWholeTape)
{
    tapeOf({"1+1"});
    EXPECT_EQ(forms.existingReport(), nullptr) << "records need no report window";
    QPointer<Form2> first = forms.report();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(reportRows(), QStringList{"1|1+1|2.00"});

    // The registry forgets the report at once, but the object lives until its deferred delete is
    // delivered, so the test delivers that event itself before checking the QPointer.
    first->mnuClose_Click();
    EXPECT_EQ(forms.existingReport(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Recorded while no report exists, so the next one can only get this row from the tape.
    evaluate(QStringLiteral("2+2"));
    forms.report();
    EXPECT_EQ(reportRows(), (QStringList{"1|1+1|2.00", "2|2+2|4.00"}));
}

TEST_F(Form2Test, TheListCommandHangsItBelowTheMainWindow)
{
    tapeOf({"7"});
    form->lblListGroup_Click(4);
    Form2* report = forms.existingReport();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // QRect's bottom is its last row of pixels (top + height - 1), so one more pixel puts the
    // report directly below without overlap.
    EXPECT_EQ(report->frameGeometry().topLeft(), form->frameGeometry().bottomLeft() + QPoint(0, 1));
    EXPECT_EQ(report->width(), form->width());
}

TEST_F(Form2Test, BelowAMainWindowAtTheScreensFootItStaysOnScreen)
{
    const QRect room = form->screen()->availableGeometry();
    // Leaves practically no room under the main window, so the report cannot hang there in full.
    form->move(room.left() + 50, room.bottom() - form->height());
    tapeOf({"7"});
    form->lblListGroup_Click(4);
    Form2* report = forms.existingReport();
    ASSERT_NE(report, nullptr);
    // Its frame is known once it is on the screen: checked again after its first paint.
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.contains(report->frameGeometry()); }, 5000))
        << report->frameGeometry().bottom() << " below " << room.bottom();
    // Only the height gives way: the report keeps the main window's left edge.
    EXPECT_EQ(report->x(), form->x());
}

// How a check is started, what it should read and in which mode.
struct CheckStart {
    const char* name;
    std::function<void(ExpressionForm&, Form2&)> start;
    int mode;
    bool readsValues;
    const char* plays;
};

// googletest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const CheckStart& c, std::ostream* os) { *os << c.name; }

class CheckStarts : public Form2Test, public ::testing::WithParamInterface<CheckStart> {};

// A tape with a negative result, a spoken result still holding SingleReading: every start
// reads both rows, one character per tick, and leaves both lists on the row it reads.
TEST_P(CheckStarts, ReadEveryRowOfATapeWithANegativeResult)
{
    const CheckStart& c = GetParam();
    tapeOf({"12-20", "3+4"});
    // A precondition: evaluating the tape leaves the flag set, so the check after the start proves
    // that the start cleared it.
    ASSERT_TRUE(values.SingleReading);
    // Option2 checked means digit by digit, the opposite of `readsValues`.
    form->Option2->setChecked(!c.readsValues);
    Form2* report = forms.report();

    c.start(*form, *report);
    EXPECT_EQ(voice.voiceCheck().mode(), CheckMode(c.mode));
    EXPECT_FALSE(values.SingleReading);
    std::vector<int> rowsSelected;
    // The cap turns a check that never stops into a failed comparison instead of a hang.
    for (int ticks = 0; voice.Timer1->isActive() && ticks < 1000; ++ticks) {
        // CurRow counts from 1 and the views from 0. A row lasts many ticks, so it is noted only
        // when it changes, which gives {1, 2} for the two records.
        const int row = voice.voiceCheck().CurRow();
        if (rowsSelected.empty() || rowsSelected.back() != row) {
            rowsSelected.push_back(row);
            EXPECT_EQ(report->ListView1->currentIndex().row(), row - 1);
            EXPECT_EQ(form->ListView1->currentIndex().row(), row - 1);
        }
        voice.Timer1_Timer();
    }
    EXPECT_EQ(plays(), words(c.plays));
    EXPECT_EQ(rowsSelected, (std::vector<int>{1, 2}));
    EXPECT_EQ(report->ListView1->currentIndex().row(), 1);
}

// The two lists number their headers differently: columns 1 and 2 of the tape start modes 2 and 3,
// columns 1 to 3 of the report start modes 1 to 3. A minus inside an expression is "jian3", the
// sign of a negative result "fu4", and "equal!" is heard only in mode 1.
INSTANTIATE_TEST_SUITE_P(Table, CheckStarts, ::testing::Values(
    CheckStart{"PlayButtonDigits", [](ExpressionForm& f, Form2&) { f.cmdPlay_Click(0); }, 1, false,
               "yi1 er4 jian3 er4 ling2 equal! fu4 ba1 dian3 ling2 ling2 san1 jia1 si4 equal! qi1 dian3 ling2 ling2"},
    CheckStart{"PlayButtonValues", [](ExpressionForm& f, Form2&) { f.cmdPlay_Click(0); }, 1, true,
               "yi1 shi2 er4 jian3 er4 shi2 equal! fu4 ba1 dian3 ling2 ling2 san1 jia1 si4 equal! qi1 dian3 ling2 ling2"},
    CheckStart{"TapeExpressionHeader", [](ExpressionForm& f, Form2&) { f.ListView1_ColumnClick(1); }, 2, true,
               "yi1 shi2 er4 jian3 er4 shi2 san1 jia1 si4"},
    CheckStart{"TapeResultHeader", [](ExpressionForm& f, Form2&) { f.ListView1_ColumnClick(2); }, 3, false,
               "fu4 ba1 dian3 ling2 ling2 qi1 dian3 ling2 ling2"},
    CheckStart{"ReportNumberHeader", [](ExpressionForm&, Form2& r) { r.ListView1_ColumnClick(1); }, 1, false,
               "yi1 er4 jian3 er4 ling2 equal! fu4 ba1 dian3 ling2 ling2 san1 jia1 si4 equal! qi1 dian3 ling2 ling2"},
    CheckStart{"ReportProcessHeader", [](ExpressionForm&, Form2& r) { r.ListView1_ColumnClick(2); }, 2, false,
               "yi1 er4 jian3 er4 ling2 san1 jia1 si4"},
    CheckStart{"ReportResultHeader", [](ExpressionForm&, Form2& r) { r.ListView1_ColumnClick(3); }, 3, true,
               "fu4 ba1 dian3 ling2 ling2 qi1 dian3 ling2 ling2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form2Test, TheMenuCheckRightAfterASpokenResultReadsOnlyTheFirstRow)
{
    tapeOf({"12-20", "3+4"});
    form->Option2->setChecked(true);
    Form2* report = forms.report();
    // Unlike the starts in the table, the menu command leaves SingleReading set, so the reading
    // ends after row 1 and "3+4" is not heard.
    report->mReadAll->trigger();
    EXPECT_TRUE(values.SingleReading);
    readAll();
    EXPECT_EQ(plays(), words("yi1 er4 jian3 er4 ling2 equal! fu4 ba1 dian3 ling2 ling2"));
    EXPECT_EQ(voice.voiceCheck().CurRow(), 1);
}

TEST_F(Form2Test, ResultsAreReadWithoutSeparatorsAtTheCurrentDecimalPlaces)
{
    tapeOf({"1000+234.56"});
    // With no decimal places 1234.56 becomes 1235, so the last digit heard is a rounded 5, and no
    // sound stands for the thousands separator.
    form->mDeci_Click(0);
    form->Option2->setChecked(true);
    form->ListView1_ColumnClick(2);
    readAll();
    EXPECT_EQ(plays(), words("yi1 er4 san1 wu3"));
}

TEST_F(Form2Test, StartsOnAnEmptyTapeDoNothing)
{
    // Two starts come from the main window before this test asks for a report, two from the report
    // itself.
    form->ListView1_ColumnClick(2);
    form->cmdPlay_Click(0);
    Form2* report = forms.report();
    report->ListView1_ColumnClick(1);
    report->mReadAll_Click();
    EXPECT_FALSE(voice.Timer1->isActive());
    EXPECT_TRUE(doubles.sound.plays.empty());
}

TEST_F(Form2Test, TheStopButtonEndsTheCheckAfterTheCurrentCharacter)
{
    tapeOf({"12-20", "3+4"});
    form->cmdPlay_Click(0);
    // Each tick plays one sound, so three ticks get through "12", read by value as "yi1 shi2 er4".
    for (int i = 0; i < 3; ++i)
        voice.Timer1_Timer();
    form->cmdPlay_Click(1);
    EXPECT_FALSE(voice.Timer1->isActive());
    EXPECT_EQ(plays(), words("yi1 shi2 er4"));
    EXPECT_EQ(doubles.sound.stops, 0) << "the sound playing ends by itself";
}

TEST_F(Form2Test, ClosingStopsARunningCheck)
{
    tapeOf({"12-20"});
    QPointer<Form2> report = forms.report();
    form->cmdPlay_Click(0);
    ASSERT_TRUE(voice.Timer1->isActive());
    // The timer must be idle as soon as the close returns, before the deferred delete destroys the
    // window.
    report->mnuClose->trigger();
    EXPECT_FALSE(voice.Timer1->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(report.isNull());
    EXPECT_EQ(reportRows(), QStringList()) << "no report until the next reference";
    forms.report();
    // Closing the report leaves the tape alone, so a new one shows the same record.
    EXPECT_EQ(reportRows(), QStringList{"1|12-20|-8.00"});
}

} // namespace
