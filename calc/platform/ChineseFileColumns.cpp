/*
 * Replaces the display text of a file list's size, type and date columns, and passes names, other
 * roles and other columns through unchanged. Each text is computed from the QFileInfo of the row,
 * so nothing is cached here.
 */
#include "ChineseFileColumns.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>

namespace {
const QLocale kChinese(QLocale::Chinese, QLocale::China);
// The columns of QFileSystemModel.
enum Column { Name, Size, Type, Modified };
} // namespace

QVariant ChineseFileColumns::data(const QModelIndex& index, int role) const
{
    // The cast succeeds only when the file system model is the direct source; with another proxy
    // in between, the source's own texts show.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || index.column() == Name || !files)
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case Size: return size(file);
    case Type: return type(file);
    case Modified: return modified(file);
    default: return QIdentityProxyModel::data(index, role);
    }
}

QString ChineseFileColumns::size(const QFileInfo& file)
{
    // Traditional format counts in steps of 1024 with two decimals, so 1536 bytes read as 1.50 of
    // the next unit.
    return file.isDir() ? QString() : kChinese.formattedDataSize(file.size(), 2, QLocale::DataSizeTraditionalFormat);
}

QString ChineseFileColumns::type(const QFileInfo& file)
{
    if (file.isDir())
        return QStringLiteral("文件夹");
    // Only the part after the last dot counts: "a.tar.gz" becomes "GZ 文件".
    const QString suffix = file.suffix();
    return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
}

QString ChineseFileColumns::modified(const QFileInfo& file)
{
    return kChinese.toString(file.lastModified(), QLocale::ShortFormat);
}
