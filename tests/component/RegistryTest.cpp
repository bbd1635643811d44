/*
 * Saves, reloads and searches registry files in a temporary folder and compares what comes back
 * with sample entries. A test writes raw text or registers through one Registry, then often opens
 * the path with a second one, so that the answer comes from disk and not from memory. RegistryFile
 * supplies the folder and a sample class and type library that refer to each other;
 * RegistrySearchOrder extends it with several registries searched in order. A Registry is loaded
 * or updated before it is asked anything, and error() is read after a failure. The path tests work
 * through environment variables, which the whole process shares.
 */
#include <Registry.h>
#include <RegistrySearch.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace component;

namespace {

const QUuid kClass = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QUuid kLib = QUuid::fromString(QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}"));
// Registered only as an interface, so it also serves as an id that findClass() must not find.
const QUuid kIface = QUuid::fromString(QStringLiteral("{bbbbbbbb-cccc-dddd-eeee-ffffffffffff}"));

class RegistryFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("registry.ini")); }
    void write(const QByteArray& text)
    {
        QFile f(path());
        // WriteOnly empties an existing file first, so each call replaces the whole registry.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Fills text, flag, number and id fields with values that can be told from empty ones. Tests
    // compare the whole struct, so a field lost on the way to disk and back makes them fail.
    static ClassRegistration sampleClass()
    {
        ClassRegistration e;
        e.clsid = kClass;
        e.typeName = QStringLiteral("Sample Control");
        e.library = QStringLiteral("/opt/sample/libsample.so");
        e.threadingModel = QStringLiteral("Apartment");
        e.progId = QStringLiteral("SAMPLE.Ctrl.1");
        e.insertable = true;
        e.control = true;
        e.toolboxBitmap = QStringLiteral("/opt/sample/libsample.so,1");
        e.miscStatus = 0x20591;
        // Refers to the library from sampleLib(); the version is text here but two numbers, 1 and
        // 0, in findTypeLib().
        e.typeLib = kLib;
        e.typeLibVersion = QStringLiteral("1.0");
        return e;
    }
    static TypeLibrary sampleLib()
    {
        // No version is set here, and the tests find the library as 1.0, so they rely on the
        // defaults of TypeLibrary.
        TypeLibrary lib;
        lib.libid = kLib;
        lib.name = QStringLiteral("SAMPLELib");
        lib.locale = 0x409;
        lib.helpString = QStringLiteral("Sample module");
        lib.helpFile = QStringLiteral("Sample.hlp");
        lib.flags = QStringLiteral("control");
        lib.library = QStringLiteral("/opt/sample/libsample.so");
        lib.interfaces = {{kIface, QStringLiteral("_DSample"), QStringLiteral("dispinterface"),
                           QStringLiteral("hidden dispatchable"), QStringLiteral("Dispatch interface")}};
        // The class has the id used in sampleClass() and names the interface above. The last id
        // stays null, so the comparison also covers an id that is absent.
        lib.coClasses = {{kClass, QStringLiteral("Sample"), QStringLiteral("creatable control"),
                          QStringLiteral("Sample Control"), kIface, QUuid()}};
        return lib;
    }

    QTemporaryDir dir;
};

TEST_F(RegistryFile, ClassesAndTypeLibrariesReadBackAsWritten)
{
    Registry out(path());
    // The folder is still empty; without the flag a missing file would make load() fail.
    ASSERT_TRUE(out.load(/*createIfMissing=*/true));
    out.registerClass(sampleClass());
    out.registerTypeLib(sampleLib());
    ASSERT_TRUE(out.save());

    Registry in(path());
    ASSERT_TRUE(in.load()) << in.error().toStdString();
    EXPECT_EQ(in.findClass(kClass), sampleClass());
    EXPECT_EQ(in.findProgId(QStringLiteral("SAMPLE.Ctrl.1")), kClass);
    // Case does not matter in a ProgID: the lower-case spelling finds the same class.
    EXPECT_EQ(in.findProgId(QStringLiteral("sample.ctrl.1")), kClass);
    EXPECT_EQ(in.findTypeLib(kLib, 1, 0), sampleLib());
    // The version is part of the key: 2.0 is not found though 1.0 of the same library is there.
    EXPECT_FALSE(in.findTypeLib(kLib, 2, 0));
    EXPECT_FALSE(in.findClass(kIface));
}

