// Without a sound server there is no output device: plays are silent and never wait.
#include "PulseSoundOut.h"
#include "ResourceSoundLibrary.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

TEST(SoundWithoutDevice, PlaysAreSilentAndReturnAtOnce)
{
    ResourceSoundLibrary library;
    ASSERT_EQ(library.load(ResourceSoundLibrary::pathBesideProgram()), 0);
    PulseSoundOut out;
    EXPECT_EQ(out.outputDeviceCount(), 0);

    QElapsedTimer played;
    played.start();
    out.play(QStringLiteral("equal"), library.find(QStringLiteral("equal")), true);
    out.play(QStringLiteral("yi1"), library.find(QStringLiteral("yi1")), false);
    out.stop();
    // Far below the synchronous time-out: nothing waited for a device that is not there.
    EXPECT_LT(played.elapsed(), PulseSoundOut::SyncSlackMSecs / 2);
}
