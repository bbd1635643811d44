// The help page is a file a user or a package can replace: whatever it names, F1 must answer
// at once, in bounded memory, and show nothing from outside the help's own folder.
#include "HelpWindow.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <atomic>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Fixture that gives each test a new pair of temporary folders and its own HelpWindow: `dir` plays
// the help's folder, `elsewhere` stands for the rest of the disk. The tests put pages, pictures,
// links and FIFOs there, open a page with showContents and judge the outcome by the browser's text
// or by what loadResource returns. `help` is declared last, so it is destroyed before the folders
// are removed.
class HelpFiles : public ::testing::Test {
protected:
    QString at(const QString& name) const { return dir.filePath(name); }
    // An ASSERT inside a helper leaves only the helper: the test that called it is marked failed
    // but runs on.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static void writePicture(const QString& path)
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(path, "PNG"));
    }
    // Opening a FIFO for reading normally blocks until some process opens it for writing, which is
    // what makes it a test for waiting.
    static void makeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }
    // showContents, with a watchdog that lets a blocked open of `fifo` through so the test
    // can fail instead of hanging.
    bool showsWithoutWaiting(const QString& page, const QString& fifo)
    {
        std::atomic<bool> done{false};
        std::atomic<bool> rescued{false};
        std::thread watchdog([&] {
            // 100 naps of 50 ms give showContents about 5 seconds; setting `done` ends the wait
            // within one nap.
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (done)
                return;
            rescued = true;
            // If a reader is blocked in its own open, this open succeeds and releases it, and the
            // close then gives it end of file. With no reader, O_NONBLOCK makes the call fail at
            // once, so the watchdog itself cannot hang.
            const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
        });
        help.showContents(page);
        done = true;
        // The thread uses this function's locals by reference, so it must end before they do; the
        // join also settles `rescued` before it is read.
        watchdog.join();
        return !rescued;
    }
    QString shownText() const { return help.browser()->toPlainText(); }

    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    HelpWindow help;
};

TEST_F(HelpFiles, PicturesComeOnlyFromRegularFilesInTheHelpFolder)
{
    writePicture(at(QStringLiteral("inside.png")));
    writePicture(elsewhere.filePath(QStringLiteral("outside.png")));
    makeFifo(at(QStringLiteral("fifo.png")));
    // The link's own name lies in the help folder, but its target is a device that never reaches
    // an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at(QStringLiteral("zero.png"))));
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("outside.png")), at(QStringLiteral("linked.png"))));
    write(at(QStringLiteral("nbx3Help.html")), "<html><body><p>帮助</p><img src=\"inside.png\"></body></html>");
    help.showContents(at(QStringLiteral("nbx3Help.html")));
    ASSERT_TRUE(help.browser());
    EXPECT_TRUE(shownText().contains(QStringLiteral("帮助")));

    const auto load = [this](const QString& name) {
        return help.browser()->loadResource(QTextDocument::ImageResource, QUrl(name));
    };
    // Shows that pictures do load, so the refusals below are not just a loader that returns
    // nothing.
    EXPECT_FALSE(load(QStringLiteral("inside.png")).isNull()) << "the page's own picture";
    // Absolute paths, file URLs, links and a climb through "..", which works because both
    // temporary folders share one parent. Each name leads to something that exists, so none is
    // refused merely for being missing.
    const QString refused[] = {
        QStringLiteral("/dev/zero"),
        QStringLiteral("file:///dev/zero"),
        QStringLiteral("zero.png"),
        QStringLiteral("fifo.png"),
        QUrl::fromLocalFile(elsewhere.filePath(QStringLiteral("outside.png"))).toString(),
        QStringLiteral("../") + QFileInfo(elsewhere.path()).fileName() + QStringLiteral("/outside.png"),
        QStringLiteral("linked.png"),
    };
    for (const QString& name : refused)
        EXPECT_TRUE(load(name).isNull()) << name.toStdString();
}

TEST_F(HelpFiles, APageThatIsNotARegularFileOrTooLargeIsRefusedWithAMessage)
{
    const QString fifo = at(QStringLiteral("nbx3Help.html"));
    makeFifo(fifo);
    EXPECT_TRUE(showsWithoutWaiting(fifo, fifo)) << "F1 waited on a FIFO";
    EXPECT_TRUE(shownText().contains(QStringLiteral("无法打开帮助文件"))) << shownText().toStdString();

    // Deeply nested markup costs the layout far more than its size: a page this large is not ours.
    const QString huge = elsewhere.filePath(QStringLiteral("nbx3Help.html"));
    // 819200 / 5 = 163840 unclosed tags, each nested in the one before: exactly 800 KiB in a
    // regular file.
    write(huge, QByteArray("<div>").repeated(800 * 1024 / 5));
    help.showContents(huge);
    EXPECT_TRUE(shownText().contains(QStringLiteral("无法打开帮助文件"))) << shownText().left(80).toStdString();

    // A missing page has a message of its own, distinct from the one for a page that is refused.
    help.showContents(at(QStringLiteral("missing.html")));
    EXPECT_TRUE(shownText().contains(QStringLiteral("找不到帮助文件"))) << shownText().toStdString();
}

// To the keyboard and to screen readers the help is a window like the others: it is found by
// its name, and Escape closes it.
TEST_F(HelpFiles, TheHelpIsANamedWindowThatEscapeCloses)
{
    write(at(QStringLiteral("nbx3Help.html")), "<html><body><p>帮助</p></body></html>");
    // The second round proves that closing by Escape leaves the HelpWindow able to show the page
    // again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first F1" : "F1 after Escape");
        help.showContents(at(QStringLiteral("nbx3Help.html")));
        ASSERT_TRUE(help.browser());
        // Closing may delete the window or only hide it; the QPointer turns null in the first
        // case, so the last check accepts both.
        QPointer<QWidget> window = help.browser()->window();
        ASSERT_TRUE(window->isVisible());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::Window);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("numbrix3 帮助"));
        EXPECT_TRUE(shownText().contains(QStringLiteral("帮助")));

        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(help.browser()->hasFocus()) << "the page takes the keys, to scroll and to follow links";
        // The key goes to the browser, where the focus is, so Escape has to work from inside the
        // page.
        QTest::keyClick(help.browser(), Qt::Key_Escape);
        EXPECT_TRUE(!window || !window->isVisible()) << "Escape left the help open";
    }
}

} // namespace
