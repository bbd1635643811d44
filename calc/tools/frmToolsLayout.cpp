// The tools window's controls, placed in twips as the form lays them out.
#include "AccessibleTexts.h"
#include "AssetLogo.h"
#include "FontMap.h"
#include "FormulaTab.h"
#include "Twips.h"
#include "frmTools.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the tools window's controls and wires their signals to the slots of frmTools.
// createControls makes a menu bar and a fixed client area where the tab widget and the about panel
// share one rectangle; three functions fill the tab pages, and the small helpers below create
// widgets and place them from twip coordinates. The results go into the public pointers of
// frmTools, which describeControls, connectControls and the slots dereference unchecked. The
// constructor therefore has to run createControls before connectControls and Form_Load.
constexpr int kClientWidth = 5850;
constexpr int kClientHeight = 4245;
// Twips in a QRect, not pixels: convert before use. The right edge is 60 + 5715 = 5775 of 5850 and
// the bottom 30 + 4200 = 4230 of 4245, so it stays inside the client area.
const QRect kTabArea{60, 30, 5715, 4200};

// Returns the pointer in its own type, so a control can be created, placed and stored in one
// expression. Positions count from the parent's corner, and ownership stays with that Qt parent.
template <class W> W* place(W* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    return place(new QLabel(text, parent), left, top, width, height);
}

QPushButton* button(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    return place(new QPushButton(text, parent), left, top, width, height);
}

QLineEdit* textBox(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    return place(new QLineEdit(text, parent), left, top, width, height);
}

