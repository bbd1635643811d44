#pragma once
// The shared objects mapped into this process, read from /proc/self/maps.
#include <QFile>
#include <QStringList>
#include <string>

inline QStringList loadedLibraries()
{
    QStringList paths;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return paths;
    // readAll, not atEnd: the file reports a size of 0 until it is read.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // address perms offset device inode path
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 6 && fields[5].contains(".so")) {
            const QString path = QFile::decodeName(fields[5]);
            if (!paths.contains(path))
                paths << path;
        }
    }
    return paths;
}

// The loaded libraries named as given, as "libQt6Gui.so", with any version suffix; one path
// a line, so that a failed comparison reads well.
inline std::string loadedOf(const QStringList& names)
{
    QStringList found;
    for (const QString& path : loadedLibraries()) {
        const QString file = path.section(QLatin1Char('/'), -1);
        for (const QString& name : names)
            if (file == name || file.startsWith(name + QLatin1Char('.')))
                found << path;
    }
    return found.join(QLatin1Char('\n')).toStdString();
}