TEST_F(RegistryFile, UnregisteringRemovesExactlyWhatRegisteringWrote)
{
    // Written just as save() lays it out, with one blank line between sections and none at the
    // end, so that the bytes can be compared later. Version 2.0 has the same library id as the
    // sample, so removing 1.0 must spare its neighbour.
    const QByteArray before = "[CLSID\\{00000000-0000-0000-0000-000000000001}]\nName=Other\nInprocServer=/x.so\n\n"
                              "[TypeLib\\{66666666-7777-8888-9999-aaaaaaaaaaaa}\\2.0]\nName=Newer\n";
    write(before);
    Registry r(path());
    ASSERT_TRUE(r.load());
    r.registerTypeLib(sampleLib());
    r.registerClass(sampleClass());
    ASSERT_TRUE(r.save());
    // Makes sure that registering changed the file; otherwise the comparison after unregistering
    // would hold with nothing done.
    ASSERT_NE(read(), before);

    Registry u(path());
    ASSERT_TRUE(u.load());
    EXPECT_TRUE(u.unregisterTypeLib(kLib, 1, 0));
    u.unregisterClass(kClass);
    ASSERT_TRUE(u.save());
    EXPECT_EQ(read(), before);
    // The entry is already gone, and a second removal reports that with false.
    EXPECT_FALSE(u.unregisterTypeLib(kLib, 1, 0));
}

TEST_F(RegistryFile, MissingFileIsAnErrorForLookupOnly)
{
    Registry r(path());
    EXPECT_FALSE(r.load());
    EXPECT_TRUE(r.error().contains(QStringLiteral("does not exist"))) << r.error().toStdString();
    // The same object can be loaded again after a failure; with the flag, a missing file counts as
    // an empty registry.
    EXPECT_TRUE(r.load(/*createIfMissing=*/true));
}

TEST_F(RegistryFile, CorruptFileNamesTheLine)
{
    const struct {
        QByteArray text;
        const char* why;
    } cases[] = {
        {"[CLSID\\{x}]\nName=A\nthis is not ini\n", "line 3: expected name=value"},
        {"Name=A\n", "line 1: value outside any section"},
        {"[Open\nName=A\n", "line 1: malformed section header"},
        {"[A]\n[a]\n", "line 2: section [a] appears twice"},
        {"[A]\nName=\xff\xfe\n", "not UTF-8 text"},
    };
    for (const auto& c : cases) {
        write(c.text);
        Registry r(path());
        // Leave to create a missing file must not excuse a damaged one, which could then be
        // overwritten as if it were empty.
        EXPECT_FALSE(r.load(/*createIfMissing=*/true));
        EXPECT_TRUE(r.error().contains(QLatin1String("is corrupt"))) << r.error().toStdString();
        EXPECT_TRUE(r.error().contains(QLatin1String(c.why))) << r.error().toStdString();
    }
}

// Hand-edited registries: a byte-order mark is no corruption; a link loop is named as one.
TEST_F(RegistryFile, AByteOrderMarkIsReadAndALinkLoopIsNamed)
{
    // The mark is three bytes before the bracket. Taken as text, it would keep the first line from
    // starting with "[" and being read as a section header.
    write("\xEF\xBB\xBF[CLSID\\{11111111-2222-3333-4444-555555555555}]\nName=Sample Control\n"
          "InprocServer=/opt/sample/libsample.so\n");
    Registry withMark(path());
    ASSERT_TRUE(withMark.load()) << withMark.error().toStdString();
    ASSERT_TRUE(withMark.findClass(kClass));
    EXPECT_EQ(withMark.findClass(kClass)->typeName, QStringLiteral("Sample Control"));

    const QString loop = dir.filePath(QStringLiteral("loop.ini"));
    // The link points at itself, so following it fails with ELOOP.
    ASSERT_EQ(::symlink(QFile::encodeName(loop).constData(), QFile::encodeName(loop).constData()), 0);
    Registry looped(loop);
    EXPECT_FALSE(looped.load(/*createIfMissing=*/true));
    EXPECT_TRUE(looped.error().contains(QString::fromLocal8Bit(std::strerror(ELOOP)))) << looped.error().toStdString();
    // An existence check that follows links says no for a loop as well as for a missing file, so
    // the two have to be told apart.
    EXPECT_FALSE(looped.error().contains(QLatin1String("does not exist"))) << looped.error().toStdString();
}

