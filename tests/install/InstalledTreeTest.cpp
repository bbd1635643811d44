// The program as a user gets it: installed under a prefix (DESTDIR), or unpacked from the
// Debian package, then run from another folder with nothing of the build tree on any search
// path: no LD_LIBRARY_PATH, no NUMBRIX3_REGISTRY, empty data folders. The calendar control
// must come from the registry the tree ships.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests the program as delivered by filling a scratch root with it, through cmake --install or by
// unpacking the Debian package, and running the tools from there as child processes. UserTree
// holds what both ways share: the paths, an environment cleared of the build's search paths and
// the sample runs. InstalledTree and DebianPackage differ in how SetUp fills root/usr, which has
// to happen before any check. Each child goes through run(), which returns its output and exit
// code as an Outcome, with −1 for a child that crashed or did not finish.
struct Outcome {
    QString out, err;
    int exitCode = -1;
};

// Starts a program and waits for it, up to a minute. A program that can't be started also makes
// waitForFinished return false, so a missing tool is reported as a failure here and yields exit
// code −1.
Outcome run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
            const QString& workDir = QString())
{
    QProcess child;
    child.setProcessEnvironment(env);
    if (!workDir.isEmpty())
        child.setWorkingDirectory(workDir);
    child.start(program, args);
    Outcome outcome;
    if (!child.waitForFinished(60000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        child.kill();
        // Waits again after the kill so that the child is gone before its QProcess is destroyed.
        child.waitForFinished();
        return outcome;
    }
    outcome.out = QString::fromUtf8(child.readAllStandardOutput());
    outcome.err = QString::fromUtf8(child.readAllStandardError());
    // After a crash exitCode() has no meaning, so −1 stands in and no caller can take it for
    // success.
    outcome.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return outcome;
}

// Not fatal: a failed tool is reported with both of its output streams, and the test then carries
// on with whatever is there.
void expectSucceeds(const Outcome& o, const char* what)
{
    EXPECT_EQ(o.exitCode, 0) << what << "\n" << o.out.toStdString() << o.err.toStdString();
}

// Commands with their exact standard output, final newline included, so one stray line fails the
// run. Standard error is not compared, only quoted on failure.
const struct {
    QStringList args;
    const char* out;
} kRuns[] = {
    {{QStringLiteral("eval"), QStringLiteral("1+1")}, "2\n"},
    {{QStringLiteral("lunar"), QStringLiteral("2024-02-10")}, "2024-01-01 - 六 甲辰 丙寅 甲辰 甲子 龙\n"},
};

// A tree of programs under root/usr, checked from a folder of its own.
class UserTree : public ::testing::Test {
protected:
    // cleanPath drops the trailing slash when no file is given and folds doubled ones, so results
    // can be compared as text with paths printed by other programs.
    QString usr(const QString& file = QString()) const { return QDir::cleanPath(root() + QStringLiteral("/usr/") + file); }
    QString root() const { return scratch.filePath(QStringLiteral("root")); }

    QProcessEnvironment userEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LD_LIBRARY_PATH"));
        env.remove(QStringLiteral("NUMBRIX3_REGISTRY"));
        // Both variables point into the scratch folder at places nothing here creates, so data of
        // the user or the system running the tests can't stand in for what the tree ships.
        env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("home/data")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), scratch.filePath(QStringLiteral("system/data")));
        // LC_ALL overrides LANG and the other LC_ settings. The sample runs still expect Chinese
        // text in UTF-8, so the output must not depend on the locale.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        return env;
    }

    void expectNbx3Runs()
    {
        // An empty working folder outside the tree, so a file found merely by a relative path from
        // the current folder would be missed.
        const QString elsewhere = scratch.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        for (const auto& r : kRuns) {
            const Outcome o = run(usr(QStringLiteral("bin/nbx3")), r.args, userEnvironment(), elsewhere);
            EXPECT_EQ(o.out.toStdString(), r.out) << r.args.join(u' ').toStdString() << ": " << o.err.toStdString();
            EXPECT_EQ(o.exitCode, 0) << r.args.join(u' ').toStdString();
        }
    }

    // GoogleTest builds a new fixture for each test, so every test installs or unpacks into its
    // own folder, which is deleted with the fixture.
    QTemporaryDir scratch;
};

