/*
 * Runs the write as a chain of steps, each of which ends it through one helper that records the
 * reason and returns false.
 */
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("无法建立文件夹 ") + folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    // A short count fails as well. The reason is copied first, because cancelWriting() sets an
    // error text of its own.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    // commit() flushes, syncs and renames; a failure leaves the old file in place.
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace WholeFile
