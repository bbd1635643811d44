// The real sound path: RESOURCE.dll beside the program, PulseSoundOut, the private
// PulseAudio daemon of test.sh, and what its pipe sink wrote.
#include "PulseSoundOut.h"
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundMatch.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;

namespace {

using namespace SoundMatch;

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
        return QTest::qWaitFor([&] { return heardWhole(capture->samples(), wanted); }, timeoutMSecs);
    }

    void play(const char* name, bool synchronous)
    {
        out.play(QString::fromLatin1(name), library.find(QString::fromLatin1(name)), synchronous);
    }

    ResourceSoundLibrary library;
    PulseSoundOut out;
    std::optional<PipeCapture> capture;
};

TEST_F(SoundPathTest, SynchronousPlayReturnsOnceTheWholeSoundWasHeard)
{
    const std::vector<short> ling2 = sound("ling2");
    ASSERT_GT(ling2.size(), size_t(Probe));
    const qint64 lengthMSecs = qint64(ling2.size()) * 1000 / 22050;

    QElapsedTimer played;
    played.start();
    play("ling2", true);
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
    play("ling2", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return findSound(capture->samples(), ling2).has_value(); }, 3000));
    play("yi1", false);
    ASSERT_TRUE(waitUntilHeardWhole(yi1, 3000)) << "yi1 was not heard whole";

    const std::vector<short> heard = capture->samples();
    const size_t first = *findSound(heard, ling2);
    const size_t second = *findSound(heard, yi1, first);
    EXPECT_LT(heardLength(heard, first, ling2), ling2.size()) << "ling2 played to its end";
    EXPECT_LE(first + heardLength(heard, first, ling2), second) << "the two sounds overlap";
}

// A cut sound goes on for a moment at falling loudness, instead of stopping dead (a click),
// and the next sound follows its fade.
TEST_F(SoundPathTest, ACutSoundFadesOutBeforeTheNextStarts)
{
    const std::vector<short> ling2 = sound("ling2"), yi1 = sound("yi1");
    play("ling2", false);
    // Cut it in its loud middle.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const std::vector<short> heard = capture->samples();
        const std::optional<size_t> at = findSound(heard, ling2);
        return at && heardLength(heard, *at, ling2) > ling2.size() / 3;
    }, 3000));
    play("yi1", false);
    ASSERT_TRUE(waitUntilHeardWhole(yi1, 3000));

    const std::vector<short> heard = capture->samples();
    const size_t first = *findSound(heard, ling2);
    const size_t cutAt = first + heardLength(heard, first, ling2);
    const size_t fadeFrames = size_t(PulseSoundOut::FadeOutUSecs * 22050 / 1'000'000);
    ASSERT_LT(cutAt - first + fadeFrames, ling2.size());
    double fading = 0, unfaded = 0;
    for (size_t k = 0; k < fadeFrames; ++k) {
        const int wouldBe = ling2[cutAt - first + k];
        EXPECT_LE(std::abs(heard[cutAt + k]), std::abs(wouldBe) + Tolerance) << k;
        fading += std::abs(heard[cutAt + k]);
        unfaded += std::abs(wouldBe);
    }
    EXPECT_GT(fading, 0.25 * unfaded) << "stopped dead";
    EXPECT_GE(*findSound(heard, yi1, first), cutAt + fadeFrames / 2) << "yi1 started before the fade";
}

// A 16-bit mono WAVE image of a soft tone.
QByteArray toneWave(int seconds)
{
    constexpr int Rate = 22050;
    QByteArray pcm(qsizetype(seconds) * Rate * 2, '\0');
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    for (qsizetype k = 0; k < pcm.size() / 2; ++k)
        samples[k] = qint16(3000 * std::sin(2 * M_PI * 440 * double(k) / Rate));
    auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += char((v >> (8 * i)) & 0xff);
        return out;
    };
    const QByteArray fmt = le(1, 2) + le(1, 2) + le(Rate, 4) + le(Rate * 2, 4) + le(2, 2) + le(16, 2);
    const QByteArray body = "WAVE" + QByteArray("fmt ") + le(16, 4) + fmt + "data" + le(quint32(pcm.size()), 4) + pcm;
    return "RIFF" + le(quint32(body.size()), 4) + body;
}

// A window whose Escape stops the sound, as the program's Stop and Escape do.
class StoppingWindow : public QWidget {
public:
    explicit StoppingWindow(SoundOut& out) : m_out(out) { setFocusPolicy(Qt::StrongFocus); }
    bool escaped = false;

protected:
    void keyPressEvent(QKeyEvent* key) override
    {
        if (key->key() != Qt::Key_Escape)
            return QWidget::keyPressEvent(key);
        escaped = true;
        m_out.stop();
    }

private:
    SoundOut& m_out;
};

// While a synchronous play waits for its sound, user input is answered: a key pressed then
// reaches its window at once (as a key from the window system, which a wait that holds back
// user input would keep until the sound ended), and the stop it makes ends the wait.
TEST_F(SoundPathTest, ASynchronousWaitAnswersAKeyAtOnce)
{
    StoppingWindow window(out);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    QTimer::singleShot(200, &window, [&] {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            window.windowHandle(), QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    });
    QElapsedTimer played;
    played.start();
    out.play(QStringLiteral("tone"), toneWave(20), true);
    EXPECT_TRUE(window.escaped);
    EXPECT_LT(played.elapsed(), 3000) << "the key waited for the sound's end";
}

// Between sounds the stream stays open, so the next sound needs no new stream.
TEST_F(SoundPathTest, StreamStaysOpenBetweenSoundsAndReopensAfterClosing)
{
    const std::vector<short> er4 = sound("er4");
    EXPECT_FALSE(out.streamOpen());
    play("yi1", true);
    EXPECT_TRUE(out.streamOpen());
    play("er4", true);
    EXPECT_TRUE(out.streamOpen());
    out.closeStream();
    EXPECT_FALSE(out.streamOpen());
    capture->clear();
    play("er4", true);
    EXPECT_TRUE(out.streamOpen());
    EXPECT_TRUE(waitUntilHeardWhole(er4, 300)) << "not heard whole after reopening";
}

// Like the reveal ticking and a reader speaking: sounds that end on their own (the stream
// runs dry), sounds cut at their start and synchronous ones, straight after each other.
TEST_F(SoundPathTest, SoundsEndedCutAndWaitedForFollowEachOther)
{
    const std::vector<short> start = sound("start"), er4 = sound("er4");
    for (int round = 0; round < 4; ++round) {
        capture->clear();
        play("start", false);
        ASSERT_TRUE(waitUntilHeardWhole(start, 3000));
        play("yi1", false);
        play("san1", false);
        play("er4", true);
        ASSERT_TRUE(waitUntilHeardWhole(er4, 300)) << "round " << round;
    }
}

} // namespace
