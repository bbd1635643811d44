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
constexpr int kLowerLineTop = 2160;

} // namespace

frmCalendar::frmCalendar(Clock& clock, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint), m_clock(clock), m_mainWindow(mainWindow)
{
    createControls();
    WindowHelpers::closeOnEscape(this);
    createControl();
    Form_Load();
}

frmCalendar::~frmCalendar() = default;

QDate frmCalendar::today() const { return m_clock.now().date(); }

// Lunavex1 comes from the class registry; without it the window still works, without lunar text.
void frmCalendar::createControl()
{
    Lunavex1 = component::createObject<component::IDispatch>(lunavex::kControlClsid, &m_controlError);
    if (!Lunavex1 && m_controlError.isEmpty())
        m_controlError = QStringLiteral("the calendar control could not be created");
    lblLunar->setToolTip(m_controlError);
}

void frmCalendar::Form_Load()
{
    DisplayDate = SelectedDate = today();
    Let_Text(SelectedDate);
    DrawCalendar();
    ConvertLunar();
}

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
        label->setBordered(false);
        label->setText(cell.visible ? QString::number(cell.day) : QString());
        label->setVisible(cell.visible);
    }
    // At the first or the last month the arrow that would leave them goes.
    lblMonthPrev->setVisible(MonthGrid::stepMonth(DisplayDate, -1).isValid());
    lblMonthNext->setVisible(MonthGrid::stepMonth(DisplayDate, 1).isValid());
}

void frmCalendar::Let_Text(QDate date)
{
    SelectedDate = date;
    DisplayDate = date;
    setFittedText(Label1, MonthGrid::longDateWithWeekDay(date, QLocale()));
    ConvertLunar();
    Label1->announce();
    lblLunar->announce();
}

void frmCalendar::ConvertLunar()
{
    if (!Lunavex1) {
        lblLunar->setText(LunarCaption::controlMissingText());
        return;
    }
    lblLunar->setText(LunarCaption::convert(Lunavex1.get(), SelectedDate));
}

void frmCalendar::stepMonth(int months)
{
    const QDate stepped = MonthGrid::stepMonth(DisplayDate, months);
    if (!stepped.isValid())
        return;
    DisplayDate = stepped;
    DrawCalendar();
    lblMonthYear->announce();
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
    Let_Text(MonthGrid::dateInMonth(MonthYearText, lblDay[index]->text().toInt()));
}

void frmCalendar::lblDay_MouseMove(int index)
{
    if (lblDay[index]->isBordered())
        return;
    for (FormLabel* cell : std::as_const(lblDay))
        cell->setBordered(false);
    lblDay[index]->setBordered(true);
}

void frmCalendar::Command1_Click() { close(); }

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
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QWidget::changeEvent(event);
}

void frmCalendar::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    event->accept();
}
