#pragma once
#include <QIdentityProxyModel>

class QFileInfo;

// The size, type and date columns of the file dialog's lists, written in Chinese whatever
// the system's locale: Qt writes them in the system locale ("Folder", "500 bytes", "2 Jan"),
// which its translations do not reach.
class ChineseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;

    static QString size(const QFileInfo& file);
    static QString type(const QFileInfo& file);
    static QString modified(const QFileInfo& file);
};
