/*
 * Builds the report window and serves as the voice check's host. The tape's rows are copied into a
 * three-column list, and the check reads its rows from that list, not from the tape. Clicks and
 * timer ticks are passed on to the check, while the readers switch Timer1 on and off through a
 * callback installed here. Each row being read is selected both in the list and, through the
 * owner, in the main window's tape.
 */
#include "Form2.h"
#include "FontMap.h"
#include "NumberFormats.h"
#include "TapeModel.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenuBar>

namespace {
constexpr int kClientWidthTwips = 9765;
constexpr int kClientHeightTwips = 3090;
constexpr int kListMarginTwips = 30;

struct Column {
    const char* header;
    int widthTwips;
};
// The order matters: a click on the first, second or third header starts check mode 1, 2 or 3, and
// reportRow takes the expression and the result from columns 1 and 2.
constexpr Column kColumns[] = {{"序号", 600}, {"语音核对过程", 7000}, {"语音核对结果", 2350}};
} // namespace

// m_readers is built on m_player, and m_check on m_readers, so their declaration order in the
// class must stay. The check merely stores the reference to this window, which is still under
// construction. Form_Load comes last because it fills the list and measures the menu bar.
Form2::Form2(ProgramValues& values, Platform& platform, const TapeModel& tape, ReportOwner& owner, QWidget* parent)
    : QMainWindow(parent)
    , m_values(values)
    , m_tape(tape)
    , m_owner(owner)
    , m_player(platform.soundLibrary, platform.sound)
    , m_readers(m_player, values, [] { QCoreApplication::processEvents(); })
    , m_check(m_readers, *this)
{
    createControls();
    createMenus();
    Form_Load();
}

// Replaces the callback that captures this window with an empty one before the members are
// destroyed.
Form2::~Form2() { m_readers.setTimerSwitch({}); }

void Form2::createControls()
{
    setWindowTitle(QStringLiteral("汇总报告"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The list sits in no layout. The filter sees the central widget's resize events, and
    // Form_Resize then sizes the list by hand.
    client->installEventFilter(this);

    ListView1 = new QTreeWidget(client);
    ListView1->move(twips(kListMarginTwips), twips(kListMarginTwips));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setFont(FontMap::font(QStringLiteral("Arial"), 9));
    ListView1->header()->setFont(FontMap::chinese(9));
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    // Sections count from 0 and check modes from 1: the "语音核对过程" header is section 1 and arrives
    // as 2, CheckMode::Process.
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView1_ColumnClick(section + 1); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    // The readers decide when ticks come; while they keep the timer on, Timer1_Timer runs about
    // five times a second.
    m_readers.setTimerSwitch([this](bool enabled) { enabled ? Timer1->start() : Timer1->stop(); });
}

void Form2::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(FontMap::chinese(9));
    mnuClose = bar->addAction(QStringLiteral("关闭本窗"));
    mnuRefresh = bar->addAction(QStringLiteral("刷新数据"));
    mReadAll = bar->addAction(QStringLiteral("语音核对"));
    connect(mnuClose, &QAction::triggered, this, &Form2::mnuClose_Click);
    connect(mnuRefresh, &QAction::triggered, this, &Form2::mnuRefresh_Click);
    connect(mReadAll, &QAction::triggered, this, &Form2::mReadAll_Click);
}

void Form2::Form_Load()
{
    QStringList headers;
    for (const Column& c : kColumns)
        headers << QString::fromUtf8(c.header);
    ListView1->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        ListView1->setColumnWidth(i, twips(kColumns[i].widthTwips));
    // The client size leaves out the menu bar, so its height is added to keep the full client
    // height for the list.
    resize(twips(kClientWidthTwips), twips(kClientHeightTwips) + menuBar()->sizeHint().height());
    mnuRefresh_Click();
}

void Form2::Form_Resize()
{
    // A minimised window leaves the list at its last size, and so does a client area too small for
    // the margins.
    if (isMinimized())
        return;
    const QSize client = centralWidget()->size();
    const QSize list(client.width() - twips(50), client.height() - twips(100));
    if (list.width() > 0 && list.height() > 0)
        ListView1->resize(list);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed here; the base class still decides whether it is filtered.
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // A voice check runs in this window; closing it ends the check.
    m_readers.stop();
    m_closed = true;
    event->accept();
}

void Form2::appendRow(int number, const QString& expression, const QString& result)
{
    ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(number), expression, result}));
}

void Form2::mnuRefresh_Click()
{
    // Rebuilds the list from nothing, so repeated calls add no duplicates. Tape rows count from 0
    // and report rows from 1: tape row 0 is listed as number 1.
    ListView1->clear();
    for (qsizetype i = 0; i < m_tape.size(); ++i) {
        const TapeModel::Row& row = m_tape.row(i);
        appendRow(int(i + 1), row.expression, row.result);
    }
}

ReportRow Form2::reportRow(int row) const
{
    // Report row 1 is item 0. A number outside the list finds no item and gives a row with two
    // empty texts.
    const QTreeWidgetItem* item = ListView1->topLevelItem(row - 1);
    return item ? ReportRow{item->text(1), item->text(2)} : ReportRow{};
}

QString Form2::resultForReading(const QString& resultText) const
{
    // A text that can't be read as a number counts as 0, which is why the check cuts "St1=" off a
    // subtotal before asking.
    const double value = NumberFormats::readNumber(resultText).value_or(0);
    return DisplayForms::spoken(value, m_values.DecimalPlaces);
}

void Form2::selectCheckedRow(int row)
{
    if (QTreeWidgetItem* item = ListView1->topLevelItem(row - 1)) {
        ListView1->setCurrentItem(item);
        ListView1->scrollToItem(item);
    }
    // The owner is told even when the list has no such row.
    m_owner.selectTapeRecord(row);
}
