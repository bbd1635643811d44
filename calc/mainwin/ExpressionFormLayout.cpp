// The main window's controls at their places, colours and fonts.
#include "AccessibleTexts.h"
#include "Artwork.h"
#include "Backdrop.h"
#include "ControlIndices.h"
#include "ExpressionForm.h"
#include "FontMap.h"
#include "TapeViews.h"
#include "TapeVoice.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace {
const QColor kGreen(0, 255, 0);
const QColor kDarkGreen(0, 64, 0);
const QColor kDarkTeal(0, 64, 64);
const QColor kMediumGreen(0, 192, 0);
const QColor kCyan(0, 255, 255);
const QColor kGrey(128, 128, 128);
// In these symbol fonts an ordinary character is drawn as a picture, so strings such as "X" or "v"
// passed with them below are drawings, not words. With another font the bare character would show
// instead.
const QString kWingdings = QStringLiteral("Wingdings");
const QString kMarlett = QStringLiteral("Marlett");
const QString kWebdings = QStringLiteral("Webdings");

// Takes the palette by value, so the widget it came from stays as it was until the caller sets the
// returned copy. Text and Base are the roles a line edit uses for its characters and its field;
// the other roles pass through unchanged.
QPalette coloured(QPalette p, const QColor& text, const QColor& base)
{
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Base, base);
    return p;
}
} // namespace

// The rectangle only carries left, top, width and height in twips; twipsRect turns them into
// pixels. The label becomes a child of the form, which deletes it, and is stacked above the
// siblings made before it, so the order of calls decides which label covers which where they
// overlap.
FormLabel* ExpressionForm::addLabel(const QRect& g, const QString& text, const QFont& font, const QColor& fore,
                                    std::optional<QColor> back)
{
    auto* label = new FormLabel(this);
    label->setGeometry(twipsRect(g.x(), g.y(), g.width(), g.height()));
    label->setText(text);
    label->setFont(font);
    label->setForeColor(fore);
    label->setBackColor(back);
    return label;
}

// Builds on addLabel and fixes what the glyph labels share: 9 points, centred, with a tool tip.
// The font's name is passed on separately through setSymbolFont as well as inside the QFont. A
// label needing another size or a normal text font has to go through addLabel directly.
FormLabel* ExpressionForm::addGlyph(const QRect& g, const QString& symbolFont, const QString& glyph, const QColor& fore,
                                    std::optional<QColor> back, const QString& toolTip)
{
    FormLabel* label = addLabel(g, glyph, FontMap::font(symbolFont, 9), fore, back);
    label->setSymbolFont(symbolFont);
    label->setToolTip(toolTip);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void ExpressionForm::createControls()
{
    // Changing window flags hides a window that is already visible, so this belongs before the
    // form is first shown.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_StyledBackground, false);
    // Qt then does not clear the window before paintEvent, which therefore has to cover the whole
    // exposed region; a spot left out would keep stale pixels.
    setAttribute(Qt::WA_OpaquePaintEvent); // paintEvent lays the backdrop
    setWindowTitle(QString());
    setMouseTracking(true);

    Shape1 = new QFrame(this); // drawn first: it lies behind the entry area
    Shape1->setGeometry(twipsRect(330, 375, 4515, 1890));
    // Without this a child frame leaves its Window colour unpainted. The panel spans 330 to 4845
    // across and 375 to 2265 down, so it backs the entry box (405 to 4740) and the command row
    // (1950 to 2190), but not the tape, which starts at 5430.
    Shape1->setAutoFillBackground(true);
    QPalette solid = Shape1->palette();
    solid.setColor(QPalette::Window, QColor(0, 192, 192));
    Shape1->setPalette(solid);
    Shape1->hide();

    // These four calls fill the member pointers and the index maps that connectControls and
    // describeControls read further down. A control made after those two calls would get neither
    // its signals nor its screen reader texts.
    createEntryArea();
    createCommandLabels();
    createTapeArea();
    createMakerLabels();

    Shape2 = new QFrame(this);
    Shape2->setGeometry(twipsRect(4260, 2655, 375, 240));
    Shape2->setStyleSheet(QStringLiteral("border: 1px solid rgb(255,0,0); background: transparent;"));
    // The frame is made after the labels and so lies above them; letting the mouse through keeps
    // the label beneath it hoverable and clickable.
    Shape2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape2->hide();

    // The timers are set up here without being started. Timer1_Timer shows one character per tick,
    // so at 50 ms a result of 8 characters takes about 400 ms, and the tick that adds the last
    // character also stops the timer.
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    Timer2 = new QTimer(this);
    Timer2->setInterval(50);
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);
    createMenus();
    connectControls();
    connectWindowModes();
    describeControls();
    // Last, so that they can be decoded meanwhile (Artwork::decodeAhead).
    setWindowIcon(QIcon(Artwork::pixmap("numbrix3")));
    // Kept as a member because paintEvent draws from it on every repaint, while the palette brush
    // below serves the children.
    m_backdrop = Artwork::pixmap("background");
    QPalette p = palette();
    p.setBrush(QPalette::Window, m_backdrop); // what the children take for the window's colour
    setPalette(p);
}

