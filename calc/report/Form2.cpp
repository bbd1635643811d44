/*
 * Shows the tape a second time with row numbers and lets the user have it read back. The list
 * views a NumberedTapeProxy over the tape model, so changes to the tape arrive as model signals.
 * Header clicks and a menu action start a check through the TapeVoice, whose rowChecked signal
 * comes back to select a row. The list has no layout, so an event filter on the central widget
 * keeps its size in step.
 */
#include "Form2.h"
#include "AccessibleTexts.h"
#include "FontMap.h"
#include "NumberedTapeProxy.h"
#include "TapeModel.h"
#include "TapeViews.h"
#include "TapeVoice.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>

namespace {
constexpr int kClientWidthTwips = 9765;
constexpr int kClientHeightTwips = 3090;
constexpr int kListMarginTwips = 30;
// One width per proxy column. They add up to 9950, more than the client's 9765, so the last column
// runs past the right edge at the opening size.
constexpr int kColumnWidthsTwips[] = {600, 7000, 2350};
} // namespace

Form2::Form2(TapeModel& tape, TapeVoice& voice, QWidget* parent)
    : QMainWindow(parent)
    , m_voice(voice)
{
    m_rows = new NumberedTapeProxy(this);
    m_rows->setSourceModel(&tape);
    // The order counts: the list takes m_rows as its model, the accessible texts need the list,
    // and Form_Load can set column widths only once the model has given the header its sections.
    createControls();
    createMenus();
    WindowHelpers::closeOnEscape(this);
    connect(&m_voice, &TapeVoice::rowChecked, this, &Form2::selectRow);
    Form_Load();
}

void Form2::createControls()
{
    setWindowTitle(QStringLiteral("汇总报告"));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    client->installEventFilter(this);

    ListView1 = new TapeView(client);
    ListView1->move(twips(kListMarginTwips), twips(kListMarginTwips));
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setModel(m_rows);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView1_ColumnClick(section + 1); });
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
    // What screen readers call the window's controls.
    setAccessibleTexts({
        {centralWidget(), QStringLiteral("汇总报告"), QStringLiteral("纪录带的全部纪录")},
        {ListView1, QStringLiteral("汇总报告列表"), QStringLiteral("纪录带的全部纪录，带行号；点击标题栏，有声核对过程或结果")},
        {bar, QStringLiteral("菜单栏"), QStringLiteral("关闭本窗、刷新数据、语音核对")},
    });
}

void Form2::Form_Load()
{
    for (int i = 0; i < int(std::size(kColumnWidthsTwips)); ++i)
        ListView1->setColumnWidth(i, twips(kColumnWidthsTwips[i]));
    resize(twips(kClientWidthTwips), twips(kClientHeightTwips) + menuBar()->sizeHint().height());
}

void Form2::Form_Resize()
{
    if (isMinimized())
        return;
    const QSize client = centralWidget()->size();
    // The list starts at 30, so 20 stay free at the right and 70 below: a client of 9765 by 3090
    // gives a list of 9715 by 2990.
    const QSize list(client.width() - twips(50), client.height() - twips(100));
    if (list.width() > 0 && list.height() > 0)
        ListView1->resize(list);
}

void Form2::mnuRefresh_Click() { ListView1->viewport()->update(); }

void Form2::mReadAll_Click() { m_voice.voiceCheck().ChkListWithSound(int(CheckMode::WholeRecord)); }

void Form2::ListView1_ColumnClick(int column) { m_voice.voiceCheck().startCheck(column); }

void Form2::selectRow(int row) { ListView1->selectRow1(row); }

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void Form2::closeEvent(QCloseEvent* event)
{
    // A voice check runs in this window; closing it ends the check.
    m_voice.readers().stop();
    // Accepting the event only hides the window; this flag tells holders of the pointer not to
    // show it again.
    m_closed = true;
    event->accept();
}
