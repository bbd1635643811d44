/*
 * Draws the icon in code on a 64 by 64 grid, once per size, so small sizes are rendered directly
 * instead of shrunk from a large picture.
 */
#include "ClockIcon.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap clockPixmap(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At side 16 the factor is 0.25, so the face's radius of 20 becomes 5 pixels.
    p.scale(side / 64.0, side / 64.0);
    p.setPen(QPen(QColor(0x3b, 0x4a, 0x55), 3));
    p.setBrush(QColor(0xf4, 0xf1, 0xe6));
    p.drawEllipse(QPointF(32, 32), 20, 20);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 32), QPointF(32, 18));
    p.drawLine(QPointF(32, 32), QPointF(42, 36));
    // The orbit, tilted, with its electron in the mercury's silver.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1f, 0x7a, 0x3a), 2.5));
    // Moving the origin to the centre before rotating makes the orbit tilt about the face.
    p.translate(32, 32);
    p.rotate(-30);
    p.drawEllipse(QPointF(0, 0), 30, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9a, 0xa4, 0xae));
    p.drawEllipse(QPointF(30, 0), 5, 5);
    return pixmap;
}

} // namespace

QIcon clockIcon()
{
    QIcon icon;
    for (int side : {16, 32, 64})
        icon.addPixmap(clockPixmap(side));
    return icon;
}