void ExpressionForm::createEntryArea()
{
    ExprText = new QLineEdit(this);
    ExprText->setGeometry(twipsRect(405, 495, 4335, 300));
    ExprText->setFont(FontMap::font(QStringLiteral("Arial"), 12, true));
    ExprText->setPalette(coloured(ExprText->palette(), kGreen, kDarkGreen));
    ExprText->setFrame(false);
    // Needs ExprText to exist, since it hangs the validator and the rejection message on it.
    limitEntryLength();

    // Made after ExprText so that the glyph lies on top: it reaches from 255 to 495, while the box
    // begins at 405.
    lblSpeak1 = addGlyph(QRect(255, 495, 240, 285), kWebdings, QStringLiteral("X"), kGreen, std::nullopt,
                         QStringLiteral("打开/关闭 过程发音"));
    lblSpeak2 = addGlyph(QRect(180, 870, 240, 240), kWebdings, QStringLiteral("X"), kGreen, std::nullopt,
                         QStringLiteral("打开/关闭 结果发音"));
    keepEntryClearOfSpeaker();
    // Making an X cursor costs milliseconds; nobody can point at the labels before the first
    // frame. (A zero timer here would run before it: the window is not yet exposed.)
    WindowHelpers::afterFirstPaint(this, [this] {
        // The 2, 2 is the hot spot: the pixel of the picture, counted from its top left corner,
        // that does the pointing.
        const QCursor speakerCursor(Artwork::pixmap("pointer"), 2, 2);
        lblSpeak1->setCursor(speakerCursor);
        lblSpeak2->setCursor(speakerCursor);
    });

    Label1 = addLabel(QRect(435, 885, 195, 240), QStringLiteral("="), FontMap::font(QStringLiteral("Arial"), 12, true),
                      Qt::black);
    // This wide label covers the same area as the equals sign and most of the result. It is made
    // before lblResult so that the result starts out above it, and Form_KeyPress raises lblResult
    // again after each Enter.
    Label2 = addLabel(QRect(405, 840, 4305, 780), QString(), FontMap::chinese(9), Qt::black);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblResult = addLabel(QRect(615, 810, 4155, 375), QStringLiteral("0"), FontMap::font(QStringLiteral("Impact"), 15.75),
                         kDarkTeal);
    Label4 = addLabel(QRect(450, 1695, 225, 180), QStringLiteral("∑"), FontMap::font(QStringLiteral("宋体"), 9, true),
                      kGreen, kDarkTeal);
    Label4->setAlignment(Qt::AlignCenter);
    // More than a display: exporting and printing take the total from this label's text, so
    // whatever is written here also ends up in the file and on paper.
    Label5 = addLabel(QRect(705, 1680, 3930, 225), QStringLiteral("0"), FontMap::font(QStringLiteral("Arial"), 9),
                      QColor(0, 0, 255));
    // The 2 is a literal and is not read from m_values.DecimalPlaces, so the two starting values
    // have to be kept equal by hand. Later mDeci_Click sets both together.
    Label3 = addLabel(QRect(3990, 1710, 735, 195), QStringLiteral("小数位:2"), FontMap::chinese(8), kGreen, Qt::black);
    Label3->setCursor(Qt::PointingHandCursor);
}