// A registry named through a link (NUMBRIX3_REGISTRY pointing at the real one) is updated
// where it lives: unregistering must remove the entry from the real file.
TEST_F(RegistryFile, ALinkedRegistryIsUpdatedInPlaceAndStaysALink)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/registry.ini"));
    // A relative target counts from the link's own folder. The real file does not exist yet, so
    // the first update has to create it through the link.
    ASSERT_EQ(::symlink("real/registry.ini", QFile::encodeName(path()).constData()), 0);
    ASSERT_TRUE(Registry(path()).update([](Registry& r) { r.registerClass(sampleClass()); return true; }));
    ASSERT_TRUE(Registry(path()).update([](Registry& r) { r.unregisterClass(kClass); return true; }));
    Registry check(real);
    ASSERT_TRUE(check.load()) << check.error().toStdString();
    EXPECT_FALSE(check.findClass(kClass)) << "the real registry kept what was unregistered";
    // Renaming a new file over the link would turn it into a plain file and cut it off from the
    // real registry.
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
}

TEST(RegistryPath, ComesFromTheEnvironmentElseTheDataFolder)
{
    const QByteArray saved = qgetenv("NUMBRIX3_REGISTRY");
    qputenv("NUMBRIX3_REGISTRY", "/tmp/somewhere/registry.ini");
    EXPECT_EQ(Registry::defaultPath(), QStringLiteral("/tmp/somewhere/registry.ini"));
    qunsetenv("NUMBRIX3_REGISTRY");
    // Only the end is compared, since the data folder depends on the user and the system.
    EXPECT_TRUE(Registry::defaultPath().endsWith(QStringLiteral("/numbrix3/registry.ini")));
    qputenv("NUMBRIX3_REGISTRY", saved);
}

} // namespace

namespace {

// Files a registry must not be read from: it would block, or read without end.
TEST_F(RegistryFile, RefusesFilesThatAreNotRegularOrTooLarge)
{
    // The value alone fills 4 MiB, which is 4194304 bytes; the header, the key and the last
    // newline add 11, so the file is just over the limit.
    write("[A]\nValue=" + QByteArray(4 * 1024 * 1024, 'x') + "\n");
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString file;
        const char* why;
    } cases[] = {
        {path(), "is larger than 4 MiB"},
        {dir.path(), "is not a regular file"},
        {fifo, "is not a regular file"}, // with no writer, opening it to read would wait for ever
    };
    for (const auto& c : cases) {
        Registry r(c.file);
        EXPECT_FALSE(r.load(/*createIfMissing=*/true)) << c.why;
        EXPECT_TRUE(r.error().contains(QLatin1String(c.why))) << r.error().toStdString();
    }
}

TEST(RegistryDevice, RefusesADeviceWithoutReadingIt)
{
    // The device reports a size of 0, so a size limit alone would let it through; the kind of file
    // has to be checked before reading.
    Registry r(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(r.load());
    EXPECT_TRUE(r.error().contains(QLatin1String("/dev/zero is not a regular file"))) << r.error().toStdString();
}

} // namespace

