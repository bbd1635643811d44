#include "TapeViews.h"
#include "FontMap.h"
#include "QuietScrollBar.h"

#include <QHeaderView>

TapeView::TapeView(QWidget* parent)
    : QTableView(parent)
{
    setFont(FontMap::font(QStringLiteral("Arial"), 9));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A list of rows: the arrows move between them, Tab leaves the list instead of trapping
    // the keyboard in its cells.
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 2);
    QHeaderView* columns = horizontalHeader();
    columns->setFont(FontMap::chinese(9));
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal));
    // They fill their whole rectangles: their repaints need nothing behind them repainted.
    // (Set once they are in place: taking a scroll bar in resets the attribute.)
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TapeView::selectRow1(int row)
{
    QAbstractItemModel* rows = model();
    if (!rows || row < 1 || row > rows->rowCount())
        return;
    const QModelIndex index = rows->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}