// Hands on the event's region rather than the whole window, so a small update repaints only the
// part that was exposed.
void ExpressionForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paintBackdrop(painter, event->region(), m_backdrop);
}

// Works from the current geometry of both widgets, so they must be placed before the call, and it
// has to run again if either one moves or changes size.
void ExpressionForm::keepEntryClearOfSpeaker()
{
    // The glyph overlaps the box's left end; the text starts to its right so nothing typed hides.
    const QRect overlap = ExprText->geometry() & lblSpeak1->geometry();
    // QRect::right() is the last pixel inside, hence the + 1. With 15 twips to the pixel the glyph
    // covers pixels 17 to 32 and the box starts at 27, so the margin is 32 + 1 - 27 = 6. Without
    // an overlap it is 0.
    ExprText->setTextMargins(overlap.isEmpty() ? 0 : overlap.right() + 1 - ExprText->x(), 0, 0, 0);
}

// The numbers used as keys in lblGroup are what lblGroup_Click receives and what keyboardOrder and
// describeControls look up through the CommandLabel constants. Renumbering a label here means
// changing those constants too.
void ExpressionForm::createCommandLabels()
{
    FormLabel* clock = addLabel(QRect(2820, 1950, 1740, 240), QString(), FontMap::font(QStringLiteral("Arial"), 8),
                                kCyan, Qt::black);
    clock->setBordered(true);
    clock->setAlignment(Qt::AlignCenter);
    lblGroup[3] = clock;
    lblGroup[4] = addGlyph(QRect(4530, 1950, 195, 240), kMarlett, QStringLiteral("u"), kGreen, Qt::black,
                           QStringLiteral("校准时间"));
    lblGroup[5] = addGlyph(QRect(2625, 1950, 210, 240), kMarlett, QStringLiteral("u"), kGreen, Qt::black,
                           QStringLiteral("查看日历"));

    struct Command {
        int index;
        QString font, glyph, tip;
    };
    // The order of the entries sets the places from left to right; the index is only the key in
    // lblGroup. Moving an entry moves its label without changing its command, but keyboardOrder
    // lists the sequence separately and has to follow.
    const Command row[] = {
        {6, kWingdings, QStringLiteral("E"), QStringLiteral("退出")},
        {7, QStringLiteral("宋体"), QStringLiteral("?"), QStringLiteral("帮助")},
        {8, kMarlett, QStringLiteral("v"), QStringLiteral("改换小窗口")},
        {9, kWebdings, QStringLiteral("@"), QStringLiteral("工具")},
        {10, kWingdings, QStringLiteral("["), QStringLiteral("改变背景")},
        {11, kWingdings, QStringLiteral("H"), QStringLiteral("窗口最小化")},
    };
    int left = 405;
    for (const Command& c : row) {
        FormLabel* label;
        // The question mark is plain text in a text font, so it bypasses addGlyph, which would
        // register a symbol font and fix the size at 9 points. Centring and tool tip are then set
        // by hand, as addLabel does neither.
        if (c.font == u"宋体") {
            label = addLabel(QRect(left, 1950, 345, 240), c.glyph, FontMap::font(c.font, 10.5, true), Qt::black);
            label->setAlignment(Qt::AlignCenter);
            label->setToolTip(c.tip);
        } else {
            label = addGlyph(QRect(left, 1950, 345, 240), c.font, c.glyph, Qt::black, std::nullopt, c.tip);
        }
        label->setBordered(true);
        lblGroup[c.index] = label;
        // Each label is 345 wide, which leaves a gap of 15. The third starts at 405 + 2 * 360 =
        // 1125, and the sixth ends at 2205 + 345 = 2550, short of the calendar arrow at 2625. A
        // seventh would run into that arrow.
        left += 360;
    }
    lblGroup[12] = addGlyph(QRect(4725, 2580, 240, 225), kMarlett, QStringLiteral("3"), Qt::black, QColor(77, 159, 120),
                            QStringLiteral("打开/关闭纪录窗"));
    lblGroup[12]->setBordered(true);
}

