// The program's modules: the sound output (libpulse), the clock window (Qt Network) and
// the print preview (Qt Print Support), each loaded on first use, beside the program or in an
// installed tree, so that the program itself starts without their libraries.
#include "PluginSoundOut.h"
#include "ProgramModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(PluginSoundOut, LoadsThePluginBesideTheProgramOnFirstUse)
{
    PluginSoundOut out;
    EXPECT_TRUE(out.load());
    EXPECT_GE(out.outputDeviceCount(), 0);
    out.stop();
}

TEST(PluginSoundOut, WithoutThePluginThereIsNoDeviceAndEveryPlayIsSilent)
{
    QTemporaryDir empty;
    PluginSoundOut out(empty.path());
    EXPECT_FALSE(out.load());
    EXPECT_EQ(out.outputDeviceCount(), 0);
    out.play(QStringLiteral("yi1"), QByteArray("RIFF"), true);
    out.stop();
}

// An installed tree: the program in bin/, its modules in the private library folder.
TEST(PluginSoundOut, LoadsThePluginFromAnInstalledTree)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral(NUMBRIX3_PRIVATE_LIBDIR)));
    const QString plugin = QStringLiteral("numbrix3_audio.so");
    ASSERT_TRUE(QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(plugin),
                            root.filePath(QStringLiteral(NUMBRIX3_PRIVATE_LIBDIR "/") + plugin)));
    PluginSoundOut out(root.filePath(QStringLiteral("bin")));
    EXPECT_TRUE(out.load());
}

TEST(ProgramModule, AMissingModuleOrFunctionGivesNothingAndSaysWhy)
{
    QTemporaryDir empty;
    ProgramModule missing(QStringLiteral("numbrix3_nothing"), empty.path());
    EXPECT_EQ(missing.function<void (*)()>("anything"), nullptr);
    EXPECT_FALSE(missing.errorString().isEmpty());

    ProgramModule audio(QString::fromLatin1(PluginSoundOut::PluginName));
    EXPECT_EQ(audio.function<void (*)()>("noSuchFunction"), nullptr);
    EXPECT_FALSE(audio.errorString().isEmpty());
    EXPECT_NE(audio.function<void (*)()>(PluginSoundOut::FactoryName), nullptr);
    EXPECT_TRUE(audio.errorString().isEmpty());
}

QByteArray dynamicSection(const QString& file)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), file});
    return readelf.waitForFinished(10'000) ? readelf.readAllStandardOutput() : QByteArray();
}

class TheProgramItselfLinksNo : public testing::TestWithParam<const char*> {};

TEST_P(TheProgramItselfLinksNo, LibraryOfAModule)
{
    const QByteArray needed = dynamicSection(QStringLiteral(NUMBRIX3_PROGRAM));
    ASSERT_TRUE(needed.contains("libQt6Widgets")) << needed.constData();
    EXPECT_FALSE(needed.contains(GetParam())) << needed.constData();
}

// An empty RUNPATH entry is the current directory: a library planted there would be loaded.
TEST(ProgramModule, NoRunpathOfTheProgramOrItsModulesNamesTheCurrentDirectory)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    for (const QString& file : {QStringLiteral(NUMBRIX3_PROGRAM), bin.filePath(QStringLiteral("numbrix3_audio.so")),
                                bin.filePath(QStringLiteral("libcomponent.so"))}) {
        const QByteArray section = dynamicSection(file);
        const qsizetype start = section.indexOf("runpath: [");
        ASSERT_GE(start, 0) << file.toStdString() << "\n" << section.constData();
        const qsizetype from = start + 10;
        const QByteArray runpath = section.mid(from, section.indexOf(']', from) - from);
        for (const QByteArray& entry : runpath.split(':'))
            EXPECT_FALSE(entry.isEmpty()) << file.toStdString() << ": " << runpath.constData();
    }
}
INSTANTIATE_TEST_SUITE_P(Modules, TheProgramItselfLinksNo,
                         testing::Values("libpulse", "libQt6Multimedia", "libQt6Network", "libQt6PrintSupport"));

} // namespace
