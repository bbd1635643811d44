/*
 * Paints an antialiased rounded rectangle from two stored colours, repainting only when the fill
 * really changes.
 */
#include "RoundedShape.h"

#include <QPainter>

RoundedShape::RoundedShape(const QColor& fill, const QColor& border, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_border(border)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::setFillColor(const QColor& color)
{
    if (color == m_fill)
        return;
    m_fill = color;
    update();
}

void RoundedShape::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_border);
    p.setBrush(m_fill);
    const double radius = std::min(width(), height()) / 4.0;
    // The half-pixel inset keeps the one-pixel border inside the widget; without it, the outer
    // half would be clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