void ExpressionForm::createTapeArea()
{
    ListView1 = new TapeView(this);
    ListView1->setGeometry(twipsRect(5430, 195, 4830, 2325));
    // The model comes before the column widths: until it supplies columns the header has no
    // sections to resize, and the widths would be lost. Together they take 4700 of the view's 4830
    // twips.
    ListView1->setModel(tape);
    ListView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    ListView1->setColumnWidth(0, twips(3000));
    ListView1->setColumnWidth(1, twips(1700));
    // Unlike NoContextMenu, this policy does not pass the request on to the form; a right click
    // stays with the view as ordinary mouse events.
    ListView1->setContextMenuPolicy(Qt::PreventContextMenu);

    // Lies over the top left corner of the tape view, so it has to be made after the view to stay
    // visible.
    Picture1 = new QLabel(this);
    Picture1->setGeometry(twipsRect(5520, 285, 150, 150));
    Picture1->setPixmap(Artwork::pixmap("hint"));
    Picture1->setToolTip(QStringLiteral("点击标题栏，有声核对过程或结果"));

    // The position in this array becomes the key in cmdPlay, so it has to agree with
    // PlayButton::Start and PlayButton::Stop, by which the buttons are looked up later.
    const char* const icons[2] = {"play", "stop"};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QToolButton(this);
        button->setGeometry(twipsRect(i == 0 ? 5475 : 5745, 2565, 270, 255));
        button->setIcon(QIcon(Artwork::pixmap(icons[i])));
        button->setToolTip(QStringLiteral("有声核对"));
        button->setAutoRaise(false);
        cmdPlay[i] = button;
    }
    Option1 = new QRadioButton(QStringLiteral("朗读数值"), this);
    Option1->setGeometry(twipsRect(6180, 2595, 1095, 225));
    // Runs before connectControls links the toggled signal to m_voice, so this first choice is not
    // announced to it; the voice's own starting mode has to match.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("朗读数字"), this);
    Option2->setGeometry(twipsRect(7170, 2580, 1035, 270));
    for (QRadioButton* option : {Option1, Option2})
        option->setFont(FontMap::chinese(8));

    struct Command {
        int index, left;
        QString glyph, tip;
        double points;
    };
    // Listed from left to right, while the index is the key handed to lblListGroup_Click. The last
    // label ends at 9765 + 420 = 10185, inside the tape's right edge at 10260.
    const Command commands[] = {
        {4, 8445, QStringLiteral("2"), QStringLiteral("列表"), 12},
        {0, 8895, QStringLiteral("y"), QStringLiteral("小计 (F10键等效)"), 9},
        {2, 9330, QStringLiteral("\""), QStringLiteral("删除一条纪录(F11键等效)"), 9},
        {1, 9765, QStringLiteral("x"), QStringLiteral("清空全部纪录(F12键等效)"), 9},
    };
    for (const Command& c : commands) {
        const QColor back = c.index == 4 ? palette().color(QPalette::ButtonText) : kDarkGreen;
        FormLabel* label = addGlyph(QRect(c.left, 2580, 420, 285), kWingdings, c.glyph, kMediumGreen, back, c.tip);
        label->setBordered(true);
        lblListGroup[c.index] = label;
    }
}

