// The clock window's controls, placed in twips as the form lays them out.
#include "AccessibleTexts.h"
#include "ClockIcon.h"
#include "FontMap.h"
#include "Twips.h"
#include "frmClock.h"

namespace {

constexpr int kClientWidth = 5925;
constexpr int kClientHeight = 2385;

const QColor kSilver(192, 192, 192);
const QColor kDisplayText(0, 255, 0);

// Three lines, each ended by a line break as the form's text is.
const QString kLabel1Text = QStringLiteral("  “汞”原子钟是目前世界上最准确的计时器，它比曾经是世界上\r\n"
                                           "最准的“铯钟”还要精确1000倍。本程序将使你的计算机与美国国\r\n"
                                           "家标准与技术研究院的“汞”原子钟校准。\r\n");

// What screen readers call each control; the time and the status are read with their texts.
void describeControls(frmClock& f)
{
    setAccessibleTexts({
        {f.Label1, QStringLiteral("说明"), QString(kLabel1Text).remove(u'\r').remove(u'\n').trimmed()},
        {f.Line1.value(0), QStringLiteral("分隔线"), QStringLiteral("分隔线的暗边")},
        {f.Line1.value(1), QStringLiteral("分隔线"), QStringLiteral("分隔线的亮边")},
        {f.CurrentSystemTime, QStringLiteral("系统时间"), QStringLiteral("计算机当前的日期和时间")},
        {f.lblError, QStringLiteral("状态"), QStringLiteral("校准的进展和结果")},
        {f.ButtonCheck, QStringLiteral("校准"), QStringLiteral("从时间服务器取得时间，校准计算机的时钟")},
        {f.ButtonExit, QStringLiteral("退出"), QStringLiteral("关闭本窗")},
    });
    hideFromScreenReaders({f.Line1.value(0), f.Line1.value(1)});
    f.CurrentSystemTime->setLive(true);
    f.lblError->setLive(true);
}

} // namespace

FormLabel* frmClock::addLabel(const QRect& g, const QFont& font)
{
    auto* label = new FormLabel(this);
    label->setGeometry(twipsRect(g.x(), g.y(), g.width(), g.height()));
    label->setFont(font);
    label->setForeColor(palette().color(QPalette::WindowText));
    return label;
}

QPushButton* frmClock::addButton(const QRect& g, const QString& text)
{
    auto* button = new QPushButton(text, this);
    button->setGeometry(twipsRect(g.x(), g.y(), g.width(), g.height()));
    button->setFont(FontMap::chinese(9));
    button->setAutoDefault(true); // Enter presses the button that has the focus, as on Windows
    QPalette p = button->palette();
    p.setColor(QPalette::Button, kSilver);
    button->setPalette(p);
    return button;
}

// One half of the etched separator: a one-pixel line from `from` to x = `toX`.
void frmClock::addEtchedLine(QPoint from, int toX, QPalette::ColorRole role)
{
    auto* line = new QFrame(this);
    line->setGeometry(twips(from.x()), twips(from.y()), twips(toX) - twips(from.x()) + 1, 1);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, palette().color(role));
    line->setPalette(p);
    Line1.append(line);
}

void frmClock::createControls()
{
    setWindowTitle(QStringLiteral("“汞”原子钟"));
    setWindowIcon(clockIcon());
    setFixedSize(twips(kClientWidth), twips(kClientHeight));

    Label1 = addLabel({210, 225, 5370, 615}, FontMap::chinese(9));
    // The form's line breaks are CR LF; a label breaks on LF alone.
    Label1->setText(QString(kLabel1Text).remove(u'\r'));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    addEtchedLine({75, 960}, 5730, QPalette::Dark);
    addEtchedLine({60, 975}, 5715, QPalette::Light);

    CurrentSystemTime = addLabel({525, 1275, 3675, 315}, FontMap::font(QStringLiteral("宋体"), 10.5));
    CurrentSystemTime->setAlignment(Qt::AlignCenter);
    CurrentSystemTime->setBordered(true);
    CurrentSystemTime->setForeColor(kDisplayText);
    CurrentSystemTime->setBackColor(QColor(Qt::black));
    CurrentSystemTime->setText(QStringLiteral("?"));

    lblError = addLabel({525, 1890, 3675, 255}, FontMap::chinese(9));
    lblError->setAlignment(Qt::AlignCenter);

    ButtonCheck = addButton({4560, 1290, 1005, 285}, QStringLiteral("校准"));
    ButtonExit = addButton({4545, 1875, 1050, 285}, QStringLiteral("退出"));
    connect(ButtonCheck, &QPushButton::clicked, this, &frmClock::ButtonCheck_Click);
    connect(ButtonExit, &QPushButton::clicked, this, &frmClock::ButtonExit_Click);
    describeControls(*this);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmClock::Timer1_Timer);
    Timer1->start();
    Timer3 = new QTimer(this); // off until the window loads
    connect(Timer3, &QTimer::timeout, this, &frmClock::Timer3_Timer);
}
