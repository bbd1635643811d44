// The calendar window offscreen, on the fixed today 2024-02-10 (a Saturday), with the
// calendar control registered in a private registry.
#include "ControlIndices.h"
#include "CalendarColors.h"
#include "CalendarRegistry.h"
#include "MainWindowRig.h"
#include "LunarCaption.h"
#include "PlatformDoubles.h"
#include "RoundedShape.h"
#include "frmCalendar.h"

#include <MessageSink.h>
#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

namespace {

// February 2024 starts on a Thursday: day d sits in cell d + 3.
int februaryCell(int day) { return day + 3; }

// Joins with CR LF because the tests compare the label's text whole; a bare line feed would not
// match the caption.
QString lunarLines(const QString& a, const QString& b, const QString& c) { return a + "\r\n" + b + "\r\n" + c; }

// Member order matters here. The window is declared last and so destroyed first, while the clock,
// the sink and the registry still exist; messages comes before the sink whose lambda writes into
// it.
class CalendarWindow : public ::testing::Test {
protected:
    // The default argument lets plain TEST_F cases construct the fixture without arguments, while
    // CalendarWithoutControl passes another registry state. Either way the registry is set up
    // before SetUp() builds the window.
    explicit CalendarWindow(CalendarRegistry::Control control = CalendarRegistry::Control::Registered)
        : registry(control) {}
    void SetUp() override { window = std::make_unique<frmCalendar>(doubles.clock); }

    // A cell counts as highlighted when its background equals the window palette's highlight
    // colour, so the answer follows the palette rather than a fixed RGB value.
    bool highlighted(int cell) const
    {
        return window->lblDay[cell]->backColor() == window->palette().color(QPalette::Highlight);
    }
    // Scans the whole grid in ascending order, so comparing with a one-element list also proves
    // that no other cell is highlighted.
    QList<int> highlightedCells() const
    {
        QList<int> cells;
        for (int i = 0; i < window->lblDay.size(); ++i)
            if (highlighted(i))
                cells << i;
        return cells;
    }
    // Asks isHidden() and not isVisible(): most tests never show the window, and a child of an
    // unshown window is never visible, whatever its own flag. A shown cell without a number would
    // turn up as 0, because toInt() returns 0 on failure.
    QList<int> visibleDays() const
    {
        QList<int> days;
        for (FormLabel* cell : window->lblDay)
            if (!cell->isHidden())
                days << cell->text().toInt();
        return days;
    }
    // Delivers the move synchronously through QApplication, without touching the real pointer.
    // Unlike a direct call to a handler, this takes the route on which Qt offers an ignored mouse
    // event to the parent widget as well.
    void moveMouseOver(QWidget* target)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }

    CalendarRegistry registry;
    QStringList messages;
    // Keeps the text of each message and drops the first argument, so a test can demand that
    // nothing was reported by comparing with an empty list.
    component::ScopedMessageSink sink{[this](const QString&, const QString& text) { messages << text; }};
    PlatformDoubles doubles;
    std::unique_ptr<frmCalendar> window;
};

// With Sunday in cell 0, the Thursday of February 1 falls in cell 4, today in cell 13 and the 29th
// in cell 32.
TEST_F(CalendarWindow, OpensOnTodayWithFebruary2024)
{
    EXPECT_EQ(window->DisplayDate, QDate(2024, 2, 10));
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 10));
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年02月"));
    EXPECT_EQ(window->MonthYearText, QStringLiteral("02 2024"));
    // 2024 is a leap year, hence 29 days. The comparison also checks that the cells run in day
    // order without gaps.
    QList<int> oneTo29;
    for (int d = 1; d <= 29; ++d)
        oneTo29 << d;
    EXPECT_EQ(visibleDays(), oneTo29);
    // Cells 3 and 33 are the direct neighbours of the month's first and last day, where a grid
    // shifted by one would show.
    EXPECT_TRUE(window->lblDay[3]->isHidden());
    EXPECT_FALSE(window->lblDay[februaryCell(1)]->isHidden());
    EXPECT_FALSE(window->lblDay[februaryCell(29)]->isHidden());
    EXPECT_TRUE(window->lblDay[februaryCell(30)]->isHidden());
    // Bold marks today and the background marks the selection. On opening both fall on cell 13, so
    // the two are checked separately.
    for (int i = 0; i < window->lblDay.size(); ++i)
        EXPECT_EQ(window->lblDay[i]->font().bold(), i == februaryCell(10)) << i;
    EXPECT_EQ(highlightedCells(), QList<int>{februaryCell(10)});
    EXPECT_EQ(window->Label1->text(), QStringLiteral("February 10, 2024 Saturday")); // the pinned locale
    // February 10, 2024 is the lunar New Year, so the second line reads month 01, day 01. The
    // third line names the year, the month and the day in the sixty-part cycle.
    EXPECT_EQ(window->lblLunar->text(), lunarLines(" 农历  (龙)年", "2024年01月01日", "甲辰 丙寅 甲辰"));
    EXPECT_EQ(messages, QStringList());
}