// The label only looks like a link here; its click is connected, and clicking switched on, in
// connectControls.
FormLabel* link(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* l = place(new FormLabel(parent), left, top, width, height);
    l->setText(text);
    QFont f = FontMap::chinese(9);
    f.setUnderline(true);
    l->setFont(f);
    l->setForeColor(QColor(0, 0, 255));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

// What screen readers call each control of the window.
void describeControls(frmTools& f)
{
    // Each row gives a control, its name and its description. textInput starts at index 1 because
    // slot 0 stays null, while lblSymbol starts at 0. The rows for Combo1's line edit rely on the
    // box having been made editable; otherwise lineEdit() returns null.
    setAccessibleTexts({
        {f.menuBar, QStringLiteral("菜单栏"), QStringLiteral("关闭本窗")},
        {f.SSTab1, QStringLiteral("工具选项卡"), QStringLiteral("公式计算、财务计算、方程式计算")},
        {f.txtExpression, QStringLiteral("公式"), QStringLiteral("输入要计算的公式，可带入自建常量")},
        {f.Text1, QStringLiteral("公式结果"), QStringLiteral("公式计算的结果")},
        {f.OpAngle, QStringLiteral("角度"), QStringLiteral("三角函数按角度计算")},
        {f.OpArc, QStringLiteral("弧度"), QStringLiteral("三角函数按弧度计算")},
        {f.cmdParse, QStringLiteral("公式计算"), QStringLiteral("计算上面的公式")},
        {f.Frame1, QStringLiteral("用户自建常量"), QStringLiteral("添加或删除可带入公式的常量")},
        {f.Label4, QStringLiteral("常量名"), QStringLiteral("下面的框输入常量的名字")},
        {f.Label6, QStringLiteral("值"), QStringLiteral("下面的框输入常量的值")},
        {f.txtConstName, QStringLiteral("常量名"), QStringLiteral("新常量的名字")},
        {f.txtConstValue, QStringLiteral("常量值"), QStringLiteral("新常量的值")},
        {f.cmdAddConst, QStringLiteral("添加常量"), QStringLiteral("把常量加入常量列表")},
        {f.cmdRemoveConst, QStringLiteral("删除常量"), QStringLiteral("删除常量列表中选定的常量")},
        {f.lstConstants, QStringLiteral("常量列表"), QStringLiteral("用户可以自建常量，添加到本框后，才能带入公式。")},
        {f.Label2, QStringLiteral("常用操作符"), QStringLiteral("下面列出可用的操作符和函数")},
        {f.lstTocan, QStringLiteral("常用操作符列表"), QStringLiteral("点击一项，把它写入公式")},
        {f.cmdBase, QStringLiteral("财务计算选择框底板"), QStringLiteral("财务计算选择框的边框")},
        {f.Combo1, QStringLiteral("财务计算"), QStringLiteral("选择一种财务计算")},
        {f.Shape1, QStringLiteral("说明框"), QStringLiteral("所选财务计算的说明框")},
        {f.lblAssets, QStringLiteral("说明"), QStringLiteral("所选财务计算的说明")},
        {f.lblLogo, QStringLiteral("做计算"), QStringLiteral("点击此处做计算")},
        {f.fmuFrame1, QStringLiteral("方程输入"), QStringLiteral("输入一个方程的系数")},
        {f.fmuOption1, QStringLiteral("三元方程组"), QStringLiteral("解三个未知数的方程组")},
        {f.fmuOption2, QStringLiteral("二元方程组"), QStringLiteral("解两个未知数的方程组")},
        {f.textInput[1], QStringLiteral("x 的系数"), QStringLiteral("方程中 x 的系数")},
        {f.textInput[2], QStringLiteral("y 的系数"), QStringLiteral("方程中 y 的系数")},
        {f.textInput[3], QStringLiteral("z 的系数"), QStringLiteral("方程中 z 的系数")},
        {f.textInput[4], QStringLiteral("常数项"), QStringLiteral("等号右边的常数")},
        {f.lblSymbol[0], QStringLiteral("x"), QStringLiteral("未知数 x")},
        {f.lblSymbol[1], QStringLiteral("y"), QStringLiteral("未知数 y")},
        {f.lblSymbol[2], QStringLiteral("z"), QStringLiteral("未知数 z")},
        {f.lblSymbol[3], QStringLiteral("等于"), QStringLiteral("等号")},
        {f.fmuBtnAdd, QStringLiteral("添加"), QStringLiteral("把这个方程添加到方程组")},
        {f.fmuLabel4, QStringLiteral("方程组"), QStringLiteral("已添加的方程")},
        // The solutions are read as they are shown (" x = 2").
        {f.fmuLabel5, QString(), QStringLiteral("x 的解")},
        {f.fmuLabel6, QString(), QStringLiteral("y 的解")},
        {f.fmuLabel7, QString(), QStringLiteral("z 的解")},
        {f.fmuBtnEvalu, QStringLiteral("计算"), QStringLiteral("解方程组")},
        {f.fmuBtnClear, QStringLiteral("清空"), QStringLiteral("清空方程组")},
        {f.fmuText1, QStringLiteral("说明与解答"), QStringLiteral("解方程组的说明和结果")},
        {f.FrameAbout, QStringLiteral("关于"), QStringLiteral("程序的版本和制造者")},
        {f.Label1, QStringLiteral("关于面板"), QStringLiteral("关于信息的底板")},
        {f.picIcon, QStringLiteral("程序图标"), QStringLiteral("岚泰多功能计算器的图标")},
        {f.lblTitle, QString(), QStringLiteral("程序名称")},
        {f.Label3, QString(), QStringLiteral("版权说明")},
        {f.lblVersion, QString(), QStringLiteral("制造者")},
        {f.lblURL, QStringLiteral("岚泰网页"), QStringLiteral("打开岚泰网页")},
        {f.lblEmail, QStringLiteral("与我们联系"), QStringLiteral("给岚泰写电子邮件")},
        {f.Combo1->lineEdit(), QStringLiteral("财务计算"), QStringLiteral("所选的财务计算")},
        {f.Combo1->view(), QStringLiteral("财务计算列表"), QStringLiteral("可选的财务计算")},
    });
    // These four are backdrops, a border and a picture, with no slot connected to them, so a
    // screen reader has nothing to do there.
    hideFromScreenReaders({f.cmdBase, f.Shape1, f.Label1, f.picIcon});
}

} // namespace

