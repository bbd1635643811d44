/*
 * Runs the month calendar window: a grid of days, the selected day written out and its lunar date.
 * SelectedDate, DisplayDate and MonthYearText, the month last drawn, are the shared state.
 * Let_Text changes the dates and the texts below the grid; DrawCalendar paints the cells and
 * renews MonthYearText, with which clicks and keys turn a cell back into a date. Both call
 * updateDayAccess, which keeps the cells' focus and accessible states in step with the dates.
 */
#include "frmCalendar.h"
#include "CalendarColors.h"
#include "FittedText.h"
#include "LunarCaption.h"
#include "MonthGrid.h"
#include "RoundedShape.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <Hosting.h>
#include <LunavexIds.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Where the window opens beside the main window: at its calendar command, under its date label.
constexpr int kLeftFromMainWindow = 2625;
constexpr int kTopFromMainWindow = 1950 + 240;

// The band along the top edge and the two frame lines, in twips.
constexpr int kFrameLineLength = 2275;
constexpr int kBandWidthPixels = 40;
constexpr int kUpperLineTop = 560;
// Between the bottom of the last cell row (645 + 5 * 240 + 255 = 2100) and the date label at 2205.
constexpr int kLowerLineTop = 2160;

} // namespace

// The order matters: createControl writes to lblLunar and Form_Load fills the labels, so the
// controls have to exist first. The window has no parent and keeps a reference to the clock, which
// must outlive it.
frmCalendar::frmCalendar(Clock& clock, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint), m_clock(clock), m_mainWindow(mainWindow)
{
    createControls();
    WindowHelpers::closeOnEscape(this);
    createControl();
    Form_Load();
}

frmCalendar::~frmCalendar() = default;

// Read from the clock at each call, so a redraw after midnight marks the new day.
QDate frmCalendar::today() const { return m_clock.now().date(); }

// Lunavex1 comes from the class registry; without it the window still works, without lunar text.
void frmCalendar::createControl()
{
    Lunavex1 = component::createObject<component::IDispatch>(lunavex::kControlClsid, &m_controlError);
    // The caller learns of a failure through controlError(), so a missing control must not leave
    // that text empty.
    if (!Lunavex1 && m_controlError.isEmpty())
        m_controlError = QStringLiteral("the calendar control could not be created");
    lblLunar->setToolTip(m_controlError);
}

// At the first Let_Text no month has been drawn, so updateDayAccess returns early; DrawCalendar
// then sets MonthYearText and gives the cells their names and focus.
void frmCalendar::Form_Load()
{
    DisplayDate = SelectedDate = today();
    Let_Text(SelectedDate);
    DrawCalendar();
    ConvertLunar();
    // The keyboard starts on today's cell.
    lblDay[MonthGrid::firstCellOf(SelectedDate) + SelectedDate.day() - 1]->setFocus(Qt::OtherFocusReason);
}

// Rewrites all 42 cells from DisplayDate, SelectedDate and today. MonthYearText must be renewed
// before updateDayAccess, which reads the shown month from it.
void frmCalendar::DrawCalendar()
{
    lblMonthYear->setText(MonthGrid::monthTitle(DisplayDate));
    MonthYearText = MonthGrid::monthYearText(DisplayDate);
    const MonthGrid::Cells cells = MonthGrid::cellsOf(DisplayDate, today(), SelectedDate);
    const QPalette& p = palette();
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        FormLabel* label = lblDay[i];
        const MonthGrid::Cell& cell = cells[i];
        label->setBackColor(cell.selected ? p.color(QPalette::Highlight) : CalendarColors::windowBack(p));
        label->setForeColor(cell.selected ? p.color(QPalette::HighlightedText) : CalendarColors::windowText(p));
        QFont font = label->font();
        font.setBold(cell.today);
        label->setFont(font);
        // Takes away the border that lblDay_MouseMove left on the cell last under the mouse.
        label->setBordered(false);
        label->setText(cell.visible ? QString::number(cell.day) : QString());
        label->setClickable(cell.visible);
        label->setVisible(cell.visible);
    }
    updateDayAccess();
    // At the first or the last month the arrow that would leave them goes.
    lblMonthPrev->setVisible(MonthGrid::stepMonth(DisplayDate, -1).isValid());
    lblMonthNext->setVisible(MonthGrid::stepMonth(DisplayDate, 1).isValid());
}

