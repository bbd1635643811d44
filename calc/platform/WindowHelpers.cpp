#include "WindowHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace WindowHelpers {
namespace {

void setStaysOnTop(QWidget* window, bool onTop)
{
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) {
        if (window && onTop)
            window->raise();
        return;
    }
    const bool visible = window->isVisible();
    const QPoint pos = window->pos();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) {
        window->move(pos);
        window->show();
    }
}

// Watches a window for its first paint, then queues the work and goes.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, std::function<void()> work) : QObject(window), m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint pass goes on to the children and the flush; the work comes after.
            QTimer::singleShot(0, watched, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

// A press on a draggable place becomes a move once the mouse travels with a button held; a
// press without travel stays a click, so clicks and double clicks there still arrive. The move
// goes to the window manager when it takes it; with none, the window follows the mouse here.
class PendingDrag final : public QObject {
public:
    PendingDrag(QWidget* window, QPoint press) : m_window(window), m_press(press), m_offset(press - window->pos())
    {
        if (s_current)
            s_current->finish();
        s_current = this;
        qApp->installEventFilter(this);
    }
    ~PendingDrag() override
    {
        if (s_current == this)
            s_current = nullptr;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease) {
            finish();
            return false;
        }
        if (type != QEvent::MouseMove)
            return false;
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint at = e->globalPosition().toPoint();
        if (!m_window || e->buttons() == Qt::NoButton) { // the release went elsewhere
            finish();
            return false;
        }
        if (!m_following) {
            // Travel a double click allows for is no drag yet. The window manager's move
            // starts from the pointer as it is now, so the window trails it by that travel.
            if ((at - m_press).manhattanLength() <= QGuiApplication::styleHints()->mouseDoubleClickDistance())
                return false;
            // The window manager is told it is the left button and waits for that one's
            // release; a drag with another button is followed here.
            QWindow* handle = m_window->windowHandle();
            if (e->buttons() == Qt::LeftButton && handle && handle->startSystemMove()) {
                finish();
                return false;
            }
            m_following = true;
        }
        m_window->move(at - m_offset);
        return true; // nobody under the moving window hovers meanwhile
    }

private:
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        qApp->removeEventFilter(this);
        if (s_current == this)
            s_current = nullptr;
        deleteLater();
    }

    static inline PendingDrag* s_current = nullptr;
    QPointer<QWidget> m_window;
    QPoint m_press;
    QPoint m_offset;
    bool m_following = false;
    bool m_done = false;
};

// The nearest top left corner that keeps a frame of `size` inside `room`.
QPoint inside(QPoint topLeft, QSize size, const QRect& room)
{
    return {std::clamp(topLeft.x(), room.left(), std::max(room.left(), room.right() - size.width() + 1)),
            std::clamp(topLeft.y(), room.top(), std::max(room.top(), room.bottom() - size.height() + 1))};
}

// Directly below `anchor`; where that runs past the bottom, directly above it if there is the
// room; otherwise below, pushed up as far as it must.
QPoint besideAnchor(const QRect& anchor, QSize size, const QRect& room)
{
    const QPoint below(anchor.left(), anchor.top() + anchor.height());
    const QPoint over(anchor.left(), anchor.top() - size.height());
    const bool fitsBelow = below.y() + size.height() - 1 <= room.bottom();
    return inside(fitsBelow || over.y() < room.top() ? below : over, size, room);
}

void keepInside(QWidget* window, const QScreen* screen)
{
    if (!window || !screen)
        return;
    const QRect frame = window->frameGeometry();
    const QPoint corner = inside(frame.topLeft(), frame.size(), screen->availableGeometry());
    if (corner != frame.topLeft())
        window->move(corner);
}

} // namespace

void MakeTopmost(QWidget* window) { setStaysOnTop(window, true); }

void MakeNotTopmost(QWidget* window) { setStaysOnTop(window, false); }

void closeOnEscape(QWidget* window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

void startDrag(QWidget* window, QPoint globalPress)
{
    if (window)
        new PendingDrag(window, globalPress);
}

void afterFirstPaint(QWidget* window, std::function<void()> work)
{
    new FirstPaintWatch(window, std::move(work));
}

void keepOnScreen(QWidget* window, const QWidget* reference)
{
    if (!window || !reference)
        return;
    QPointer<const QScreen> screen = reference->screen();
    keepInside(window, screen);
    if (!window->isVisible())
        afterFirstPaint(window, [window, screen] { keepInside(window, screen); });
}

void placeBelow(QWidget* window, const QWidget* above)
{
    if (!window || !above || !above->screen())
        return;
    const QRect anchor = above->frameGeometry();
    const QRect room = above->screen()->availableGeometry();
    const QPoint placed = besideAnchor(anchor, window->frameGeometry().size(), room);
    window->move(placed);
    if (window->isVisible())
        return;
    // Placed again with the frame it now has, unless somebody moved it meanwhile.
    afterFirstPaint(window, [window, anchor, room, placed] {
        if (window->pos() == placed)
            window->move(besideAnchor(anchor, window->frameGeometry().size(), room));
    });
}

} // namespace WindowHelpers