// The order matters: createAbout copies the tab widget's geometry, describeControls needs the
// controls of every page and of the about panel, and the window's size is fixed last, once the
// layout knows its contents.
void frmTools::createControls()
{
    setWindowTitle(QStringLiteral("岚泰计算器辅助工具"));
    setFont(FontMap::chinese(9));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    mnuExit = menuBar->addAction(QStringLiteral("关闭本窗"));
    // Set as the layout's menu bar rather than added as a widget, it sits above the client area
    // and its height counts in sizeHint().
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(this);
    // The controls inside are placed by hand and give the layout no size to work from, so the
    // client area has to state its own.
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    layout->addWidget(client);

    SSTab1 = new QTabWidget(client);
    SSTab1->setGeometry(twipsRect(kTabArea.x(), kTabArea.y(), kTabArea.width(), kTabArea.height()));
    // The order of the three addTab calls must match enum Tab: showTab passes its value straight
    // to setCurrentIndex, and Form_Resize compares the index with FormulaPage. addTab also takes
    // ownership of the pages, which are created without a parent.
    SSTab1->addTab(createFormulaPage(), QStringLiteral("公式计算"));
    SSTab1->addTab(createFinancePage(), QStringLiteral("财务计算"));
    SSTab1->addTab(createEquationPage(), QStringLiteral("方程式计算"));
    createAbout(client);
    // The panel covers the same area as the tabs, so only one of the two is shown; showAbout and
    // showTab switch between them.
    FrameAbout->hide();
    describeControls(*this);

    setFixedSize(sizeHint());
}

QWidget* frmTools::createFormulaPage()
{
    auto* page = new QWidget;
    txtExpression = textBox(page, FormulaTab::InitialFormula, 120, 120, 5430, 330);
    // Lets eventFilter keep the selection when the box loses focus, so that lstTocan_Click can
    // insert over it, and move the caret to the end when Tab brings the focus.
    txtExpression->installEventFilter(this);
    Text1 = textBox(page, QStringLiteral("0"), 120, 570, 2250, 330);
    OpAngle = place(new QRadioButton(QStringLiteral("角度"), page), 2490, 600, 780, 300);
    // Degrees at the start. Radio buttons under one parent exclude each other, so angleMode needs
    // to ask only OpArc; both must keep the page as their parent.
    OpAngle->setChecked(true);
    OpArc = place(new QRadioButton(QStringLiteral("弧度"), page), 3300, 600, 780, 300);
    cmdParse = button(page, QStringLiteral("公式计算"), 4200, 540, 1350, 390);

    // Children of the frame are placed from its corner: lstConstants at 150, 1140 lies at 270,
    // 2160 on the page.
    Frame1 = place(new QGroupBox(QStringLiteral("用户自建常量"), page), 120, 1020, 3000, 2460);
    Label4 = label(Frame1, QStringLiteral("常量名"), 150, 300, 900, 240);
    Label6 = label(Frame1, QStringLiteral("值"), 1140, 300, 900, 240);
    txtConstName = textBox(Frame1, QStringLiteral("A"), 150, 570, 900, 330);
    txtConstValue = textBox(Frame1, QStringLiteral("13.8"), 1140, 570, 900, 330);
    cmdAddConst = button(Frame1, QStringLiteral("添加常量"), 2130, 270, 780, 360);
    cmdRemoveConst = button(Frame1, QStringLiteral("删除常量"), 2130, 690, 780, 360);
    lstConstants = place(new QListWidget(Frame1), 150, 1140, 2760, 1200);
    lstConstants->setToolTip(QStringLiteral("  用户可以自建常量，添加到本框后，才能带入公式。"));

    Label2 = label(page, QStringLiteral("常用操作符"), 3270, 1020, 2280, 240);
    lstTocan = place(new QListWidget(page), 3270, 1290, 2280, 2190);
    // itemClicked answers the mouse only; Enter and Space reach lstTocan_Click through this
    // filter.
    lstTocan->installEventFilter(this);
    return page;
}

