// The calendar window's controls, placed in twips as the form lays them out.
#include "AccessibleTexts.h"
#include "CalendarColors.h"
#include "FontMap.h"
#include "MonthGrid.h"
#include "RoundedShape.h"
#include "Twips.h"
#include "frmCalendar.h"

namespace {

constexpr int kClientWidth = 2235;
constexpr int kClientHeight = 3195;
constexpr int kCellPitchX = 300;
// Less than the cell side of 255, so neighbouring rows overlap by 15 twips; across, the pitch of
// 300 leaves a gap of 45.
constexpr int kCellPitchY = 240;
constexpr int kCellSide = 255;
constexpr int kGridLeft = 45;

// Sunday first, as firstCellOf counts the columns. Another order here would put the wrong week day
// above the dates, and in the headers' accessible names too.
const QString kWeekDayHeaders[MonthGrid::kColumns] = {QStringLiteral("日"), QStringLiteral("一"), QStringLiteral("二"),
                                                      QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                                      QStringLiteral("六")};

QFont textFont() { return FontMap::chinese(9); }

// What screen readers call each control; the day cells are named by their dates (updateDayAccess).
void describeControls(frmCalendar& f)
{
    setAccessibleTexts({
        {f.lblMonthPrev, QStringLiteral("上个月"), QStringLiteral("显示上一个月")},
        {f.lblMonthYear, QStringLiteral("月份"), QStringLiteral("显示的年和月")},
        {f.lblMonthNext, QStringLiteral("下个月"), QStringLiteral("显示下一个月")},
        {f.Label1, QStringLiteral("所选日期"), QStringLiteral("所选日子的日期和星期")},
        {f.lblLunar, QStringLiteral("农历"), QStringLiteral("所选日子的农历日期、干支和生肖")},
        {f.ShpBtnToday, QStringLiteral("今天按钮底板"), QStringLiteral("今天按钮的圆角底板")},
        {f.lblToday, QStringLiteral("今天"), QStringLiteral("回到今天")},
        {f.Command1, QStringLiteral("关闭"), QStringLiteral("关闭日历")},
    });
    // The plate is mere decoration: lblToday, which lies on it, is what carries the name and the
    // click.
    hideFromScreenReaders({f.ShpBtnToday});
    for (int k = 0; k < f.lblDOW.size(); ++k)
        f.lblDOW[k]->setAccessibleName(QStringLiteral("星期") + kWeekDayHeaders[k]);
    for (FormLabel* day : std::as_const(f.lblDay))
        day->setAccessibleDescription(QStringLiteral("选择这一天"));
    // The lunar label is named by its own text (ConvertLunar), which begins with "农历".
    for (FormLabel* live : {f.lblMonthYear, f.Label1})
        live->setLive(true);
}

} // namespace

// Takes its geometry in twips and converts it to pixels. The label is a child of the window, which
// deletes it; a label added later lies above earlier ones where they overlap.
FormLabel* frmCalendar::addLabel(const QRect& twipsGeometry, const QString& text, const QFont& font, const QColor& fore)
{
    auto* label = new FormLabel(this);
    label->setGeometry(twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height()));
    label->setFont(font);
    label->setText(text);
    label->setAlignment(Qt::AlignCenter);
    label->setForeColor(fore);
    return label;
}

// Builds the whole window once, from the constructor. connectControls and describeControls use the
// control pointers, so they come after the three create steps.
void frmCalendar::createControls()
{
    setWindowTitle(QStringLiteral("日历")); // no caption shows it; the window list and screen readers do
    setFixedSize(twips(kClientWidth), twips(kClientHeight));
    QPalette p = palette();
    // The window is filled with the text-area colour instead of the dialog colour.
    // setAutoFillBackground makes Qt paint it before paintEvent adds the band and the lines.
    p.setColor(QPalette::Window, CalendarColors::windowBack(palette()));
    setPalette(p);
    setAutoFillBackground(true);
    // Without tracking, Qt sends moves only while a button is held, and Form_MouseMove could not
    // reset the hover colours.
    setMouseTracking(true);
    createTitle();
    createGrid();
    createDetails();
    connectControls();
    describeControls(*this);
}

void frmCalendar::createTitle()
{
    // The title row stands on the band that paintEvent fills with the highlight colour, so it
    // takes the matching text colour.
    const QColor titleText = palette().color(QPalette::HighlightedText);
    // The digit is a character code: in the Marlett symbol font set below it draws as an arrow.
    // The same goes for lblMonthNext.
    lblMonthPrev = addLabel({0, 45, 285, 195}, QStringLiteral("3"), textFont(), titleText);
    lblMonthPrev->setSymbolFont(QStringLiteral("Marlett"));
    // A placeholder, replaced by the first DrawCalendar before the constructor ends.
    lblMonthYear = addLabel({330, 45, 1455, 195}, QStringLiteral("0000 月"), textFont(), titleText);
    lblMonthNext = addLabel({1845, 30, 300, 255}, QStringLiteral("8"), textFont(), titleText);
    lblMonthNext->setSymbolFont(QStringLiteral("Marlett"));
}