// A click updates SelectedDate and both captions at once but leaves the cell backgrounds to the
// next drawing of the grid.
TEST_F(CalendarWindow, ClickingADayChangesTheTextsButNotTheHighlight)
{
    window->lblDay_Click(februaryCell(14));
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 14));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("February 14, 2024 Wednesday"));
    // Four days after the New Year the lunar day goes from 01 to 05 and the cyclic day name moves
    // four places, from 甲辰 to 戊申. The names of year and month stay.
    EXPECT_EQ(window->lblLunar->text(), lunarLines(" 农历  (龙)年", "2024年01月05日", "甲辰 丙寅 戊申"));
    EXPECT_EQ(highlightedCells(), QList<int>{februaryCell(10)});

    // The next drawing moves it: one month on and back again.
    window->lblMonthNext_MouseDown();
    window->lblMonthPrev_MouseDown();
    EXPECT_EQ(highlightedCells(), QList<int>{februaryCell(14)});
    EXPECT_TRUE(window->lblDay[februaryCell(10)]->font().bold()); // still today
}

// The expected months fit a step that changes only the month number and lets a surplus day run
// over: January 31 becomes February 31, which is March 2 in a leap year. Code that clamps to the
// month's end would show February and fail here.
TEST_F(CalendarWindow, SteppingFromJanuary31LandsInMarchAndKeepsTheSelection)
{
    // Setting DisplayDate draws nothing by itself. The captions saved next therefore still belong
    // to the selected February 10 and must survive the step unchanged.
    window->DisplayDate = QDate(2024, 1, 31);
    const QString date = window->Label1->text();
    const QString lunar = window->lblLunar->text();
    window->lblMonthNext_MouseDown();
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年03月"));
    EXPECT_EQ(window->MonthYearText, QStringLiteral("03 2024"));
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 10));
    EXPECT_EQ(window->Label1->text(), date);
    EXPECT_EQ(window->lblLunar->text(), lunar);
    // The selected February 10 has no cell in the March grid, so no cell may carry the highlight.
    EXPECT_EQ(highlightedCells(), QList<int>());

    // March 31 back stays in March; a second press shows February.
    window->DisplayDate = QDate(2024, 3, 31);
    window->lblMonthPrev_MouseDown();
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年03月"));
    window->lblMonthPrev_MouseDown();
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年02月"));
}

