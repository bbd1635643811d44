/*
 * Turns mouse, key and screen reader input on a label into one set of signals, and paints its
 * ground, border and glyph. Mouse events emit the signals directly, while keyPressEvent and
 * FormLabelAccessible::doAction go through press(). The setters store a state that painting or the
 * accessible interface reads back later, so it must be stored before the update or accessibility
 * event goes out.
 */
#include "FormLabel.h"
#include "FocusRing.h"
#include "FormLabelAccessible.h"
#include "GlyphIcons.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent)
    : QLabel(parent)
{
    FormLabelAccessible::install();
    FocusRing::install();
    setMouseTracking(true);
    setForeColor(m_fore);
}

void FormLabel::setForeColor(const QColor& color)
{
    m_fore = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    update();
}

void FormLabel::setBackColor(std::optional<QColor> color)
{
    m_back = color;
    setAutoFillBackground(false); // painted in paintEvent, under the border
    update();
}

void FormLabel::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void FormLabel::setClickable(bool clickable)
{
    m_clickable = clickable;
    // Tab only: a click must not take the focus from the entry line.
    setFocusPolicy(clickable ? Qt::TabFocus : Qt::NoFocus);
    update();
}

// Does not look at m_clickable itself; its callers check that first. The signals come in the order
// of a real click, with the label's centre as the pointer position.
void FormLabel::press()
{
    if (m_pressAsDoubleClick) {
        emit doubleClicked();
        return;
    }
    const QPoint centre = mapToGlobal(rect().center());
    emit mousePressed(Qt::LeftButton, centre);
    emit clicked();
}

void FormLabel::setToggleState(std::optional<bool> on)
{
    // No value and false differ here: going from none to false is still announced.
    if (m_toggle == on)
        return;
    m_toggle = on;
    QAccessible::State changed;
    // Marks which state changed, not its new value; that is read from toggleState().
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void FormLabel::setLive(bool live) { m_live = live; }

void FormLabel::announce()
{
    // Names the property in which FormLabelAccessible puts the live text.
    QAccessibleEvent event(this, m_clickable ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

bool isLabelPressKey(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

void FormLabel::keyPressEvent(QKeyEvent* event)
{
    if (m_clickable && isLabelPressKey(event->key()) && !event->isAutoRepeat()) {
        press();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void FormLabel::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before QLabel::paintEvent paints on the same widget.
        QPainter p(this);
        if (m_back)
            p.fillRect(rect(), *m_back);
        if (m_bordered) {
            p.setPen(QColor(128, 128, 128));
            // The outline reaches one pixel past its rectangle's size: a label 100 wide needs 99
            // to keep its right edge visible.
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (!m_symbolFont.isEmpty()) {
            if (!text().isEmpty())
                GlyphIcons::paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_symbolFont, text().at(0), m_fore);
            return;
        }
    }
    QLabel::paintEvent(event);
}

void FormLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    emit mousePressed(event->button(), event->globalPosition().toPoint());
    event->accept();
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressed = false;
    event->accept();
}

// The second press arrives here instead of in mousePressEvent, so m_pressed stays false and the
// release after it emits no second clicked().
void FormLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    event->accept();
}

void FormLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}