QWidget* frmTools::createFinancePage()
{
    auto* page = new QWidget;
    // Created before Combo1 so that it lies beneath it and shows as a border of 60 twips on each
    // side: 120 to 5550 around 180 to 5490.
    cmdBase = button(page, QStringLiteral("Command2"), 120, 120, 5430, 480);
    Combo1 = place(new QComboBox(page), 180, 180, 5310, 360);
    Combo1->setEditable(true);
    // Typed text is not added to the list. It may match no entry, which is why lblLogo_Click looks
    // the text up and runs a routine only for an index of 0 or more.
    Combo1->setInsertPolicy(QComboBox::NoInsert);

    Shape1 = place(new QFrame(page), 120, 780, 5430, 1800);
    Shape1->setFrameShape(QFrame::Box);
    lblAssets = label(page, QString(), 240, 870, 5190, 1620);
    lblAssets->setWordWrap(true);
    lblAssets->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    lblLogo = place(new AssetLogo(page), 4500, 2700, 1050, 1000);
    lblLogo->setForeColor(QColor(0, 0, 128));
    lblLogo->setCursor(Qt::PointingHandCursor);
    lblLogo->setToolTip(QStringLiteral("点击此处做计算"));
    return page;
}

QWidget* frmTools::createEquationPage()
{
    auto* page = new QWidget;
    fmuFrame1 = place(new QGroupBox(QStringLiteral("方程式 1"), page), 120, 60, 5430, 1500);
    fmuOption1 = place(new QRadioButton(QStringLiteral("三元方程组"), fmuFrame1), 150, 300, 1500, 300);
    // setChecked does not emit clicked, so fmuOption1_Click does not run for this; the z box is
    // simply visible as created.
    fmuOption1->setChecked(true);
    fmuOption2 = place(new QRadioButton(QStringLiteral("二元方程组"), fmuFrame1), 1800, 300, 1500, 300);
    // Each coefficient box with its unknown after it; "=" before the right-hand side.
    const QString symbols[4] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("=")};
    for (int i = 0; i < 4; ++i) {
        // A step of 990 is box 720, gap 30, symbol 210, gap 30. For i = 2 the box starts at 2130
        // and "z" at 2880, stored as textInput[3] and lblSymbol[2], the pair setZBoxShown hides.
        // For i = 3 the order turns round: "=" at 3120, its box at 3360.
        const int left = 150 + i * 990;
        textInput[size_t(i + 1)] = textBox(fmuFrame1, QString(), left + (i == 3 ? 240 : 0), 780, 720, 330);
        lblSymbol[size_t(i)] = label(fmuFrame1, symbols[i], i < 3 ? left + 750 : left, 780, 210, 330);
    }
    fmuBtnAdd = button(fmuFrame1, QStringLiteral("↓添加"), 4200, 750, 1110, 390);

    fmuLabel4 = label(page, QString(), 120, 1650, 2820, 900);
    // Taken right after placing, in pixels. showEquationTab may enlarge the label and returns to
    // this height at the start of each update.
    m_equationsHeight = fmuLabel4->height();
    fmuLabel4->setFrameShape(QFrame::Box);
    fmuLabel4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fmuLabel5 = label(page, QStringLiteral(" x ="), 3060, 1650, 1200, 270);
    fmuLabel6 = label(page, QStringLiteral(" y ="), 3060, 1965, 1200, 270);
    fmuLabel7 = label(page, QStringLiteral(" z ="), 3060, 2280, 1200, 270);
    fmuBtnEvalu = button(page, QStringLiteral("计算"), 4380, 1650, 1170, 390);
    fmuBtnClear = button(page, QStringLiteral("清空"), 4380, 2130, 1170, 390);

    fmuText1 = place(new QPlainTextEdit(page), 120, 2640, 5430, 1080);
    fmuText1->setReadOnly(true);
    fmuText1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, each row of the example stays on one line and its columns hold; longer
    // lines scroll.
    fmuText1->setLineWrapMode(QPlainTextEdit::NoWrap);
    fmuText1->setFont(FontMap::fixedWidth(9)); // the example is laid out in columns
    return page;
}