// At the first and the last month the arrow that would leave them is gone, and stepping stops.
TEST_F(CalendarWindow, SteppingStopsAtTheFirstAndLastMonths)
{
    // Describes one end of the range, so that the same steps run in both directions with the two
    // arrows swapped.
    struct Bound {
        QDate start;
        FormLabel* away;  // the arrow that leads out of the range
        FormLabel* back;  // the other one
        QString title;
    };
    // Each start lies one month inside its limit: February of year 1 and November of 9999. The
    // first press reaches the limit, and the later ones have to change nothing.
    const Bound bounds[] = {{QDate(1, 2, 15), window->lblMonthPrev, window->lblMonthNext, QStringLiteral("0001年01月")},
                            {QDate(9999, 11, 15), window->lblMonthNext, window->lblMonthPrev, QStringLiteral("9999年12月")}};
    for (const Bound& b : bounds) {
        window->DisplayDate = b.start;
        // Needed after writing DisplayDate, since drawing is what brings the arrows in line with
        // the new month.
        window->DrawCalendar();
        EXPECT_FALSE(b.away->isHidden());
        // The second and third press hit an arrow that is already hidden, which shows that
        // stepping itself stops and is not merely out of reach.
        for (int press = 0; press < 3; ++press)
            b.away->press();
        EXPECT_EQ(window->lblMonthYear->text(), b.title);
        EXPECT_TRUE(b.away->isHidden()) << b.title.toStdString();
        EXPECT_FALSE(b.back->isHidden());
        // January and December both have 31 days; the outermost months must be drawn in full,
        // right up to the limit.
        EXPECT_EQ(visibleDays().size(), 31);
        // One step back inside the range has to bring the vanished arrow back.
        b.back->press();
        EXPECT_FALSE(b.away->isHidden());
        EXPECT_NE(window->lblMonthYear->text(), b.title);
    }
}

// Two steps lead to April 2024, which starts on a Monday, so cell 0 lies before its first day.
// Whatever that click does, the Today button must restore month, selection and highlight together.
TEST_F(CalendarWindow, TodayGoesBackToTodaysMonthAndSelectsIt)
{
    window->lblMonthNext_MouseDown();
    window->lblMonthNext_MouseDown();
    window->lblDay_Click(0);
    window->lblToday_Click();
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年02月"));
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 10));
    EXPECT_EQ(highlightedCells(), QList<int>{februaryCell(10)});
}

// December 31, 1900 is the last day before the supported lunar years. Only the lunar label gives
// way to the range text; the Gregorian caption stays correct.
TEST_F(CalendarWindow, ADateBeforeTheRangeShowsTheRangeTextWithoutAMessage)
{
    window->Let_Text(QDate(1900, 12, 31));
    EXPECT_EQ(window->lblLunar->text(), QStringLiteral("农历转换超限.(1901-2049)"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("December 31, 1900 Monday"));
    EXPECT_EQ(messages, QStringList());
    // Let_Text has moved the displayed month as well, which the title shows once the grid is
    // drawn.
    window->DrawCalendar();
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("1900年12月"));
}

// Both the three-line caption and the one-line range text fit the label's box whole.
TEST_F(CalendarWindow, TheLunarTextIsReadableWhole)
{
    // Measures the text with the label's own alignment and wrapping inside its contents rectangle.
    // With other flags the computed lines could differ from those painted.
    auto fits = [this] {
        const FormLabel* label = window->lblLunar;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect box = label->contentsRect();
        return box.contains(label->fontMetrics().boundingRect(box, flags, label->text()));
    };
    EXPECT_TRUE(fits()) << window->lblLunar->text().toStdString();
    // The first day after the range, chosen to get the one-line text. The ASSERT that follows
    // makes sure this text is the one being measured.
    window->Let_Text(QDate(2050, 1, 1));
    ASSERT_EQ(window->lblLunar->text(), QStringLiteral("农历转换超限.(1901-2049)"));
    EXPECT_TRUE(fits());
}

TEST_F(CalendarWindow, HoverBorderFollowsTheMouseOneCellAtATime)
{
    // Cell 23 comes twice in a row: a second move inside the same cell must keep the border and
    // not toggle it off.
    for (int cell : {februaryCell(1), februaryCell(20), februaryCell(20)}) {
        window->lblDay_MouseMove(cell);
        // Checking all cells also proves that the cell just left has lost its border.
        for (int i = 0; i < window->lblDay.size(); ++i)
            EXPECT_EQ(window->lblDay[i]->isBordered(), i == cell) << i;
    }
    // Drawing the grid clears the hover border, wherever the last move left it.
    window->DrawCalendar();
    for (FormLabel* cell : window->lblDay)
        EXPECT_FALSE(cell->isBordered());
}

