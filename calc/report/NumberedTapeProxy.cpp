/*
 * Puts a computed number column before the columns of a flat source model. Rows map one to one and
 * columns shift by one, so mapToSource and mapFromSource need only arithmetic, and the counts are
 * asked of the source each time. Since nothing is cached, views stay right only because the
 * source's change signals are passed on as this model's own, each "about to" signal opening a
 * change that its partner closes.
 */
#include "NumberedTapeProxy.h"

namespace {
const QString kHeaders[3] = {QStringLiteral("序号"), QStringLiteral("语音核对过程"), QStringLiteral("语音核对结果")};
constexpr int kNumberColumn = 0;
} // namespace

void NumberedTapeProxy::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    for (const QMetaObject::Connection& c : m_connections)
        disconnect(c);
    // Only the connections made here are dropped; left in place, a former source would go on
    // announcing changes to rows this model no longer shows.
    m_connections.clear();
    QAbstractProxyModel::setSourceModel(source);
    if (source)
        forwardSourceSignals(source);
    endResetModel();
}

// Rows keep their numbers when rows are added at the end, the tape's only insertion; a removal
// renumbers the rows after it, so their number column changes too.
void NumberedTapeProxy::forwardSourceSignals(QAbstractItemModel* source)
{
    // The slots are lambdas, which cannot be named to disconnect them later, so each connection's
    // handle is kept.
    auto keep = [this](QMetaObject::Connection c) { m_connections << c; };
    keep(connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                 [this](const QModelIndex&, int first, int last) { beginInsertRows({}, first, last); }));
    keep(connect(source, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); }));
    keep(connect(source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                 [this](const QModelIndex&, int first, int last) { beginRemoveRows({}, first, last); }));
    keep(connect(source, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
        endRemoveRows();
        // Runs after endRemoveRows, when rowCount() is already the new count. Removing row 1 of
        // five leaves four, and rows 1 to 3 now show 2 to 4; removing the last row leaves nothing
        // to renumber.
        if (first < rowCount())
            emit dataChanged(index(first, kNumberColumn), index(rowCount() - 1, kNumberColumn));
    }));
    keep(connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); }));
    keep(connect(source, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); }));
    keep(connect(source, &QAbstractItemModel::dataChanged, this,
                 [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                     emit dataChanged(mapFromSource(topLeft), mapFromSource(bottomRight), roles);
                 }));
}

QModelIndex NumberedTapeProxy::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    // The index carries no internal pointer: row and column alone identify a cell, which is all
    // the mapping uses.
    return createIndex(row, column);
}

int NumberedTapeProxy::rowCount(const QModelIndex& parent) const
{
    // A valid parent has no rows, which keeps the table flat; without a source the model is empty.
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->rowCount();
}

int NumberedTapeProxy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() ? 0 : sourceModel()->columnCount() + 1;
}

QVariant NumberedTapeProxy::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // The number comes from the row's present position, so row 0 shows "1" and no number is stored
    // that could go stale. Roles other than display get nothing.
    if (index.column() == kNumberColumn)
        return role == Qt::DisplayRole ? QVariant(QString::number(index.row() + 1)) : QVariant();
    return sourceModel()->data(mapToSource(index), role);
}

QVariant NumberedTapeProxy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return kHeaders[section];
    return {};
}

// The report is read-only: its rows are edited on the tape.
Qt::ItemFlags NumberedTapeProxy::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

QModelIndex NumberedTapeProxy::mapToSource(const QModelIndex& proxyIndex) const
{
    // The number column has no counterpart in the source, so it maps to an invalid index.
    if (!proxyIndex.isValid() || proxyIndex.column() == kNumberColumn || !sourceModel())
        return {};
    return sourceModel()->index(proxyIndex.row(), proxyIndex.column() - 1);
}

QModelIndex NumberedTapeProxy::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    // Going through index() adds the range check: source column 1 becomes column 2, and a row
    // beyond the end becomes invalid.
    return index(sourceIndex.row(), sourceIndex.column() + 1);
}
