// The converter's controls, placed in twips as the form lays them out.
#include "AccessibleTexts.h"
#include "FontMap.h"
#include "Twips.h"
#include "frmConvert.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace {

constexpr int kClientWidth = 8115;
constexpr int kClientHeight = 5400;

constexpr int kCategoryTop = 1140;
// The steps between lefts vary from 720 to 750 twips, never less than a button's width, so
// neighbours touch or leave a small gap but do not overlap. A changed width needs these lefts
// checked again.
constexpr int kCategoryLefts[UnitCatalogue::kCategoryCount] = {510, 1245, 1965, 2700, 3420, 4155, 4905, 5625, 6360};
constexpr int kCategoryWidth = 720;
constexpr int kLastCategoryWidth = 1245;
constexpr int kCategoryHeight = 300;

// The 24 rows of Frame1: two columns of twelve.
constexpr int kRowsPerColumn = 12;
// Row and column positions count from the corner of Frame1, not of the client area. The twelfth
// row starts at 195 + 11 × 300 = 3495 and ends at 3765, inside the frame's height of 3855.
constexpr int kFirstRowTop = 195;
constexpr int kRowPitch = 300;
constexpr int kRowHeight = 270;
struct Column {
    int labelLeft, labelWidth, boxLeft;
};
// The first column's boxes end at 1440 + 2250 = 3690, before the second column's labels at 3900;
// the second's end at 7830, inside the frame's width of 7950.
constexpr Column kColumns[2] = {{120, 1305, 1440}, {3900, 1650, 5580}};
constexpr int kBoxWidth = 2250;

// Serves both as the first text of Text2 and as its accessible description, so the description
// keeps the hint after Label1_MouseMove has replaced the text.
const QString kHint = QStringLiteral("提示：将需要转换的数值输入到下面对应的文字框中即可。");

// Hands back the widget in its own type, so a control can be created, placed and stored in one
// expression. The position is relative to the widget's parent.
template <typename W>
W* placed(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

// What screen readers call each control; a unit box is named by its unit label (its buddy).
void describeControls(frmConvert& f)
{
    setAccessibleTexts({
        {f.menuBar(), QStringLiteral("菜单栏"), QStringLiteral("关闭本窗")},
        {f.Command2, QStringLiteral("类别面板"), QStringLiteral("换算类别和数据格式")},
        {f.Frame2, QStringLiteral("格式化数据"), QStringLiteral("换算结果的数字格式")},
        {f.Option3, QStringLiteral("自然数表达"), QStringLiteral("结果按普通数字显示")},
        {f.Option2, QStringLiteral("科学数表达"), QStringLiteral("结果按科学计数法显示")},
        {f.Label2, QStringLiteral("小数点后位数"), QStringLiteral("下面调整小数点后的位数")},
        {f.HScroll1, QStringLiteral("小数点后位数"), QStringLiteral("按箭头增减小数点后的位数")},
        {f.Text1, QStringLiteral("小数点后位数"), QStringLiteral("按上下箭头或输入数字改变小数点后的位数")},
        {f.Check1, QStringLiteral("非格式化数据"), QStringLiteral("结果不加格式，显示全部数字")},
        {f.Text2, QStringLiteral("提示"), kHint},
        {f.Command1, QStringLiteral("清零"), QStringLiteral("清空全部单位的数值")},
        {f.Frame1, QStringLiteral("单位"), QStringLiteral("所选类别的全部单位")},
    });
    hideFromScreenReaders({f.Command2});
    // The hint is read where it stands; it is no box to type in.
    f.Text2->setFocusPolicy(Qt::NoFocus);
    // as_const keeps the range loop from detaching the shared list.
    for (QPushButton* category : std::as_const(f.Option1))
        category->setAccessibleDescription(QStringLiteral("换算") + category->text() + QStringLiteral("的单位"));
    // createUnitRows appends one label and one box per row, so equal indexes belong together.
    // showCategory later changes only the label's text, and the buddy link lets the box's name
    // follow it.
    for (int p = 0; p < f.txtBox.size(); ++p) {
        f.Label1[p]->setBuddy(f.txtBox[p]);
        f.txtBox[p]->setAccessibleDescription(QStringLiteral("输入数值，其他单位随即换算"));
    }
}

} // namespace

// The constructor calls this before it touches any control. The connections are live on return, so
// its HScroll1->setValue(2) already runs HScroll1_Change, which writes to Text1 and goes through
// the unit boxes; all of them must exist by then.
void frmConvert::createControls()
{
    setWindowTitle(QStringLiteral("单位换算器"));
    setFont(FontMap::chinese(9));
    mnuExit = menuBar()->addAction(QStringLiteral("关闭本窗"));
    menuBar()->setFont(FontMap::chinese(9));

    auto* client = new QWidget(this);
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    setCentralWidget(client);
    // Ties the window to its layout's size hint, which follows the fixed client size, so the user
    // cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Created in tab order, the first category button first; the panel lies behind the rest.
    createPanel(client);
    createCategoryButtons(client);
    createUnitRows(client);
    createFormatFrame(client);
    // Connecting and describing both dereference the controls, so they come after every create
    // step.
    connectControls();
    describeControls(*this);
}