class InstalledTree : public UserTree {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // DESTDIR is put in front of the prefix: the install is told /usr, as on a real system,
        // but the files land in root/usr. A path recorded from the prefix alone therefore stays
        // free of the scratch folder.
        env.insert(QStringLiteral("DESTDIR"), root());
        expectSucceeds(run(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                           QStringLiteral("--prefix"), QStringLiteral("/usr")},
                           env),
                       "cmake --install");
    }
};

TEST_F(InstalledTree, LaysOutProgramsLibrariesAndData)
{
    for (const char* file : {"bin/numbrix3", "bin/nbx3", "bin/regcomp", NUMBRIX3_PRIVATE_LIBDIR "/libcomponent.so",
                             NUMBRIX3_PRIVATE_LIBDIR "/liblunavex.so", NUMBRIX3_PRIVATE_LIBDIR "/liblunavex_ui.so",
                             NUMBRIX3_PRIVATE_LIBDIR "/numbrix3_audio.so", NUMBRIX3_PRIVATE_LIBDIR "/numbrix3_clock.so",
                             NUMBRIX3_PRIVATE_LIBDIR "/numbrix3_print.so", "share/numbrix3/RESOURCE.dll", "share/numbrix3/nbx3Help.html",
                             "share/numbrix3/registry.ini", "share/applications/org.numbrix3.numbrix3.desktop",
                             "share/metainfo/org.numbrix3.numbrix3.metainfo.xml",
                             "share/icons/hicolor/scalable/apps/org.numbrix3.numbrix3.svg",
                             "share/icons/hicolor/48x48/apps/org.numbrix3.numbrix3.png", "share/doc/numbrix3/copyright",
                             "share/man/man1/numbrix3.1.gz", "share/man/man1/nbx3.1.gz", "share/man/man1/regcomp.1.gz",
                             "share/bash-completion/completions/nbx3"})
        EXPECT_TRUE(QFileInfo(usr(QLatin1String(file))).isFile()) << file;
}

TEST_F(InstalledTree, Nbx3RunsFromAnotherFolder) { expectNbx3Runs(); }

// The loader's own account of where each library of the window program comes from.
TEST_F(InstalledTree, TheProgramFindsItsLibrariesInItsOwnTree)
{
    QProcessEnvironment env = userEnvironment();
    // With this variable set, the glibc loader lists the libraries it resolved and exits without
    // running the program. The window program can thus be checked without a display.
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    for (const char* program : {"bin/numbrix3", "bin/nbx3", "bin/regcomp"}) {
        const Outcome o = run(usr(QLatin1String(program)), {}, env);
        EXPECT_FALSE(o.out.contains(QStringLiteral("not found"))) << o.out.toStdString();
        // The loader prints the path as it searched it, with "bin/../" still inside. The expected
        // text is joined after usr() for that reason, since cleanPath would remove that part.
        EXPECT_TRUE(o.out.contains(QStringLiteral("libcomponent.so => ") + usr(QStringLiteral("bin")) + QStringLiteral("/../" NUMBRIX3_PRIVATE_LIBDIR "/libcomponent.so")))
            << program << "\n" << o.out.toStdString();
    }
}