void ExpressionForm::createMakerLabels()
{
    // The copy at index 1 is made first and so lies underneath. It sits 30 twips to the left of
    // the grey copy and 15 above it, which lets its edge show at the upper left. Swapping the two
    // calls would put it on top.
    Label6 = addLabel(QRect(1980, 2655, 810, 210), QStringLiteral("VELTA-v3"), FontMap::font(QStringLiteral("Arial"), 7.5, true),
                      palette().color(QPalette::Disabled, QPalette::WindowText));
    // Two copies of the name, offset, so it looks embossed.
    lblMakerEn[1] = addLabel(QRect(795, 2490, 1245, 330), QStringLiteral("Tamrel"),
                             FontMap::font(QStringLiteral("Arial Black"), 14.25), palette().color(QPalette::Button));
    lblMakerEn[0] = addLabel(QRect(825, 2505, 1110, 330), QStringLiteral("Tamrel"),
                             FontMap::font(QStringLiteral("Arial Black"), 14.25), kGrey);
    lblMakerCn[0] = addLabel(QRect(315, 2640, 360, 180), QStringLiteral("岚泰"), FontMap::chinese(7), kGrey);
    // Presses on these captions go through to the form, as if the bare window had been hit.
    for (FormLabel* l : {Label6, lblMakerEn[0], lblMakerEn[1], lblMakerCn[0]})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExpressionForm::createMenus()
{
    mnuHelp = new QMenu(this);
    mnuHelpForm = mnuHelp->addAction(QStringLiteral("帮助"));
    mnuAbout = mnuHelp->addAction(QStringLiteral("关于"));

    mnuTool = new QMenu(QStringLiteral("工具"), this);
    // Called at this point because it needs mnuTool, and because its submenu should come first
    // among the tools. The font loop at the end also relies on the mnuFormat and mnuNormal it
    // creates.
    createFormatMenu();
    mnuFormula = mnuTool->addAction(QStringLiteral("公式计算"));
    mnuCaiWu = mnuTool->addAction(QStringLiteral("财务计算"));
    mnuEquation = mnuTool->addAction(QStringLiteral("方程求解"));
    mnuUnit = mnuTool->addAction(QStringLiteral("单位换算"));
    mnuTool->addSeparator();
    mnuConvertC = mnuTool->addAction(QStringLiteral("将结果转换成中文大写金额"));
    mnuConvertE = mnuTool->addAction(QStringLiteral("将结果转换成英文"));

    MMcopy = new QMenu(this);
    MMcopy->addAction(QStringLiteral("复制"));
    mnuExport = MMcopy->addAction(QStringLiteral("导出..."));
    mnuPrint = MMcopy->addAction(QStringLiteral("打印..."));
    for (QMenu* menu : {mnuHelp, mnuTool, mnuFormat, mnuNormal, MMcopy})
        menu->setFont(FontMap::chinese(9));
}

// mnuNormal hangs in this menu but is also popped up alone by Label3_Click, so an item added to it
// appears in both places.
void ExpressionForm::createFormatMenu()
{
    mnuFormat = mnuTool->addMenu(QStringLiteral("数字格式"));
    mnuNormal = mnuFormat->addMenu(QStringLiteral("通用数值型（0000000...)(默认)"));
    mDeci0 = mnuNormal->addAction(QStringLiteral("保留 0 位"));
    mDeci2 = mnuNormal->addAction(QStringLiteral("保留 2 位"));
    mDeci4 = mnuNormal->addAction(QStringLiteral("保留 4 位"));
    mDeci8 = mnuNormal->addAction(QStringLiteral("保留 8 位"));
    mnuScience = mnuFormat->addAction(QStringLiteral("科学型 （0.00E+00）"));
    mnuThousand = mnuFormat->addAction(QStringLiteral("千位符 (#,##0.00) "));
}

// What screen readers call each control; the glyph labels by what they do.
void ExpressionForm::describeControls()
{
    using namespace CommandLabel;
    using namespace TapeCommand;
    // The maps are read with value(), which yields a null pointer for an unknown key, where
    // operator[] would insert an empty entry that the loops in connectControls would then meet.
    setAccessibleTexts({
        {this, QStringLiteral("计算器"), QStringLiteral("输入算式按回车计算，结果记入纪录带")},
        {ExprText, QStringLiteral("算式"), QStringLiteral("输入算式，按回车计算，按 Esc 退出")},
        {lblSpeak1, QStringLiteral("打开/关闭 过程发音"), QStringLiteral("按键时读出所按的键")},
        {lblSpeak2, QStringLiteral("打开/关闭 结果发音"), QStringLiteral("计算后读出结果")},
        {Label1, QStringLiteral("等于"), QStringLiteral("结果前的等号")},
        {lblResult, QStringLiteral("结果"), QStringLiteral("最近一次计算的结果")},
        {Label2, QStringLiteral("金额大写"), QStringLiteral("结果的中文大写金额或英文写法")},
        {Label4, QStringLiteral("总计符号"), QStringLiteral("绿色表示纪录带尚未合计，红色表示已合计")},
        {Label5, QStringLiteral("总计"), QStringLiteral("纪录带上全部结果的总计")},
        {Label3, QString(), QStringLiteral("保留的小数位数，按下改换")},
        {lblGroup.value(DateTime), QStringLiteral("日期和时间"), QStringLiteral("当前的日期和时间")},
        {lblGroup.value(ClockWindow), QStringLiteral("校准时间"), QStringLiteral("打开时间同步窗口")},
        {lblGroup.value(Calendar), QStringLiteral("查看日历"), QStringLiteral("打开月历")},
        {lblGroup.value(Exit), QStringLiteral("退出"), QStringLiteral("关闭计算器")},
        {lblGroup.value(HelpMenu), QStringLiteral("帮助"), QStringLiteral("打开帮助菜单")},
        {lblGroup.value(SmallWindow), QStringLiteral("小窗口"), QStringLiteral("改换单行的小窗口")},
        {lblGroup.value(ToolsMenu), QStringLiteral("工具"), QStringLiteral("打开工具菜单")},
        {lblGroup.value(Background), QStringLiteral("背景"), QStringLiteral("改变背景")},
        {lblGroup.value(Minimise), QStringLiteral("最小化"), QStringLiteral("窗口最小化")},
        {lblGroup.value(RecordWindow), QStringLiteral("打开/关闭纪录窗"), QStringLiteral("显示或隐藏纪录带")},
        {Label6, QStringLiteral("VELTA-v3"), QStringLiteral("产品型号")},
        {lblMakerEn.value(0), QStringLiteral("Tamrel"), QStringLiteral("制造者")},
        {lblMakerEn.value(1), QStringLiteral("Tamrel"), QStringLiteral("制造者，浮雕的亮边")},
        {lblMakerCn.value(0), QStringLiteral("岚泰"), QStringLiteral("制造者的中文名")},
        {ListView1, QStringLiteral("纪录带"), QStringLiteral("算过的算式和结果；小计行以 St 开头")},
        {Picture1, QStringLiteral("提示"), QStringLiteral("点击标题栏，有声核对过程或结果")},
        {cmdPlay.value(PlayButton::Start), QStringLiteral("有声核对"), QStringLiteral("从头读出纪录带")},
        {cmdPlay.value(PlayButton::Stop), QStringLiteral("停止核对"), QStringLiteral("停止有声核对")},
        {Option1, QStringLiteral("朗读数值"), QStringLiteral("数字按数值读出")},
        {Option2, QStringLiteral("朗读数字"), QStringLiteral("数字逐位读出")},
        {lblListGroup.value(Report), QStringLiteral("列表"), QStringLiteral("打开汇总报告窗口")},
        {lblListGroup.value(Subtotal), QStringLiteral("小计"), QStringLiteral("在纪录带上加一行小计 (F10键等效)")},
        {lblListGroup.value(Delete), QStringLiteral("删除一条纪录"), QStringLiteral("删除所选的纪录 (F11键等效)")},
        {lblListGroup.value(Clear), QStringLiteral("清空全部纪录"), QStringLiteral("清空纪录带 (F12键等效)")},
        {Shape1, QStringLiteral("背景面板"), QStringLiteral("改变背景时显示")},
        {Shape2, QStringLiteral("指示框"), QStringLiteral("鼠标所指命令的红框")},
    });
    hideFromScreenReaders({Label1, Label4, Label6, lblMakerEn.value(0), lblMakerEn.value(1), lblMakerCn.value(0), Picture1,
                           Shape1, Shape2});
    // Their texts are news: read once a result or total is final, not at every revealed digit.
    for (FormLabel* live : {lblResult, Label5, Label2, lblGroup.value(DateTime)})
        live->setLive(true);
    // Copies the flags as they stand now, so both need their starting values before createControls
    // runs.
    lblSpeak1->setToggleState(ProcessVoiceOn);
    lblSpeak2->setToggleState(ResultVoiceOn);
}

// Filtered from keyboardOrder instead of being listed again, so a label added there also becomes
// pressable. The cast yields null for the line edit, the tape, the buttons and the options, which
// leaves 16 labels.
QList<FormLabel*> ExpressionForm::pressableLabels() const
{
    QList<FormLabel*> labels;
    for (QWidget* w : keyboardOrder())
        if (auto* label = qobject_cast<FormLabel*>(w))
            labels.append(label);
    return labels;
}

// The controls Tab visits, in reading order: the entry area, the command row from the left,
// then the tape and its commands.
QList<QWidget*> ExpressionForm::keyboardOrder() const
{
    using namespace CommandLabel;
    using namespace TapeCommand;
    QList<QWidget*> order{ExprText, lblSpeak1, lblSpeak2, Label3};
    // DateTime is left out, so Tab skips the clock display. The sequence follows the positions on
    // screen, not the numbers: Calendar (2625) precedes ClockWindow (4530), and RecordWindow
    // (4725) comes last.
    for (int index : {Exit, HelpMenu, SmallWindow, ToolsMenu, Background, Minimise, Calendar, ClockWindow, RecordWindow})
        order.append(lblGroup.value(index));
    order += {ListView1, cmdPlay.value(PlayButton::Start), cmdPlay.value(PlayButton::Stop), Option1, Option2};
    for (int index : {Report, Subtotal, Delete, Clear})
        order.append(lblListGroup.value(index));
    return order;
}

void ExpressionForm::setKeyboardOrder()
{
    const QList<QWidget*> order = keyboardOrder();
    for (FormLabel* button : pressableLabels())
        button->setClickable(true);
    // Each call places the second widget right after the first, so the pairs must run from front
    // to back for the chain to hold: a-b, then b-c. The 22 widgets make 21 calls.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void ExpressionForm::connectControls()
{
    // The key is copied into the lambda because the iterator moves on and is gone by the time a
    // click arrives. Only labels already in the map are connected.
    for (auto it = lblGroup.cbegin(); it != lblGroup.cend(); ++it)
        connect(it.value(), &FormLabel::clicked, this, [this, i = it.key()] { lblGroup_Click(i); });
    for (auto it = lblListGroup.cbegin(); it != lblListGroup.cend(); ++it)
        connect(it.value(), &FormLabel::clicked, this, [this, i = it.key()] { lblListGroup_Click(i); });
    connect(Timer1, &QTimer::timeout, this, &ExpressionForm::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &ExpressionForm::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &ExpressionForm::Timer3_Timer);
    // textChanged also fires for setText, not just for typing. ExprText_Change counts on this:
    // after replacing full-width characters it returns, and the nested call handles the narrow
    // text.
    connect(ExprText, &QLineEdit::textChanged, this, &ExpressionForm::ExprText_Change);
    connect(Label3, &FormLabel::clicked, this, &ExpressionForm::Label3_Click);
    setKeyboardOrder();
    connect(lblResult, &FormLabel::mousePressed, this, &ExpressionForm::lblResult_MouseDown);
    connect(Label2, &FormLabel::mousePressed, this, &ExpressionForm::Label2_MouseDown);
    connect(Label5, &FormLabel::mousePressed, this, &ExpressionForm::Label5_MouseDown);
    connect(lblSpeak1, &FormLabel::clicked, this, &ExpressionForm::lblSpeak1_Click);
    connect(lblSpeak2, &FormLabel::clicked, this, &ExpressionForm::lblSpeak2_Click);
    for (auto it = cmdPlay.cbegin(); it != cmdPlay.cend(); ++it)
        connect(it.value(), &QToolButton::clicked, this, [this, i = it.key()] { cmdPlay_Click(i); });
    // Qt counts header sections from 0 while the handler counts columns from 1, so a click on the
    // first column arrives as 1.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView1_ColumnClick(section + 1); });
    // The model only reports the edit; accepting it runs after the editor has closed.
    connect(tape, &TapeModel::expressionEdited, this, &ExpressionForm::ListView1_AfterLabelEdit, Qt::QueuedConnection);
    // One connection serves both options: radio buttons with the same parent exclude each other,
    // so choosing Option2 unchecks Option1 and sends false.
    connect(Option1, &QRadioButton::toggled, &m_voice, &TapeVoice::setReadsValues);
    connect(&m_voice, &TapeVoice::rowChecked, this, &ExpressionForm::selectTapeRecord);

    connect(mnuHelpForm, &QAction::triggered, this, &ExpressionForm::mnuHelpForm_Click);
    connect(mnuAbout, &QAction::triggered, this, &ExpressionForm::mnuAbout_Click);
    connect(mnuFormula, &QAction::triggered, this, &ExpressionForm::mnuFormula_Click);
    connect(mnuCaiWu, &QAction::triggered, this, &ExpressionForm::mnuCaiWu_Click);
    connect(mnuEquation, &QAction::triggered, this, &ExpressionForm::mnuEquation_Click);
    connect(mnuUnit, &QAction::triggered, this, &ExpressionForm::mnuUnit_Click);
    // Merely opening this menu selects the general style, even if no item is picked. For
    // scientific form with 4 places the places must therefore be chosen first and the style
    // afterwards; the other way round ends in the general style.
    connect(mnuNormal, &QMenu::aboutToShow, this, &ExpressionForm::mnuNormal_Click);
    // The lambda drops the checked flag that triggered carries. Connected directly, that flag
    // would convert to int and arrive as the number of places.
    connect(mDeci0, &QAction::triggered, this, [this] { mDeci_Click(0); });
    connect(mDeci2, &QAction::triggered, this, [this] { mDeci_Click(2); });
    connect(mDeci4, &QAction::triggered, this, [this] { mDeci_Click(4); });
    connect(mDeci8, &QAction::triggered, this, [this] { mDeci_Click(8); });
    // The style handlers only store the choice. Timer1_Timer reads it at every tick, so a result
    // already fully shown keeps its form until the next reveal.
    connect(mnuScience, &QAction::triggered, this, &ExpressionForm::mnuScience_Click);
    connect(mnuThousand, &QAction::triggered, this, &ExpressionForm::mnuThousand_Click);
    connect(mnuConvertC, &QAction::triggered, this, &ExpressionForm::mnuConvertC_Click);
    connect(mnuConvertE, &QAction::triggered, this, &ExpressionForm::mnuConvertE_Click);
    connect(mnuExport, &QAction::triggered, this, &ExpressionForm::mnuExport_Click);
    connect(mnuPrint, &QAction::triggered, this, &ExpressionForm::mnuPrint_Click);
    // Fires however the menu closes, with or without a choice. The export and print handlers mark
    // their own runs in m_menuRanOwnItem.
    connect(MMcopy, &QMenu::aboutToHide, this, &ExpressionForm::MMcopy_Hide);
}