// Appends the cells row by row, so that an index in lblDay means the same day as that index in
// MonthGrid::Cells. DrawCalendar and updateDayAccess rely on this.
void frmCalendar::createGrid()
{
    const QColor text = CalendarColors::windowText(palette());
    for (int k = 0; k < MonthGrid::kColumns; ++k) {
        const QColor fore = k == 0 ? CalendarColors::sunday() : k == 6 ? CalendarColors::saturday() : text;
        lblDOW.append(addLabel({kGridLeft + kCellPitchX * k, 345, kCellSide, kCellSide}, kWeekDayHeaders[k], textFont(), fore));
    }
    // Cell 13, for example, gets column 6 and row 1: left 45 + 300 * 6 = 1845, top 645 + 240 =
    // 885. Text, visibility and clicks follow in DrawCalendar.
    for (int i = 0; i < MonthGrid::kCellCount; ++i) {
        const int column = i % MonthGrid::kColumns;
        const int row = i / MonthGrid::kColumns;
        lblDay.append(addLabel({kGridLeft + kCellPitchX * column, 645 + kCellPitchY * row, kCellSide, kCellSide}, QString(),
                               FontMap::font(QStringLiteral("宋体"), 9), text));
    }
}

void frmCalendar::createDetails()
{
    Label1 = addLabel({75, 2205, 2100, 240}, QString(), textFont(), CalendarColors::dateText());
    Label1->setBackColor(CalendarColors::menuText());
    Label1->setBordered(true);

    lblLunar = addLabel({60, 2475, 1470, 675}, QString(), textFont(), CalendarColors::lunarText());
    QFont lunarFont = textFont();
    // Replaces the 9-point size from textFont, so the text height in the fixed box no longer
    // depends on the screen's resolution.
    lunarFont.setPixelSize(11); // three lines of up to eight characters in the label's box
    lblLunar->setFont(lunarFont);
    lblLunar->setBordered(true);
    lblLunar->setWordWrap(true); // the one-line range text is wider than the box

    // Created before lblToday, so the label lies above the plate and receives the mouse. The hover
    // colour goes to the plate, through lblToday_MouseMove.
    ShpBtnToday = new RoundedShape(CalendarColors::todayFill(), CalendarColors::todayBorder(), this);
    ShpBtnToday->setGeometry(twipsRect(1635, 2475, 570, 255));
    lblToday = addLabel({1710, 2520, 435, 225}, QStringLiteral("今天"), textFont(), CalendarColors::todayBorder());

    Command1 = new QPushButton(QStringLiteral("关闭"), this);
    Command1->setFont(textFont());
    Command1->setGeometry(twipsRect(1620, 2805, 555, 300));
}

// The month arrows act on the press, the day cells and the today label on the click.
void frmCalendar::connectControls()
{
    connect(lblMonthPrev, &FormLabel::mousePressed, this, &frmCalendar::lblMonthPrev_MouseDown);
    connect(lblMonthNext, &FormLabel::mousePressed, this, &frmCalendar::lblMonthNext_MouseDown);
    connect(lblMonthPrev, &FormLabel::mouseMoved, this, &frmCalendar::lblMonthPrev_MouseMove);
    connect(lblMonthNext, &FormLabel::mouseMoved, this, &frmCalendar::lblMonthNext_MouseMove);
    connect(lblMonthYear, &FormLabel::mouseMoved, this, &frmCalendar::lblMonthYear_MouseMove);
    connect(lblToday, &FormLabel::clicked, this, &frmCalendar::lblToday_Click);
    connect(lblToday, &FormLabel::mouseMoved, this, &frmCalendar::lblToday_MouseMove);
    for (int i = 0; i < lblDay.size(); ++i) {
        // The index is captured by value: each cell keeps its own i after the loop has ended.
        connect(lblDay[i], &FormLabel::clicked, this, [this, i] { lblDay_Click(i); });
        connect(lblDay[i], &FormLabel::mouseMoved, this, [this, i] { lblDay_MouseMove(i); });
    }
    connect(Command1, &QPushButton::clicked, this, &frmCalendar::Command1_Click);
    // These three stay clickable throughout; the day cells are switched by DrawCalendar, as blank
    // ones must not react.
    for (FormLabel* button : {lblMonthPrev, lblMonthNext, lblToday})
        button->setClickable(true);
}
