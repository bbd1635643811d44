#include <ProgramFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Beside the program first (the build tree), then the installed share folder.
TEST(ProgramFiles, BesideTheProgramThenInTheShareFolder)
{
    const struct {
        bool beside, shared;
        const char* expected;
    } cases[] = {
        {true, true, "bin/RESOURCE.dll"},
        {true, false, "bin/RESOURCE.dll"},
        {false, true, "share/numbrix3/RESOURCE.dll"},
        {false, false, "bin/RESOURCE.dll"},
    };
    for (const auto& c : cases) {
        QTemporaryDir tree;
        const auto place = [&](bool present, const QString& file) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(tree.filePath(file)).path()));
            if (present) {
                QFile f(tree.filePath(file));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        };
        place(c.beside, QStringLiteral("bin/RESOURCE.dll"));
        place(c.shared, QStringLiteral("share/numbrix3/RESOURCE.dll"));
        EXPECT_EQ(ProgramFiles::find(QStringLiteral("RESOURCE.dll"), tree.filePath(QStringLiteral("bin"))),
                  tree.filePath(QLatin1String(c.expected)))
            << c.beside << c.shared;
    }
}

} // namespace
