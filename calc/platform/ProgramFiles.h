#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The program's own data files (the sound library, the help page): beside the program in the
// build tree, in the share folder of an installed tree (bin/../share/numbrix3).
struct ProgramFiles {
    // The first place that holds name; when none does, the place beside the program, so that a
    // message about the missing file names where it was expected.
    static QString find(const QString& name, const QString& programFolder = QCoreApplication::applicationDirPath())
    {
        const QDir folder(programFolder);
        const QString beside = folder.filePath(name);
        const QString shared = QDir::cleanPath(folder.filePath(QStringLiteral("../share/numbrix3/") + name));
        for (const QString& candidate : {beside, shared})
            if (QFileInfo(candidate).isFile())
                return candidate;
        return beside;
    }
};
