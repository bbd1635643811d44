// Tried as a user would: the real numbrix3 in a private X server, 12+3 and Enter typed
// with xdotool, and what the private PulseAudio pipe sink played matched against the sounds
// of RESOURCE.dll. Skips without test.sh's pipe sink or without Xvfb and xdotool.
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundMatch.h"
#include "XvfbSession.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class TypedSumHeardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<QString> pipe = PipeCapture::pipeFromEnvironment();
        if (!pipe)
            GTEST_SKIP() << "PULSE_PIPE is not set: run under ./test.sh for the private pipe sink";
        if (const std::optional<QString> tool = XvfbSession::missingTool())
            GTEST_SKIP() << tool->toStdString() << " is not installed";
        ASSERT_EQ(library.load(ResourceSoundLibrary::pathBesideProgram()), 0);
        ASSERT_FALSE(display.start().isEmpty()) << "Xvfb gave no display";
        capture.emplace(*pipe);
        ASSERT_TRUE(capture->isOpen());
        ASSERT_TRUE(capture->waitUntilDrained(3s));
    }

    QString xdotool(const QStringList& arguments) { return display.xdotool(arguments); }

    std::vector<short> sound(const char* name) { return SoundMatch::samplesOf(library.find(QString::fromLatin1(name))); }

    // Where each sound was heard, in order; stops at the first one not heard (yet).
    std::vector<size_t> heardInOrder(const std::vector<const char*>& names)
    {
        const std::vector<short> heard = capture->samples();
        std::vector<size_t> at;
        size_t from = 0;
        for (const char* name : names) {
            const std::optional<size_t> found = SoundMatch::findSound(heard, sound(name), from);
            if (!found)
                break;
            at.push_back(*found);
            from = *found + 1;
        }
        return at;
    }

    ResourceSoundLibrary library;
    XvfbSession::Display display;
    XvfbSession::Child program;
    std::optional<PipeCapture> capture;
};

TEST_F(TypedSumHeardTest, TypingTwelvePlusThreeAndEnterIsHeardKeysTicksAndResult)
{
    const QString window = display.startProgram(program, QCoreApplication::applicationDirPath() + QStringLiteral("/numbrix3"),
                                                QStringLiteral("numbrix3"));
    ASSERT_FALSE(window.isEmpty()) << "the main window did not appear";

    capture->clear();
    // Into the entry line, at a typist's pace: each key's sound starts before the next key.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("100"), QStringLiteral("40"),
             QStringLiteral("click"), QStringLiteral("1")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("300"), QStringLiteral("12+3")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});

    // The keys, one "start" tick per revealed character of 15.00, then 壹拾伍.00 read out.
    const std::vector<const char*> expected{"yi1", "er4", "jia1", "san1", "start", "start", "start", "start", "start",
                                            "yi1", "shi2", "wu3", "dian3", "ling2", "ling2"};
    const bool heardAll = QTest::qWaitFor([&] { return heardInOrder(expected).size() == expected.size(); }, 15000);
    const std::vector<size_t> at = heardInOrder(expected);
    EXPECT_TRUE(heardAll) << "heard only the first " << at.size() << " of the expected sounds; next: "
                          << (at.size() < expected.size() ? expected[at.size()] : "");
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(program.process.waitForFinished(5000)) << "Escape did not close the program";
}

} // namespace
