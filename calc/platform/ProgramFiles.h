#pragma once
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>

// The program's own files: beside the program in the build tree; in an installed tree its
// data (the sound library, the help page) in bin/../share/numbrix3 and its modules (the sound
// output plugin) in bin/../NUMBRIX3_PRIVATE_LIBDIR (lib/<multiarch>/numbrix3).
struct ProgramFiles {
    // The first place that holds name; when none does, the place beside the program, so that a
    // message about the missing file names where it was expected.
    static QString find(const QString& name, const QString& programFolder = QCoreApplication::applicationDirPath())
    {
        return firstOf(name, programFolder, QStringLiteral("../share/numbrix3/"));
    }
    static QString findModule(const QString& name, const QString& programFolder = QCoreApplication::applicationDirPath())
    {
        return firstOf(name, programFolder, QStringLiteral("../" NUMBRIX3_PRIVATE_LIBDIR "/"));
    }

private:
    static QString firstOf(const QString& name, const QString& programFolder, const QString& installedFolder)
    {
        const QDir folder(programFolder);
        const QString beside = folder.filePath(name);
        const QString installed = QDir::cleanPath(folder.filePath(installedFolder + name));
        for (const QString& candidate : {beside, installed})
            if (QFileInfo(candidate).isFile())
                return candidate;
        return beside;
    }
};