void frmConvert::createPanel(QWidget* client)
{
    Command2 = placed(new QFrame(client), 90, 30, 7935, 1065);
    Command2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Command2->setLineWidth(2);
}

void frmConvert::createCategoryButtons(QWidget* client)
{
    Option1Group = new QButtonGroup(this);
    for (int i = 0; i < UnitCatalogue::kCategoryCount; ++i) {
        const int width = i == UnitCatalogue::kCategoryCount - 1 ? kLastCategoryWidth : kCategoryWidth;
        auto* button = placed(new QPushButton(UnitCatalogue::category(i).caption, client), kCategoryLefts[i],
                              kCategoryTop, width, kCategoryHeight);
        button->setCheckable(true);
        button->setAutoExclusive(true); // one choice of nine: screen readers hear radio buttons
        // The id is the category's position: idClicked passes it to Option1_Click, which uses it
        // as an index into Option1 and the catalogue.
        Option1Group->addButton(button, i);
        Option1 << button;
    }
}

void frmConvert::createUnitRows(QWidget* client)
{
    Frame1 = placed(new QGroupBox(client), 90, 1440, 7950, 3855);
    // All 24 rows are built once; showCategory then hides those beyond the chosen category's
    // units.
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        // The quotient picks the column and the remainder the row: p = 14 falls in column 1, row
        // 2, with its top at 195 + 300 × 2 = 795.
        const Column& column = kColumns[p / kRowsPerColumn];
        const int top = kFirstRowTop + kRowPitch * (p % kRowsPerColumn);
        auto* label = placed(new FormLabel(Frame1), column.labelLeft, top, column.labelWidth, kRowHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setForeColor(palette().color(QPalette::WindowText));
        Label1 << label;
        txtBox << placed(new QLineEdit(Frame1), column.boxLeft, top, kBoxWidth, kRowHeight);
    }
}

void frmConvert::createFormatFrame(QWidget* client)
{
    Frame2 = placed(new QGroupBox(QStringLiteral("格式化数据"), client), 210, 120, 2790, 870);
    // Both radio buttons have Frame2 as parent, which makes them exclude each other.
    Option3 = placed(new QRadioButton(QStringLiteral("自然数表达"), Frame2), 120, 270, 1440, 270);
    Option2 = placed(new QRadioButton(QStringLiteral("科学数表达"), Frame2), 120, 555, 1440, 270);
    Label2 = placed(new QLabel(QStringLiteral("小数点后位数"), Frame2), 1560, 225, 1140, 225);
    Label2->setAlignment(Qt::AlignCenter);
    HScroll1 = placed(new QScrollBar(Qt::Horizontal, Frame2), 1695, 465, 810, 240);
    // These limits bound the decimal places everywhere, since the display code reads them from
    // this bar's value.
    HScroll1->setRange(0, 32);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // Over the middle of the scroll bar, so that only its two arrows show: a spinner. The
    // keyboard reaches the places here: arrows, Page Up/Down, Home/End, digits.
    Text1 = placed(new QSpinBox(Frame2), 1935, 450, 345, 270);
    // Taken from the scroll bar so that both accept the same values; with differing ranges one
    // would clamp what the other passes on.
    Text1->setRange(HScroll1->minimum(), HScroll1->maximum());
    Text1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFrame(false);

    // A child of the client, not of Frame2: Check1_Click disables that frame while this box is
    // ticked, and the box must stay usable to be unticked.
    Check1 = placed(new QCheckBox(QStringLiteral("非格式化数据"), client), 3075, 660, 1470, 285);
    Text2 = placed(new QLineEdit(kHint, client), 3060, 225, 4815, 330);
    Text2->setReadOnly(true);
    Text2->setCursorPosition(0);
    Command1 = placed(new QPushButton(QStringLiteral("清零"), client), 6795, 690, 1050, 300);
}

void frmConvert::connectControls()
{
    connect(mnuExit, &QAction::triggered, this, &frmConvert::mnuExit_Click);
    connect(Option1Group, &QButtonGroup::idClicked, this, &frmConvert::Option1_Click);
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        // textEdited fires for the user's edits but not for setText or clear, so the results
        // showBox writes into other boxes do not start conversions of their own.
        connect(txtBox[p], &QLineEdit::textEdited, this, [this, p] { txtBox_Change(p); });
        connect(Label1[p], &FormLabel::mouseMoved, this, [this, p] { Label1_MouseMove(p); });
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmConvert::HScroll1_Change);
    // Together with HScroll1_Change, which sets Text1, this links the two both ways. The circle
    // ends because setValue with the value already held emits no valueChanged.
    connect(Text1, &QSpinBox::valueChanged, HScroll1, &QScrollBar::setValue);
    // clicked, unlike toggled, stays silent on setChecked, so the constructor can choose the
    // starting options without running a conversion.
    connect(Option2, &QRadioButton::clicked, this, &frmConvert::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &frmConvert::Option3_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmConvert::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmConvert::Command1_Click);
}