TEST_F(CalendarWindow, ArrowsAndTodayChangeColourUnderTheMouse)
{
    // Before any hover the arrows take their colour from the palette. After one they return to a
    // fixed white, so the later checks name that colour instead of this one.
    const QColor start = window->palette().color(QPalette::HighlightedText);
    EXPECT_EQ(window->lblMonthPrev->foreColor(), start);
    EXPECT_EQ(window->lblMonthNext->foreColor(), start);
    EXPECT_EQ(window->ShpBtnToday->fillColor(), CalendarColors::todayFill());

    window->lblMonthPrev_MouseMove();
    EXPECT_EQ(window->lblMonthPrev->foreColor(), QColor(255, 0, 0));
    // Moving onto the month title is enough to reset an arrow; the pointer need not reach the
    // window's background.
    window->lblMonthYear_MouseMove();
    EXPECT_EQ(window->lblMonthPrev->foreColor(), QColor(255, 255, 255));
    window->lblMonthNext_MouseMove();
    // Today is entered straight from the arrow, with no reset between. The arrow stays red until
    // Form_MouseMove() resets both.
    window->lblToday_MouseMove();
    EXPECT_EQ(window->lblMonthNext->foreColor(), QColor(255, 0, 0));
    EXPECT_EQ(window->ShpBtnToday->fillColor(), QColor(255, 128, 0));

    window->Form_MouseMove();
    EXPECT_EQ(window->lblMonthNext->foreColor(), QColor(255, 255, 255));
    EXPECT_EQ(window->ShpBtnToday->fillColor(), QColor(0, 128, 128));
}

// A move over a control reaches the window too; only moves over the window itself reset.
TEST_F(CalendarWindow, MovesOverControlsAreNotTakenForTheBackground)
{
    // If the window took the passed-on move for one of its own, it would put the fill back at once
    // and the orange would never be seen.
    moveMouseOver(window->lblToday);
    EXPECT_EQ(window->ShpBtnToday->fillColor(), QColor(255, 128, 0));
    moveMouseOver(window->lblMonthPrev);
    EXPECT_EQ(window->lblMonthPrev->foreColor(), QColor(255, 0, 0));
    moveMouseOver(window.get());
    EXPECT_EQ(window->ShpBtnToday->fillColor(), QColor(0, 128, 128));
    EXPECT_EQ(window->lblMonthPrev->foreColor(), QColor(255, 255, 255));
}

TEST_F(CalendarWindow, ActivationDrawsTheFrameAndMovesBesideTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.move(300, 200);
    // The new window is fully constructed before the assignment destroys the one from SetUp(), so
    // for a moment two calendars exist.
    window = std::make_unique<frmCalendar>(doubles.clock, &mainWindow);
    EXPECT_FALSE(window->frameLinesDrawn());
    // The test calls the activation handler itself, since the window is never shown here. The
    // frame lines and the position are both checked after this call.
    window->Form_Activate();
    EXPECT_TRUE(window->frameLinesDrawn());
    EXPECT_EQ(window->pos(), QPoint(300 + 175, 200 + 146));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->size(), QSize(149, 213));
}

TEST_F(CalendarWindow, BesideAMainWindowAtTheScreensFootItStaysOnScreen)
{
    QWidget mainWindow;
    const QRect room = mainWindow.screen()->availableGeometry();
    // At the usual offset of 146 the calendar would begin 54 pixels above the screen's last row.
    // Being 213 high, it would reach 158 pixels below it.
    mainWindow.move(room.left() + 300, room.bottom() - 200);
    window = std::make_unique<frmCalendar>(doubles.clock, &mainWindow);
    window->Form_Activate();
    EXPECT_TRUE(room.contains(window->frameGeometry())) << window->y() << "+" << window->height();
    // Only the vertical position gives way; the horizontal offset from the main window remains
    // 175.
    EXPECT_EQ(window->x(), mainWindow.x() + 175);
}

