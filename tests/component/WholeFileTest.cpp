/*
 * Tries writeWholeFile() on paths that are something other than a plain file: a FIFO, a device, a
 * folder, and links that are relative, chained, dangling or looped. Each test builds these in a
 * temporary folder, makes the call, then checks the result, the reason given and what the folder
 * holds afterwards. Links and special files are examined with lstat(), which looks at the name
 * itself and does not follow it.
 */
#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace component;

namespace {

class WholeFileWrite : public ::testing::Test {
protected:
    QString at(const QString& name) const { return dir.filePath(name); }
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        // The marker keeps a file that cannot be opened from passing as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    static void makeLink(const QString& target, const QString& link)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    static bool isLink(const QString& path)
    {
        struct stat info{};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
    }
    // Every name in the folder: a temporary file left behind shows here.
    QStringList names(const QString& folder) const
    {
        // Without QDir::System the list would leave out FIFOs, devices and dangling links, which
        // these tests create and count.
        return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
};

// A device or a FIFO at the chosen path is not ours: replacing it with a plain file would
// break whatever uses it (as root, /dev/null itself).
TEST_F(WholeFileWrite, RefusesWhatIsNotARegularFileAndLeavesItAsItWas)
{
    QStringList targets{at(QStringLiteral("fifo"))};
    ASSERT_EQ(::mkfifo(QFile::encodeName(targets[0]).constData(), 0600), 0);
    const QString device = at(QStringLiteral("null"));
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        targets << device; // needs the right to make devices, which a test may not have
    targets << at(QStringLiteral("folder"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    for (const QString& target : targets) {
        struct stat before{};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &before), 0);
        QString why;
        EXPECT_FALSE(writeWholeFile(target, "rows\n", &why)) << target.toStdString();
        EXPECT_TRUE(why.contains(QLatin1String("is not a regular file"))) << why.toStdString();
        struct stat after{};
        ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << target.toStdString();
        // The same inode number shows that the object itself is still there, not a new one of the
        // same kind put in its place.
        EXPECT_EQ(after.st_ino, before.st_ino) << target.toStdString();
    }
    // Each target accounts for one name: without the device there are two targets, so two names
    // are expected.
    EXPECT_EQ(names(dir.path()).size(), targets.size()) << names(dir.path()).join(' ').toStdString();
}

// A link stays a link: its target gets the new contents, written beside the target.
TEST_F(WholeFileWrite, WritesThroughSymbolicLinksToTheirTargets)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("real")));
    const QString real = at(QStringLiteral("real/registry.ini"));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old\n");
    file.close();
    // Narrower than the mode a new file usually gets, so a replacement that did not take over the
    // old mode would show.
    ASSERT_TRUE(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString relativeLink = at(QStringLiteral("relative.ini"));
    makeLink(QStringLiteral("real/registry.ini"), relativeLink);
    const QString chained = at(QStringLiteral("chained.ini"));
    // Two steps lead to the file: chained.ini to relative.ini, and that to real/registry.ini.
    makeLink(relativeLink, chained);

    for (const QString& link : {relativeLink, chained}) {
        QString why;
        // Contains the link's name, so the second write cannot pass on what the first one left
        // behind.
        const QByteArray text = "written through " + QFileInfo(link).fileName().toUtf8() + "\n";
        ASSERT_TRUE(writeWholeFile(link, text, &why)) << why.toStdString();
        EXPECT_TRUE(isLink(link)) << link.toStdString();
        EXPECT_EQ(contents(real), text);
    }
    // Qt gives owner, user, group and others one hex digit each. The mask drops the owner digit,
    // and what remains must be 0x0600: read and write for the user, nothing for the rest.
    EXPECT_EQ(QFileInfo(real).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser)
        << "the target keeps its mode";
    EXPECT_EQ(names(at(QStringLiteral("real"))), QStringList{QStringLiteral("registry.ini")});

    // A dangling link names the file to make.
    const QString dangling = at(QStringLiteral("dangling.csv"));
    // The folder exists but new.csv does not, so the write has to create it at the link's target
    // and leave the link alone.
    makeLink(at(QStringLiteral("real/new.csv")), dangling);
    QString why;
    ASSERT_TRUE(writeWholeFile(dangling, "new\n", &why)) << why.toStdString();
    EXPECT_TRUE(isLink(dangling));
    EXPECT_EQ(contents(at(QStringLiteral("real/new.csv"))), "new\n");
}

TEST_F(WholeFileWrite, ALinkLoopIsNamedAndNothingIsWritten)
{
    // Each link names the other, so no real file is ever reached.
    makeLink(at(QStringLiteral("b")), at(QStringLiteral("a")));
    makeLink(at(QStringLiteral("a")), at(QStringLiteral("b")));
    QString why;
    EXPECT_FALSE(writeWholeFile(at(QStringLiteral("a")), "x", &why));
    EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(ELOOP)))) << why.toStdString();
    EXPECT_TRUE(isLink(at(QStringLiteral("a"))));
    // Just the two links: the failed write added no file beside them.
    EXPECT_EQ(names(dir.path()).size(), 2);
}

} // namespace