// Selects `date` and renews the texts, but leaves the drawn grid and MonthYearText as they are. A
// caller that wants another month on show calls DrawCalendar afterwards, as lblToday_Click does.
// An invalid date keeps the cursor day.
void frmCalendar::Let_Text(QDate date)
{
    SelectedDate = date;
    DisplayDate = date;
    if (date.isValid())
        m_cursorDay = date.day(); // in the month shown now, or in the one the next drawing shows
    updateDayAccess();
    FittedText::setOneLine(Label1, MonthGrid::longDateWithWeekDay(date, QLocale()));
    ConvertLunar();
    Label1->announce();
    lblLunar->announce();
}

void frmCalendar::ConvertLunar()
{
    lblLunar->setText(Lunavex1 ? LunarCaption::convert(Lunavex1.get(), SelectedDate) : LunarCaption::controlMissingText());
    // Read as one line, once: the caption's own "农历", without its line breaks.
    lblLunar->setAccessibleName(lblLunar->text().simplified());
}

// Turns the page without touching SelectedDate, so the highlight is back when its month is drawn
// again. The day is carried over: from January 31, 2024 one step forward gives March 2, and the
// grid shows March.
void frmCalendar::stepMonth(int months)
{
    const QDate stepped = MonthGrid::stepMonth(DisplayDate, months);
    if (!stepped.isValid())
        return;
    DisplayDate = stepped;
    DrawCalendar();
    lblMonthYear->announce();
}

// The first day of the month the grid shows (which Let_Text does not change).
QDate frmCalendar::shownMonth() const { return MonthGrid::dateInMonth(MonthYearText, 1); }

// Gives each cell its spoken name, its selected state and its place in the Tab order, from the
// month last drawn. Before the first drawing there is no such month and nothing is changed.
void frmCalendar::updateDayAccess()
{
    const QDate month = shownMonth();
    if (!month.isValid())
        return;
    // A cursor on day 31 moves to 30 in a 30-day month; without the bound no cell would match it
    // and Tab would skip the grid.
    m_cursorDay = qBound(1, m_cursorDay, month.daysInMonth());
    const int first = MonthGrid::firstCellOf(month);
    for (int i = 0; i < lblDay.size(); ++i) {
        FormLabel* cell = lblDay[i];
        const int day = i - first + 1;
        const bool inMonth = day >= 1 && day <= month.daysInMonth();
        const QDate date = inMonth ? QDate(month.year(), month.month(), day) : QDate();
        cell->setAccessibleName(!inMonth        ? QString()
                                : date == today() ? MonthGrid::spokenDate(date) + QStringLiteral(" 今天")
                                                  : MonthGrid::spokenDate(date));
        // Follows SelectedDate at once, also after a click that leaves the colours alone. Blank
        // cells get no state rather than "not selected".
        cell->setToggleState(inMonth ? std::optional<bool>(date == SelectedDate) : std::nullopt);
        cell->setFocusPolicy(inMonth && day == m_cursorDay ? Qt::TabFocus : Qt::NoFocus);
    }
}

// Moves the grid's cursor to `target`, showing its month when it lies in another.
void frmCalendar::moveGridCursor(QDate target)
{
    // Stops the arrow keys at the ends of the range: the day before January 1 of year 1 is refused
    // and the cursor stays.
    if (!target.isValid() || target.year() < MonthGrid::kFirstYear || target.year() > MonthGrid::kLastYear)
        return;
    const QDate month = shownMonth();
    // Set before any redraw, because updateDayAccess gives the Tab stop to the cell of this day.
    m_cursorDay = target.day();
    if (target.year() != month.year() || target.month() != month.month()) {
        DisplayDate = target;
        DrawCalendar();
        lblMonthYear->announce();
    } else {
        updateDayAccess();
    }
    // Comes after the redraw, when the target's cell is visible and can take the focus.
    // SelectedDate has not changed.
    lblDay[MonthGrid::firstCellOf(target) + target.day() - 1]->setFocus(Qt::TabFocusReason);
}