// What a screen reader meets: the window's name, each day by its full date with its states,
// no blank cell as a button, the lunar text read once and cleanly.
TEST_F(CalendarWindow, ScreenReadersHearTheWindowAndEachDayByName)
{
    // The returned interfaces belong to Qt's accessibility cache and must not be deleted. They can
    // be kept and asked again after the window has changed.
    const auto iface = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
    EXPECT_EQ(iface(window.get())->text(QAccessible::Name), QStringLiteral("日历"));
    QAccessibleInterface* today = iface(window->lblDay[februaryCell(10)]);
    EXPECT_EQ(today->role(), QAccessible::Button);
    EXPECT_EQ(today->text(QAccessible::Name), QStringLiteral("2024年2月10日 星期六 今天"));
    // The checked state stands for the selected day, whereas the word 今天 in the name stands for
    // today. Here both fall on the same cell.
    EXPECT_TRUE(today->state().checked);
    QAccessibleInterface* other = iface(window->lblDay[februaryCell(14)]);
    EXPECT_EQ(other->text(QAccessible::Name), QStringLiteral("2024年2月14日 星期三"));
    EXPECT_FALSE(other->state().checked);
    // Two cells before day 1, the first after day 29 and cell 41, the last of a sixth week.
    // Besides losing the button role, a blank must not take the focus.
    for (int blank : {0, 3, februaryCell(30), 41}) {
        EXPECT_NE(iface(window->lblDay[blank])->role(), QAccessible::Button) << blank;
        EXPECT_FALSE(iface(window->lblDay[blank])->state().focusable) << blank;
        EXPECT_EQ(window->lblDay[blank]->focusPolicy(), Qt::NoFocus) << blank;
    }
    // Picking another day moves the selected state with it.
    window->lblDay_Click(februaryCell(14));
    // The same interface objects answer differently with no drawing in between, so the spoken
    // state follows SelectedDate at once, unlike the highlight.
    EXPECT_TRUE(other->state().checked);
    EXPECT_FALSE(today->state().checked);

    // The label's leading blank, double blanks and line breaks are reduced to single spaces for
    // the spoken name.
    const QString lunar = iface(window->lblLunar)->text(QAccessible::Name);
    EXPECT_EQ(lunar, QStringLiteral("农历 (龙)年 2024年01月05日 甲辰 丙寅 戊申"));
    EXPECT_EQ(lunar.count(QStringLiteral("农历")), 1);
}

// Driven by keys alone: one Tab stop for the grid, arrows between days (across months),
// Page Up and Down by months, Enter picks, Escape closes.
class CalendarByKeys : public CalendarWindow {
protected:
    // The base creates the window and must run first. Without an active window QApplication has no
    // focus widget and the keys would have no target, so a failed wait ends the test before its
    // body.
    void SetUp() override
    {
        CalendarWindow::SetUp();
        window->Form_Activate(); // topmost before it is shown, so its activation does not make it anew
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // Looks up the focus widget anew for each key, because the previous key may have moved it. The
    // ASSERT leaves only this helper, not the calling test.
    void press(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, key);
    }
    // The day whose cell has the focus, as a screen reader names it.
    QString focusedDay() const
    {
        // The cast gives null for any other kind of widget, and indexOf() gives -1 for that and
        // for labels outside the grid. An empty string thus means that the focus is not on a day.
        const int cell = window->lblDay.indexOf(qobject_cast<FormLabel*>(QApplication::focusWidget()));
        return cell < 0 ? QString() : QAccessible::queryAccessibleInterface(window->lblDay[cell])->text(QAccessible::Name);
    }
};