namespace {

// An installed registry records its modules relative to itself, so the tree may be unpacked anywhere.
TEST_F(RegistryFile, RelativeStyleStoresPathsBesideTheFileAndReadsThemBackAbsolute)
{
    ClassRegistration entry = sampleClass();
    // Inside the registry's own folder, so the stored form is the rest of the path:
    // lib/libsample.so.
    entry.library = dir.filePath(QStringLiteral("lib/libsample.so"));
    entry.toolboxBitmap = entry.library + QStringLiteral(",1");
    TypeLibrary lib = sampleLib();
    lib.library = entry.library;
    lib.helpDir = dir.filePath(QStringLiteral("lib"));

    Registry out(path(), Registry::PathStyle::RelativeToFile);
    ASSERT_TRUE(out.update([&](Registry& r) {
        r.registerClass(entry);
        r.registerTypeLib(lib);
        return true;
    })) << out.error().toStdString();
    const QByteArray text = read();
    EXPECT_TRUE(text.contains("InprocServer=lib/libsample.so\n")) << text.constData();
    EXPECT_TRUE(text.contains("ToolboxBitmap=lib/libsample.so,1\n")) << text.constData();
    // Covers the paths not checked one by one, such as the library's help folder: no stored value
    // may still contain the absolute folder.
    EXPECT_FALSE(text.contains(dir.path().toUtf8())) << text.constData();

    // Opened without the relative style: reading resolves relative paths against the registry's
    // folder whatever style the reader has.
    Registry in(path());
    ASSERT_TRUE(in.load());
    EXPECT_EQ(in.findClass(kClass), entry);
    EXPECT_EQ(in.findTypeLib(kLib, 1, 0), lib);
}

// Lays out registries under folders that stand for the user's data and the system's data, each
// with the same class but a library of the test's choice.
class RegistrySearchOrder : public RegistryFile {
protected:
    QString registryIn(const char* folder) const { return dir.filePath(QLatin1String(folder) + QStringLiteral("/numbrix3/registry.ini")); }
    void registerIn(const QString& file, const QString& library)
    {
        ClassRegistration e = sampleClass();
        e.library = library;
        Registry r(file);
        // The folders need not exist beforehand; update() makes them. Registering the class again
        // in the same file replaces its library.
        ASSERT_TRUE(r.update([&](Registry& reg) {
            reg.registerClass(e);
            return true;
        })) << r.error().toStdString();
    }
};

TEST_F(RegistrySearchOrder, TheUsersRegistryThenEachDataFolderThenTheProgramsShare)
{
    const QByteArray saved = qgetenv("NUMBRIX3_REGISTRY");
    // While this variable is set it is the whole search path, as the second list shows, so it has
    // to go before the data folders can be seen.
    qunsetenv("NUMBRIX3_REGISTRY");
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (dir.filePath(QStringLiteral("one")) + u':' + dir.filePath(QStringLiteral("two"))).toLocal8Bit());
    const QStringList paths = Registry::searchPath();
    qputenv("NUMBRIX3_REGISTRY", "/tmp/only.ini");
    const QStringList overridden = Registry::searchPath();
    // Put back before the first ASSERT, which would leave the test at once on failure.
    qputenv("NUMBRIX3_REGISTRY", saved);

    ASSERT_GE(paths.size(), 3);
    EXPECT_EQ(paths.mid(0, 3), (QStringList{registryIn("home"), registryIn("one"), registryIn("two")}));
    // The program's share folder depends on where the test runs, so only its end is known.
    EXPECT_TRUE(paths.last().endsWith(QStringLiteral("/share/numbrix3/registry.ini"))) << paths.last().toStdString();
    EXPECT_EQ(overridden, QStringList{QStringLiteral("/tmp/only.ini")});
}

TEST_F(RegistrySearchOrder, TheFirstRegistryThatKnowsTheClassAnswers)
{
    const QStringList paths{registryIn("home"), registryIn("one"), registryIn("two")};
    // Creates an empty file in the top folder, which is not one of the three registries searched.
    write("");
    const QString systemModule = path(); // any file that is there stands in for a module
    QString error;
    registerIn(paths[2], systemModule);
    // The first two registries do not exist yet; they are passed over and the third answers.
    EXPECT_EQ(RegistrySearch(paths).findClass(kClass, &error)->library, systemModule);

    // A damaged registry earlier in the search hides nothing behind it.
    QDir().mkpath(QFileInfo(paths[1]).path());
    QFile damaged(paths[1]);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("[broken\n");
    damaged.close();
    EXPECT_EQ(RegistrySearch(paths).findProgId(QStringLiteral("SAMPLE.Ctrl.1"), &error), kClass);

    // The user's registration of a module that is gone gives way; one that is there wins.
    const QString gone = dir.filePath(QStringLiteral("gone/libsample.so"));
    registerIn(paths[0], gone);
    EXPECT_EQ(RegistrySearch(paths).findClass(kClass, &error)->library, systemModule);
    // With no other registration to turn to, the one whose module is gone is still returned.
    EXPECT_EQ(RegistrySearch({paths[0]}).findClass(kClass, &error)->library, gone);
    // The registry file serves as its own module here: all that counts is that the path exists.
    registerIn(paths[0], paths[0]);
    EXPECT_EQ(RegistrySearch(paths).findClass(kClass, &error)->library, paths[0]);

    // Not found anywhere: the damaged registry is the reason given.
    EXPECT_FALSE(RegistrySearch(paths).findClass(kIface, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is corrupt"))) << error.toStdString();
    // Without the damaged file the error lists the registries searched, in order, joined by a
    // comma and a space.
    EXPECT_FALSE(RegistrySearch({paths[0], paths[2]}).findClass(kIface, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not registered in ") + paths[0] + QStringLiteral(", ") + paths[2]))
        << error.toStdString();
}

} // namespace
