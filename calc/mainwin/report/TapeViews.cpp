#include "TapeViews.h"
#include "FontMap.h"

#include <QHeaderView>
#include <QTreeView>

namespace TapeViews {

void setUp(QTreeView* view)
{
    view->setRootIsDecorated(false);
    // Every row is as high as the first, so an added row lays out nothing above it.
    view->setUniformRowHeights(true);
    view->setItemsExpandable(false);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setFont(FontMap::font(QStringLiteral("Arial"), 9));
    view->header()->setFont(FontMap::chinese(9));
    view->header()->setSectionsClickable(true);
    view->header()->setStretchLastSection(false);
}

void selectRow(QTreeView* view, int row)
{
    QAbstractItemModel* model = view->model();
    if (!model || row < 1 || row > model->rowCount())
        return;
    const QModelIndex index = model->index(row - 1, 0);
    view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

} // namespace TapeViews
