/*
 * Checks the lookup order of the two ProgramFiles finders against real files. A table gives, for
 * each case, which of the two candidate files exist and which path must come back. The loop builds
 * a new temporary tree per row, creates the files that row asks for, then calls the finder with
 * the tree's bin folder as the program's folder.
 */
#include <ProgramFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Beside the program first (the build tree), then the installed share or library folder.
TEST(ProgramFiles, BesideTheProgramThenInTheInstalledFolder)
{
    using Lookup = QString (*)(const QString&, const QString&);
    const struct {
        Lookup find;
        const char* name;
        const char* installedFolder;
        bool beside, installed;
        const char* expected;
    } cases[] = {
        {ProgramFiles::find, "RESOURCE.dll", "share/numbrix3/", true, true, "bin/RESOURCE.dll"},
        {ProgramFiles::find, "RESOURCE.dll", "share/numbrix3/", true, false, "bin/RESOURCE.dll"},
        {ProgramFiles::find, "RESOURCE.dll", "share/numbrix3/", false, true, "share/numbrix3/RESOURCE.dll"},
        {ProgramFiles::find, "RESOURCE.dll", "share/numbrix3/", false, false, "bin/RESOURCE.dll"},
        {ProgramFiles::findModule, "numbrix3_audio.so", NUMBRIX3_PRIVATE_LIBDIR "/", true, true, "bin/numbrix3_audio.so"},
        {ProgramFiles::findModule, "numbrix3_audio.so", NUMBRIX3_PRIVATE_LIBDIR "/", false, true, NUMBRIX3_PRIVATE_LIBDIR "/numbrix3_audio.so"},
        {ProgramFiles::findModule, "numbrix3_audio.so", NUMBRIX3_PRIVATE_LIBDIR "/", false, false, "bin/numbrix3_audio.so"},
    };
    for (const auto& c : cases) {
        QTemporaryDir tree;
        const auto place = [&](bool present, const QString& file) {
            // The folder is made even when the file is to be absent, so a miss comes from the file
            // alone.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.filePath(file)).path()));
            if (present) {
                QFile f(tree.filePath(file));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        };
        const QString name = QLatin1String(c.name);
        place(c.beside, QStringLiteral("bin/") + name);
        place(c.installed, QLatin1String(c.installedFolder) + name);
        EXPECT_EQ(c.find(name, tree.filePath(QStringLiteral("bin"))), tree.filePath(QLatin1String(c.expected)))
            << c.name << c.beside << c.installed;
    }
}

} // namespace
