// Preloaded (LD_PRELOAD) into a program by startup_probe, the same way into every program it
// compares. When the program's first top-level window has painted and its backing store has
// been flushed to the X server, writes the window id to the file descriptor named by
// STARTUP_PROBE_FD. Qt Widgets paints the whole widget tree of a window into its backing
// store before it flushes, so this is the first frame the user sees; the probe then checks
// its pixels against the window at rest, so a frame filled in later does not count. With
// STARTUP_PROBE_EXIT set the program ends there, so a profiler sees the way to that frame only.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Waits until the X server has carried out everything the program sent, its picture too.
void syncWithServer()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return;
    xcb_connection_t* c = x11->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

class FirstFrameFilter final : public QObject {
public:
    explicit FirstFrameFilter(int fd) : m_fd(fd) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_reported && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) {
                m_reported = true;
                // Runs after this paint pass, which ends with the flush.
                QTimer::singleShot(0, qApp, [this, id = widget->winId()] { report(id); });
            }
        }
        return false;
    }

private:
    void report(WId id)
    {
        syncWithServer();
        const std::string line = std::to_string(quint64(id)) + '\n';
        if (write(m_fd, line.data(), line.size()) < 0)
            std::perror("first frame marker");
        close(m_fd);
        qApp->removeEventFilter(this);
        // For profiling the way to the first frame alone.
        if (std::getenv("STARTUP_PROBE_EXIT"))
            _exit(0);
    }

    int m_fd;
    bool m_reported = false;
};

void installMarker()
{
    const char* fd = std::getenv("STARTUP_PROBE_FD");
    if (!fd || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    qApp->installEventFilter(new FirstFrameFilter(std::atoi(fd)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installMarker)