TEST_F(CalendarByKeys, TabReachesTheGridOnceAndArrowsMoveBetweenDays)
{
    QList<QWidget*> stops;
    // Twelve presses go round the five expected stops more than twice, and repeats are not
    // counted. If every day were a stop, several would be collected.
    for (int k = 0; k < 12; ++k) {
        press(Qt::Key_Tab);
        if (!stops.contains(QApplication::focusWidget()))
            stops << QApplication::focusWidget();
    }
    const auto days = std::count_if(stops.begin(), stops.end(), [&](QWidget* w) { return window->lblDay.contains(w); });
    EXPECT_EQ(days, 1);
    EXPECT_EQ(stops.size(), 5) << "the arrows, the grid, 今天 and 关闭";

    // The focus may now be on any stop, so this tabs on until a day has it. The bound keeps a
    // broken Tab order from looping for ever.
    for (int k = 0; k < 12 && focusedDay().isEmpty(); ++k)
        press(Qt::Key_Tab);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年2月10日 星期六 今天"));
    press(Qt::Key_Right);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年2月11日 星期日"));
    // Down adds a week, from 11 to 18. The two Ups and the Left after it give 11, 4 and 3, and one
    // more Up leads to January 27.
    press(Qt::Key_Down);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年2月18日 星期日"));
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年2月3日 星期六"));
    press(Qt::Key_Up); // into January
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年1月27日 星期六"));
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年01月"));
    // Page Down keeps the day number: January 27, February 27, March 27. The focus has to follow
    // to the day's new cell each time the grid changes.
    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年3月27日 星期三"));
    EXPECT_EQ(window->lblMonthYear->text(), QStringLiteral("2024年03月"));
    press(Qt::Key_PageUp);
    EXPECT_EQ(focusedDay(), QStringLiteral("2024年2月27日 星期二"));
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 10)) << "moving is not picking";

    // Only now does the selection change. The focused cell must report itself checked as well, so
    // focus and selection meet on February 27.
    press(Qt::Key_Return);
    EXPECT_EQ(window->SelectedDate, QDate(2024, 2, 27));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("February 27, 2024 Tuesday"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->state().checked);

    press(Qt::Key_Escape);
    EXPECT_TRUE(window->isClosed());
}

// Not registered, or registered but its file gone: the window opens all the same.
class CalendarWithoutControl : public CalendarWindow,
                               public ::testing::WithParamInterface<CalendarRegistry::Control> {
protected:
    // GetParam() is static, so it can be used here although the parameter base is constructed
    // after CalendarWindow. The registry is thus in the wanted state before the window is made.
    CalendarWithoutControl() : CalendarWindow(GetParam()) {}
};

// A failed control costs only the lunar text: the label shows a notice, its tooltip carries the
// error, and picking days goes on working.
TEST_P(CalendarWithoutControl, OpensAndSaysSoInTheLunarLabel)
{
    EXPECT_FALSE(window->Lunavex1);
    EXPECT_FALSE(window->controlError().isEmpty());
    EXPECT_EQ(window->lblLunar->toolTip(), window->controlError());
    EXPECT_EQ(window->lblLunar->text(), QStringLiteral("农历控件不可用\r\n(未注册或文件缺失)"));
    // The click must refresh the Gregorian caption without overwriting the notice in the lunar
    // label.
    window->lblDay_Click(februaryCell(14));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("February 14, 2024 Wednesday"));
    EXPECT_EQ(window->lblLunar->text(), LunarCaption::controlMissingText());
}

INSTANTIATE_TEST_SUITE_P(Registries, CalendarWithoutControl,
                         ::testing::Values(CalendarRegistry::Control::Unregistered,
                                           CalendarRegistry::Control::FileGone));

// Opening from the main window: created once, placed at its date label, afresh after closing.
class CalendarFromMainWindow : public MainWindowRig {
protected:
    CalendarRegistry registry;
};

TEST_F(CalendarFromMainWindow, OpensUnderTheDateLabelAndIsCreatedAfreshAfterClosing)
{
    form->lblGroup_Click(CommandLabel::Calendar);
    frmCalendar* first = forms.calendar();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->pos(), QPoint(188, 146));
    // While the window is open, asking again returns the same object instead of a second calendar.
    EXPECT_EQ(forms.calendar(), first);

    // Closing does not destroy the object at once, as isClosed() is still asked of it. The next
    // request then has to produce another window.
    first->Command1_Click();
    EXPECT_TRUE(first->isClosed());
    frmCalendar* second = forms.calendar();
    EXPECT_NE(second, first);
    // Asking for the calendar creates it but does not show it; closeAll() must close it even so.
    EXPECT_FALSE(second->isVisible());
    forms.closeAll();
    EXPECT_TRUE(second->isClosed());
}

} // namespace