TEST_F(InstalledTree, TheShippedRegistryNamesItsModulesRelativeToItself)
{
    const QString path = usr(QStringLiteral("share/numbrix3/registry.ini"));
    QFile registry(path);
    ASSERT_TRUE(registry.open(QIODevice::ReadOnly));
    const QByteArray text = registry.readAll();
    // Read from the registry's own folder: two levels up from share/numbrix3 is usr, and the
    // private library folder lies below it. The tree can therefore be moved as a whole.
    EXPECT_TRUE(text.contains("InprocServer=../../" NUMBRIX3_PRIVATE_LIBDIR "/liblunavex.so\n")) << text.constData();
    // A scratch path in the text would mean the registry was written with absolute locations,
    // which break as soon as the tree is moved.
    EXPECT_FALSE(text.contains(root().toUtf8())) << text.constData();
    EXPECT_EQ(registry.permissions() & (QFile::WriteGroup | QFile::WriteOther), QFile::Permissions());
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));
}

TEST_F(InstalledTree, DesktopEntryAndMetainfoValidate)
{
    expectSucceeds(run(QStringLiteral("desktop-file-validate"), {usr(QStringLiteral("share/applications/org.numbrix3.numbrix3.desktop"))}),
                   "desktop-file-validate");
    const Outcome appstream = run(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                                                    QStringLiteral("--pedantic"),
                                                                    usr(QStringLiteral("share/metainfo/org.numbrix3.numbrix3.metainfo.xml"))});
    expectSucceeds(appstream, "appstreamcli validate");
    // Not even a pedantic hint or an info.
    EXPECT_FALSE(appstream.out.contains(QRegularExpression(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption)))
        << appstream.out.toStdString();
    EXPECT_TRUE(QFileInfo(usr(QStringLiteral("share/doc/numbrix3/screenshot.png"))).isFile()) << "the screenshot it shows";
}

// The package built from this build, unpacked as dpkg would, runs where it was unpacked.
class DebianPackage : public UserTree {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        const QString out = scratch.filePath(QStringLiteral("package"));
        expectSucceeds(run(QStringLiteral(CPACK_COMMAND), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                                           QStringLiteral(BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), out}),
                       "cpack");
        const QStringList debs = QDir(out).entryList({QStringLiteral("numbrix3_*_amd64.deb")});
        ASSERT_EQ(debs.size(), 1) << "no numbrix3_<version>_amd64.deb in " << out.toStdString();
        deb = QDir(out).filePath(debs.first());
        expectSucceeds(run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root()}), "dpkg -x");
    }
    QString field(const char* name) const
    {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QLatin1String(name)}).out.trimmed();
    }

    QString deb;
};

TEST_F(DebianPackage, UnpackedNbx3RunsFromAnotherFolder) { expectNbx3Runs(); }

TEST_F(DebianPackage, NamesWhatTheProgramNeedsBesideItsLibraries)
{
    const QString depends = field("Depends");
    for (const char* package : {"fonts-wqy-microhei", "fonts-arphic-gbsn00lp", "fonts-arphic-uming", "fonts-liberation2", "qt6-translations-l10n",
                                "libqt6core6", "libqt6widgets6", "libpulse0", "libc6"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " not in " << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("multimedia"))) << depends.toStdString();
    EXPECT_FALSE(depends.contains(QStringLiteral("pulseaudio"))) << depends.toStdString();
    EXPECT_EQ(field("Recommends"), QStringLiteral("pulseaudio | pipewire-pulse, qt6-wayland"));
    // Fonts the font map can substitute are alternatives, not each a must.
    for (const char* choice : {"fonts-wqy-microhei | fonts-noto-cjk | fonts-arphic-uming",
                               "fonts-arphic-gbsn00lp | fonts-arphic-uming", "fonts-liberation2 | fonts-liberation"})
        EXPECT_TRUE(depends.contains(QLatin1String(choice))) << choice << " not in " << depends.toStdString();
}

// What a Debian reviewer runs first: no error and no warning.
TEST_F(DebianPackage, LintianReportsNoErrorOrWarning)
{
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
        GTEST_SKIP() << "lintian is not installed";
    const Outcome o = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error,warning"), deb});
    EXPECT_EQ(o.exitCode, 0) << o.out.toStdString() << o.err.toStdString();
    EXPECT_FALSE(o.out.contains(QRegularExpression(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption)))
        << o.out.toStdString();
}

} // namespace
