#pragma once
#include <QAbstractProxyModel>

// The tape as the report lists it: a first column with the 1-based row number before the
// tape's own columns, under the report's headers. It holds no rows of its own.
class NumberedTapeProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit NumberedTapeProxy(QObject* parent = nullptr) : QAbstractProxyModel(parent) {}

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    void forwardSourceSignals(QAbstractItemModel* source);
    QList<QMetaObject::Connection> m_connections;
};
