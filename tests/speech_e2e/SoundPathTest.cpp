// The real sound path: RESOURCE.dll beside the program, AudioSinkSoundOut, the private
// PulseAudio daemon of test.sh, and what its pipe sink wrote.
#include "AudioSinkSoundOut.h"
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "WaveData.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr int Loud = 500;      // well above the sink's silence, well below the sounds' peaks
constexpr int Tolerance = 2;   // the sink passes 16-bit mono at unit volume through unchanged
constexpr size_t Probe = 64;   // samples that pin down where a sound starts

std::vector<short> samplesOf(const QByteArray& wave)
{
    const std::optional<WaveData> data = parseWave(wave);
    if (!data)
        return {};
    const auto* first = reinterpret_cast<const short*>(data->pcm.constData());
    return {first, first + data->pcm.size() / 2};
}

size_t firstLoud(const std::vector<short>& samples)
{
    size_t i = 0;
    while (i < samples.size() && std::abs(samples[i]) <= Loud)
        ++i;
    return i;
}

bool sameAt(const std::vector<short>& heard, size_t at, const std::vector<short>& sound, size_t from, size_t count)
{
    for (size_t k = 0; k < count; ++k)
        if (std::abs(heard[at + k] - sound[from + k]) > Tolerance)
            return false;
    return true;
}

// Where in the captured samples the sound begins, found by its first loud stretch.
std::optional<size_t> findSound(const std::vector<short>& heard, const std::vector<short>& sound, size_t from = 0)
{
    const size_t loud = firstLoud(sound);
    if (loud + Probe > sound.size())
        return std::nullopt;
    for (size_t at = from + loud; at + Probe <= heard.size(); ++at)
        if (sameAt(heard, at, sound, loud, Probe))
            return at - loud;
    return std::nullopt;
}

// How many of the sound's samples were heard, from its start on, before something else.
size_t heardLength(const std::vector<short>& heard, size_t start, const std::vector<short>& sound)
{
    size_t k = 0;
    while (k < sound.size() && start + k < heard.size() && std::abs(heard[start + k] - sound[k]) <= Tolerance)
        ++k;
    return k;
}

class SoundPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<QString> pipe = PipeCapture::pipeFromEnvironment();
        if (!pipe)
            GTEST_SKIP() << "PULSE_PIPE is not set: run under ./test.sh for the private pipe sink";
        ASSERT_EQ(library.load(ResourceSoundLibrary::pathBesideProgram()), 0);
        capture.emplace(*pipe);
        ASSERT_TRUE(capture->isOpen());
        ASSERT_TRUE(capture->waitUntilDrained(3s));
        capture->clear();
        ASSERT_GT(out.outputDeviceCount(), 0);
    }

    std::vector<short> sound(const char* name) { return samplesOf(library.find(QString::fromLatin1(name))); }

    // Pumps events (the sink is fed from the event loop) until the sound was heard whole.
    bool waitUntilHeardWhole(const std::vector<short>& wanted, int timeoutMSecs)
    {
        return QTest::qWaitFor([&] {
            const std::vector<short> heard = capture->samples();
            const std::optional<size_t> at = findSound(heard, wanted);
            return at && heardLength(heard, *at, wanted) == wanted.size();
        }, timeoutMSecs);
    }

    ResourceSoundLibrary library;
    AudioSinkSoundOut out;
    std::optional<PipeCapture> capture;
};

TEST_F(SoundPathTest, SynchronousPlayReturnsOnceTheWholeSoundWasHeard)
{
    const std::vector<short> ling2 = sound("ling2");
    ASSERT_GT(ling2.size(), Probe);
    const qint64 lengthMSecs = qint64(ling2.size()) * 1000 / 22050;

    QElapsedTimer played;
    played.start();
    out.play(QStringLiteral("ling2"), library.find(QStringLiteral("ling2")), true);
    EXPECT_GE(played.elapsed(), lengthMSecs - 5) << "returned before the sound could have ended";

    // Everything the sink wrote is in the FIFO by now; give the reader thread a moment.
    waitUntilHeardWhole(ling2, 300);
    const std::vector<short> heard = capture->samples();
    const std::optional<size_t> at = findSound(heard, ling2);
    ASSERT_TRUE(at) << "ling2 never reached the sink";
    EXPECT_EQ(heardLength(heard, *at, ling2), ling2.size()) << "the end of ling2 was cut";
}

TEST_F(SoundPathTest, AsynchronousPlayCutsTheSoundStillPlaying)
{
    const std::vector<short> ling2 = sound("ling2"), yi1 = sound("yi1");
    out.play(QStringLiteral("ling2"), library.find(QStringLiteral("ling2")), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findSound(capture->samples(), ling2).has_value(); }, 3000));
    out.play(QStringLiteral("yi1"), library.find(QStringLiteral("yi1")), false);
    ASSERT_TRUE(waitUntilHeardWhole(yi1, 3000)) << "yi1 was not heard whole";

    const std::vector<short> heard = capture->samples();
    const size_t first = *findSound(heard, ling2);
    const size_t second = *findSound(heard, yi1, first);
    EXPECT_LT(heardLength(heard, first, ling2), ling2.size()) << "ling2 played to its end";
    EXPECT_LE(first + heardLength(heard, first, ling2), second) << "the two sounds overlap";
}

} // namespace
