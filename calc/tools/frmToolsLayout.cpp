// The tools window's controls, placed in twips as the form lays them out.
#include "AssetLogo.h"
#include "FontMap.h"
#include "FormulaTab.h"
#include "Twips.h"
#include "frmTools.h"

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

constexpr int kClientWidth = 5850;
constexpr int kClientHeight = 4245;
const QRect kTabArea{60, 30, 5715, 4200};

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

} // namespace

void frmTools::createControls()
{
    setWindowTitle(QStringLiteral("岚泰计算器辅助工具"));
    setFont(FontMap::chinese(9));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar = new QMenuBar(this);
    mnuExit = menuBar->addAction(QStringLiteral("关闭本窗"));
    layout->setMenuBar(menuBar);

    auto* client = new QWidget(this);
    client->setFixedSize(twips(kClientWidth), twips(kClientHeight));
    layout->addWidget(client);

    SSTab1 = new QTabWidget(client);
    SSTab1->setGeometry(twipsRect(kTabArea.x(), kTabArea.y(), kTabArea.width(), kTabArea.height()));
    SSTab1->addTab(createFormulaPage(), QStringLiteral("公式计算"));
    SSTab1->addTab(createFinancePage(), QStringLiteral("财务计算"));
    SSTab1->addTab(createEquationPage(), QStringLiteral("方程式计算"));
    createAbout(client);
    FrameAbout->hide();

    setFixedSize(sizeHint());
}

QWidget* frmTools::createFormulaPage()
{
    auto* page = new QWidget;
    txtExpression = textBox(page, FormulaTab::InitialFormula, 120, 120, 5430, 330);
    txtExpression->installEventFilter(this);
    Text1 = textBox(page, QStringLiteral("0"), 120, 570, 2250, 330);
    OpAngle = place(new QRadioButton(QStringLiteral("角度"), page), 2490, 600, 780, 300);
    OpAngle->setChecked(true);
    OpArc = place(new QRadioButton(QStringLiteral("弧度"), page), 3300, 600, 780, 300);
    cmdParse = button(page, QStringLiteral("公式计算"), 4200, 540, 1350, 390);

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
    return page;
}

QWidget* frmTools::createFinancePage()
{
    auto* page = new QWidget;
    cmdBase = button(page, QStringLiteral("Command2"), 120, 120, 5430, 480);
    Combo1 = place(new QComboBox(page), 180, 180, 5310, 360);
    Combo1->setEditable(true);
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
    fmuOption1->setChecked(true);
    fmuOption2 = place(new QRadioButton(QStringLiteral("二元方程组"), fmuFrame1), 1800, 300, 1500, 300);
    // Each coefficient box with its unknown after it; "=" before the right-hand side.
    const QString symbols[4] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QStringLiteral("=")};
    for (int i = 0; i < 4; ++i) {
        const int left = 150 + i * 990;
        textInput[size_t(i + 1)] = textBox(fmuFrame1, QString(), left + (i == 3 ? 240 : 0), 780, 720, 330);
        lblSymbol[size_t(i)] = label(fmuFrame1, symbols[i], i < 3 ? left + 750 : left, 780, 210, 330);
    }
    fmuBtnAdd = button(fmuFrame1, QStringLiteral("↓添加"), 4200, 750, 1110, 390);

    fmuLabel4 = label(page, QString(), 120, 1650, 2820, 900);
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
    fmuText1->setLineWrapMode(QPlainTextEdit::NoWrap);
    return page;
}

void frmTools::createAbout(QWidget* client)
{
    FrameAbout = new QGroupBox(QStringLiteral("关于"), client);
    FrameAbout->setGeometry(SSTab1->geometry());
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
}
