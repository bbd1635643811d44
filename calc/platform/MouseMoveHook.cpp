/*
 * Runs a stored handler for mouse moves on watched widgets.
 */
#include "MouseMoveHook.h"

#include <QEvent>
#include <QWidget>

void MouseMoveHook::watch(QWidget* widget, Handler handler)
{
    if (!widget)
        return;
    widget->setMouseTracking(true);
    // Watching the same widget again replaces its handler.
    m_handlers.insert(widget, std::move(handler));
    widget->installEventFilter(this);
    // Drops the entry with the widget; the pointer serves only as a key.
    connect(widget, &QObject::destroyed, this, [this](QObject* gone) { m_handlers.remove(gone); });
}

bool MouseMoveHook::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto it = m_handlers.constFind(watched);
        if (it != m_handlers.cend())
            (*it)();
    }
    // The widget still receives the event itself.
    return false;
}
