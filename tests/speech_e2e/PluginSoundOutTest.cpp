// The program's sound output: Qt Multimedia in a plugin beside the program, loaded on first
// use, so that the program itself starts without it.
#include "PluginSoundOut.h"

#include <QCoreApplication>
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

TEST(PluginSoundOut, TheProgramItselfLinksNoQtMultimedia)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"), {QStringLiteral("-d"), QStringLiteral(NUMBRIX3_PROGRAM)});
    ASSERT_TRUE(readelf.waitForFinished(10'000));
    const QByteArray needed = readelf.readAllStandardOutput();
    ASSERT_TRUE(needed.contains("libQt6Widgets")) << needed.constData();
    EXPECT_FALSE(needed.contains("libQt6Multimedia")) << needed.constData();
}

} // namespace
