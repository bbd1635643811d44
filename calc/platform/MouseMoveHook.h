#pragma once
#include <QHash>
#include <QObject>
#include <functional>

class QWidget;

// Gives any widget a mouse-move event of its own, as the forms' controls have: the handler
// runs on every move over a watched widget, with or without a button held.
class MouseMoveHook final : public QObject {
public:
    using Handler = std::function<void()>;
    explicit MouseMoveHook(QObject* parent = nullptr) : QObject(parent) {}

    // Turns on the widget's mouse tracking, so that moves without a button arrive too.
    void watch(QWidget* widget, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, Handler> m_handlers;
};
