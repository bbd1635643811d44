// Tried as a user would: the real numbrix3 in a private X server, 12+3 and Enter typed
// with xdotool, and what the private PulseAudio pipe sink played matched against the sounds
// of RESOURCE.dll. Skips without test.sh's pipe sink or without Xvfb and xdotool.
#include "PipeCapture.h"
#include "ResourceSoundLibrary.h"
#include "SoundMatch.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A program the test started, ended when the test ends.
struct Child {
    QProcess process;
    ~Child()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(3000);
    }
};

class TypedSumHeardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<QString> pipe = PipeCapture::pipeFromEnvironment();
        if (!pipe)
            GTEST_SKIP() << "PULSE_PIPE is not set: run under ./test.sh for the private pipe sink";
        for (const char* tool : {"Xvfb", "xdotool"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_EQ(library.load(ResourceSoundLibrary::pathBesideProgram()), 0);
        startDisplay();
        capture.emplace(*pipe);
        ASSERT_TRUE(capture->isOpen());
        ASSERT_TRUE(capture->waitUntilDrained(3s));
    }

    // Xvfb picks a free display itself and tells its number on stdout.
    void startDisplay()
    {
        xvfb.process.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                    QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                                    QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb.process.waitForStarted(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return xvfb.process.canReadLine(); }, 10000)) << "Xvfb gave no display";
        display = u':' + QString::fromLatin1(xvfb.process.readLine()).trimmed();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Runs xdotool to its end; its output.
    QString xdotool(const QStringList& arguments)
    {
        QProcess tool;
        tool.setProcessEnvironment(environment());
        tool.start(QStringLiteral("xdotool"), arguments);
        if (!tool.waitForFinished(15000))
            tool.kill();
        return QString::fromLatin1(tool.readAllStandardOutput()).trimmed();
    }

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
    Child xvfb;
    Child program;
    QString display;
    std::optional<PipeCapture> capture;
};

TEST_F(TypedSumHeardTest, TypingTwelvePlusThreeAndEnterIsHeardKeysTicksAndResult)
{
    program.process.setProcessEnvironment(environment());
    program.process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/numbrix3"), QStringList{});
    ASSERT_TRUE(program.process.waitForStarted(5000));
    const QString window = xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--class"), QStringLiteral("numbrix3")})
                               .section(u'\n', 0, 0);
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
