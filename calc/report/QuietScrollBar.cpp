/*
 * Keeps the last drawing of the scroll bar as a pixmap together with the look it was drawn for.
 * event() records the part hovered or pressed, paintOption() turns that into a style option, and
 * look() condenses the option and the geometry into a comparable value. paintEvent() redraws the
 * pixmap only when that value differs from the stored one, while sliderChange() compares just the
 * slider to avoid asking for a repaint at all.
 */
#include "QuietScrollBar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

QuietScrollBar::QuietScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QStyleOptionSlider QuietScrollBar::plainOption() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

// As QScrollBar::paintEvent sets it up.
QStyleOptionSlider QuietScrollBar::paintOption() const
{
    QStyleOptionSlider option = plainOption();
    option.subControls = QStyle::SC_All;
    // A slider being dragged counts as pressed whatever m_pressed holds. A pressed part also takes
    // precedence over a hovered one, and looks sunken only while the pointer is on it.
    const QStyle::SubControl pressed = isSliderDown() ? QStyle::SC_ScrollBarSlider : m_pressed;
    if (pressed != QStyle::SC_None) {
        option.activeSubControls = pressed;
        if (!m_pointerOutsidePressed)
            option.state |= QStyle::State_Sunken;
    } else {
        option.activeSubControls = m_hovered;
    }
    return option;
}

QuietScrollBar::Slider QuietScrollBar::slider() const
{
    const QStyleOptionSlider option = plainOption();
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            minimum() == maximum()};
}

QuietScrollBar::Look QuietScrollBar::look(const QStyleOptionSlider& option) const
{
    // The size is taken in device pixels, so a move to a screen with another pixel ratio changes
    // the look: 16 by 200 becomes 32 by 400 at ratio 2.
    return {slider(), size() * devicePixelRatio(), int(option.state), int(option.activeSubControls),
            option.palette.cacheKey(), option.direction == Qt::RightToLeft, mapTo(window(), QPoint(0, 0))};
}

QStyle::SubControl QuietScrollBar::partAt(const QPoint& position) const
{
    const QStyleOptionSlider option = plainOption();
    return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, position, this);
}

void QuietScrollBar::sliderChange(SliderChange change)
{
    // A record first grows the range, then scrolls to the new end; on a long tape the slider
    // is still where it was last drawn, in between and after.
    if (!m_picture.isNull() && slider() == std::get<Slider>(m_pictured))
        return;
    // Skipping this call loses only the repaint, since the new range or value is already set by
    // then. Before the first paint there is no picture to compare with, so the call goes through.
    QScrollBar::sliderChange(change);
}

bool QuietScrollBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        m_hovered = partAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
        m_hovered = QStyle::SC_None;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_pressed = partAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        m_pointerOutsidePressed = false;
        break;
    case QEvent::MouseMove:
        // The slider is left out because a drag goes on when the pointer strays off it, and it
        // should stay sunken meanwhile.
        if (m_pressed != QStyle::SC_None && m_pressed != QStyle::SC_ScrollBarSlider)
            m_pointerOutsidePressed = partAt(static_cast<QMouseEvent*>(event)->position().toPoint()) != m_pressed;
        break;
    case QEvent::MouseButtonRelease:
        m_pressed = QStyle::SC_None;
        break;
    default:
        break;
    }
    // The parts are recorded first, so a repaint set off by the base class already shows the new
    // state.
    const bool handled = QScrollBar::event(event);
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress)
        update(); // the pressed part lights or goes out
    return handled;
}

void QuietScrollBar::drawPicture(const QStyleOptionSlider& option)
{
    // A new pixmap has undefined content, so the background fill below has to cover it before the
    // style draws its translucent edges.
    m_picture = QPixmap(size() * devicePixelRatio());
    m_picture.setDevicePixelRatio(devicePixelRatio());
    QPainter painter(&m_picture);
    // The style leaves the edges translucent; under them lies the window's background (the
    // list and the bar's box are see-through), the Window brush laid from the window's corner.
    painter.setBrushOrigin(-mapTo(window(), QPoint(0, 0)));
    painter.fillRect(rect(), palette().window());
    // Back to the bar's own corner, or the style's brushes would be shifted too.
    painter.setBrushOrigin(0, 0);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
}

void QuietScrollBar::paintEvent(QPaintEvent*)
{
    const QStyleOptionSlider option = paintOption();
    const Look now = look(option);
    // The same option serves the comparison and the drawing, so m_pictured describes exactly what
    // the pixmap shows.
    if (m_picture.isNull() || now != m_pictured) {
        drawPicture(option);
        m_pictured = now;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