void frmTools::createAbout(QWidget* client)
{
    FrameAbout = new QGroupBox(QStringLiteral("关于"), client);
    FrameAbout->setGeometry(SSTab1->geometry());
    // The white backdrop comes first, so the labels created after it are stacked on top. Without
    // autoFillBackground the palette's Window colour would not be painted.
    Label1 = label(FrameAbout, QString(), 120, 300, 5475, 3780);
    Label1->setAutoFillBackground(true);
    QPalette panel = Label1->palette();
    panel.setColor(QPalette::Window, QColor(255, 255, 255));
    Label1->setPalette(panel);

    picIcon = label(FrameAbout, QString(), 360, 540, 720, 720);
    // The program's icon, from the images the program links in.
    picIcon->setPixmap(QPixmap(QStringLiteral(":/images/numbrix3.png"))
                           .scaled(picIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    lblTitle = label(FrameAbout, QStringLiteral("岚泰多功能计算器V3.0"), 1260, 600, 4200, 480);
    lblTitle->setFont(FontMap::chinese(15));
    Label3 = label(FrameAbout, QStringLiteral("本计算器由岚泰软件编写，欢迎使用、复制和传播。"), 360, 1500, 5100, 300);
    lblVersion = label(FrameAbout, QStringLiteral("Tamrel  岚泰软件"), 360, 1920, 5100, 300);
    lblURL = link(FrameAbout, QStringLiteral("请浏览岚泰网页，或许能给您带来惊喜..."), 360, 2580, 5100, 300);
    lblEmail = link(FrameAbout, QStringLiteral("与我们联系"), 360, 3060, 2000, 300);
}

// Uses clicked and activated, which setChecked and setCurrentIndex do not emit, so changes made in
// code start no slot. That is why Form_Load calls Combo1_Click itself after choosing the first
// entry.
void frmTools::connectControls()
{
    connect(mnuExit, &QAction::triggered, this, &frmTools::mnuExit_Click);
    connect(cmdParse, &QPushButton::clicked, this, &frmTools::cmdParse_Click);
    connect(cmdAddConst, &QPushButton::clicked, this, &frmTools::cmdAddConst_Click);
    connect(cmdRemoveConst, &QPushButton::clicked, this, &frmTools::cmdRemoveConst_Click);
    connect(lstTocan, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lstTocan_Click(lstTocan->row(item)); });

    connect(Combo1, &QComboBox::activated, this, &frmTools::Combo1_Click);
    connect(lblLogo, &FormLabel::clicked, this, &frmTools::lblLogo_Click);

    connect(fmuOption1, &QRadioButton::clicked, this, &frmTools::fmuOption1_Click);
    connect(fmuOption2, &QRadioButton::clicked, this, &frmTools::fmuOption2_Click);
    connect(fmuBtnAdd, &QPushButton::clicked, this, &frmTools::fmuBtnAdd_Click);
    connect(fmuBtnEvalu, &QPushButton::clicked, this, &frmTools::fmuBtnEvalu_Click);
    connect(fmuBtnClear, &QPushButton::clicked, this, &frmTools::fmuBtnClear_Click);

    connect(lblURL, &FormLabel::clicked, this, &frmTools::lblURL_Click);
    connect(lblEmail, &FormLabel::clicked, this, &frmTools::lblEmail_Click);
    // The cast gives the braced list a single element type, as AssetLogo* and FormLabel* would not
    // deduce to one.
    for (FormLabel* button : {static_cast<FormLabel*>(lblLogo), lblURL, lblEmail})
        button->setClickable(true);
}
