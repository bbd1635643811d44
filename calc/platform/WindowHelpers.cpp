#include "WindowHelpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

// Moves the window with the mouse until the button goes up (no window manager to do it).
class ManualDrag final : public QObject {
public:
    ManualDrag(QWidget* window, QPoint press) : m_window(window), m_offset(press - window->pos())
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove) {
            auto* e = static_cast<QMouseEvent*>(event);
            if (m_window)
                m_window->move(e->globalPosition().toPoint() - m_offset);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            deleteLater();
            qApp->removeEventFilter(this);
        }
        return false;
    }

private:
    QWidget* m_window;
    QPoint m_offset;
};

} // namespace

void MakeTopmost(QWidget* window) { setStaysOnTop(window, true); }

void MakeNotTopmost(QWidget* window) { setStaysOnTop(window, false); }

void startDrag(QWidget* window, QPoint globalPress)
{
    if (!window)
        return;
    QWindow* handle = window->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    new ManualDrag(window, globalPress);
}

} // namespace WindowHelpers
