#include "FocusRing.h"
#include "AccessibleTexts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace {
QPointer<FocusRing> g_ring;

// Sees every focus change in the application, with the reason the focus moved.
class FocusWatcher : public QObject {
public:
    using QObject::QObject;
    std::function<void(QWidget*, Qt::FocusReason)> moved;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType())
            moved(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
};

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}
} // namespace

FocusRing::FocusRing(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hideFromScreenReaders({this});
    hide();
}

void FocusRing::install()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    static QPointer<FocusWatcher> watcher;
    if (!app || watcher)
        return;
    watcher = new FocusWatcher(app);
    watcher->moved = &FocusRing::focusMoved;
    app->installEventFilter(watcher);
}

FocusRing* FocusRing::instance() { return g_ring; }

void FocusRing::focusMoved(QWidget* widget, Qt::FocusReason reason)
{
    // A window of its own (a menu) has nothing around it to draw on.
    if (widget->isWindow())
        return;
    QWidget* parent = widget->window();
    // Made when the keyboard first moves the focus: until then nothing needs it.
    if (!g_ring && !byKeyboard(reason))
        return;
    if (!g_ring)
        g_ring = new FocusRing(parent);
    if (byKeyboard(reason))
        g_ring->m_keyboard = true;
    else if (reason == Qt::MouseFocusReason)
        g_ring->m_keyboard = false;
    g_ring->surround(widget);
}

void FocusRing::surround(QWidget* target)
{
    if (m_target) {
        m_target->removeEventFilter(this);
        disconnect(m_target, &QObject::destroyed, this, nullptr);
    }
    m_target = target;
    // A control that goes away with the focus on it leaves no frame behind.
    connect(target, &QObject::destroyed, this, &QWidget::hide);
    // On the window itself, above everything in it: a group box or a page the control sits
    // in near its edge does not cut the frame off.
    if (parentWidget() != target->window()) {
        setParent(target->window());
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    target->installEventFilter(this);
    followTarget();
}

void FocusRing::followTarget()
{
    if (!m_target || !m_keyboard || !m_target->isVisible() || !m_target->hasFocus()) {
        hide();
        return;
    }
    const int margin = kBlackBand + kYellowBand;
    const QRect onWindow(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size());
    // Where the window's edge leaves no room outside, the frame lies on the control's own edge.
    setGeometry(onWindow.adjusted(-margin, -margin, margin, margin) & parentWidget()->rect());
    show();
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::FocusOut:
        case QEvent::FocusIn: followTarget(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(kYellowBand, kYellowBand, -kYellowBand, -kYellowBand);
    const QRect hole = inner.adjusted(kBlackBand, kBlackBand, -kBlackBand, -kBlackBand);
    const QRegion yellow = QRegion(outer).subtracted(inner);
    const QRegion black = QRegion(inner).subtracted(hole);
    for (const QRect& r : black)
        p.fillRect(r, Qt::black);
    for (const QRect& r : yellow)
        p.fillRect(r, QColor(255, 255, 0));
}