void frmCalendar::keyPressEvent(QKeyEvent* event)
{
    // With the focus on something other than a day cell the index is -1 and `at` stays null; the
    // keys then do not move the cursor.
    const int cell = lblDay.indexOf(qobject_cast<FormLabel*>(focusWidget()));
    const QDate at = cell >= 0 ? MonthGrid::dateInMonth(MonthYearText, lblDay[cell]->text().toInt()) : QDate();
    const int months = event->key() == Qt::Key_PageUp ? -1 : event->key() == Qt::Key_PageDown ? 1 : 0;
    // Outside the grid the page keys turn the month as the arrows beside the title do.
    if (months != 0 && !at.isValid()) {
        stepMonth(months);
        return;
    }
    if (!at.isValid()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: moveGridCursor(at.addDays(-1)); break;
    case Qt::Key_Right: moveGridCursor(at.addDays(1)); break;
    case Qt::Key_Up: moveGridCursor(at.addDays(-MonthGrid::kColumns)); break;
    case Qt::Key_Down: moveGridCursor(at.addDays(MonthGrid::kColumns)); break;
    case Qt::Key_Home: moveGridCursor(QDate(at.year(), at.month(), 1)); break;
    case Qt::Key_End: moveGridCursor(QDate(at.year(), at.month(), at.daysInMonth())); break;
    // addMonths stops at the month's last day, unlike stepMonth: from January 31, 2024 PageDown
    // goes to February 29, not into March.
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: moveGridCursor(at.addMonths(months)); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void frmCalendar::lblMonthPrev_MouseDown() { stepMonth(-1); }
void frmCalendar::lblMonthNext_MouseDown() { stepMonth(1); }

void frmCalendar::setArrowColors(const QColor& prev, const QColor& next)
{
    lblMonthPrev->setForeColor(prev);
    lblMonthNext->setForeColor(next);
}

void frmCalendar::lblMonthPrev_MouseMove() { lblMonthPrev->setForeColor(CalendarColors::arrowHover()); }
void frmCalendar::lblMonthNext_MouseMove() { lblMonthNext->setForeColor(CalendarColors::arrowHover()); }
// The title lies between the two arrows, so a mouse leaving either of them sideways over it clears
// the hover colour.
void frmCalendar::lblMonthYear_MouseMove() { setArrowColors(CalendarColors::arrowIdle(), CalendarColors::arrowIdle()); }

void frmCalendar::Form_MouseMove()
{
    ShpBtnToday->setFillColor(CalendarColors::todayFill());
    setArrowColors(CalendarColors::arrowIdle(), CalendarColors::arrowIdle());
}

void frmCalendar::lblToday_Click()
{
    Let_Text(today());
    DrawCalendar();
}

void frmCalendar::lblToday_MouseMove() { ShpBtnToday->setFillColor(CalendarColors::todayHoverFill()); }

// Selects the clicked day without redrawing: the highlight stays where the last drawing put it.
void frmCalendar::lblDay_Click(int index)
{
    // The cell's number is read with the month last drawn, the one the user sees.
    Let_Text(MonthGrid::dateInMonth(MonthYearText, lblDay[index]->text().toInt()));
}

void frmCalendar::lblDay_MouseMove(int index)
{
    // Moves within the same cell end here, which spares clearing all the cells each time. At most
    // one cell has the border.
    if (lblDay[index]->isBordered())
        return;
    for (FormLabel* cell : std::as_const(lblDay))
        cell->setBordered(false);
    lblDay[index]->setBordered(true);
}

void frmCalendar::Command1_Click() { close(); }

// Runs at each activation, so the window returns to its place beside the main window. keepOnScreen
// has to follow the move it corrects. Once the main window is destroyed m_mainWindow is null and
// the position stays.
void frmCalendar::Form_Activate()
{
    m_frameLinesDrawn = true;
    update();
    if (m_mainWindow) {
        move(m_mainWindow->x() + twips(kLeftFromMainWindow), m_mainWindow->y() + twips(kTopFromMainWindow));
        WindowHelpers::keepOnScreen(this, m_mainWindow);
    }
    WindowHelpers::MakeTopmost(this);
}

void frmCalendar::paintEvent(QPaintEvent*)
{
    if (!m_frameLinesDrawn)
        return;
    QPainter p(this);
    // 2275 twips is more than the client width of 2235, so the band and both lines reach the right
    // edge and are cut off there.
    const int length = twips(kFrameLineLength);
    // A 40-pixel line along y = 0: the half inside the window is the band.
    p.fillRect(QRect(0, 0, length, kBandWidthPixels / 2), palette().color(QPalette::Highlight));
    p.setPen(palette().color(QPalette::Button));
    p.drawLine(0, twips(kUpperLineTop), length, twips(kUpperLineTop));
    p.drawLine(0, twips(kLowerLineTop), length, twips(kLowerLineTop));
}

// Only moves over the window itself count: not those a control passed up.
void frmCalendar::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        Form_MouseMove();
    event->accept();
}

void frmCalendar::changeEvent(QEvent* event)
{
    // The event also comes when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void frmCalendar::closeEvent(QCloseEvent* event)
{
    // Nothing in the class sets this back, so isClosed() stays true from the first close on.
    m_closed = true;
    event->accept();
}
