/*
 * Replaces symbol-font characters with small vector drawings, so the icons do not depend on those
 * fonts being installed. paint() picks a drawing function by font and character, maps the 16 x 16
 * design box onto the label and sets the pen; the drawing functions take their colour from that
 * pen and work in design units. A character without a drawing is painted as text.
 */
#include "GlyphIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace GlyphIcons {
namespace {

// Icons are drawn in a 16 x 16 design box centred in the label.
using Draw = void (*)(QPainter&);

// Filled with the pen's colour, because paint() leaves the painter without a brush.
void triangle(QPainter& p, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

void speaker(QPainter& p)
{
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2);
    body.lineTo(9, 14);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.fillPath(body, p.pen().color());
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: from -60
    // degrees over 120 degrees gives a wave bulging to the right.
    p.drawArc(QRectF(8, 4, 5, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(8, 1.5, 8, 13), -60 * 16, 120 * 16);
}

void dropDown(QPainter& p) { triangle(p, {4, 6}, {12, 6}, {8, 11}); }
void leftArrow(QPainter& p) { triangle(p, {11, 3}, {11, 13}, {5, 8}); }
void rightArrow(QPainter& p) { triangle(p, {5, 3}, {5, 13}, {11, 8}); }

void exitMark(QPainter& p)
{
    p.drawEllipse(QRectF(2, 2, 12, 12));
    p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
}

void smallWindow(QPainter& p)
{
    p.drawRect(QRectF(2, 4, 12, 8));
    p.fillRect(QRectF(2, 4, 12, 2.5), p.pen().color());
}

void tools(QPainter& p)
{
    // A spanner: handle and open jaw.
    p.save();
    // The thick pen is for the handle alone; restore() brings back the thin one before the jaw is
    // drawn.
    QPen pen = p.pen();
    pen.setWidthF(2.5);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(4, 12), QPointF(10, 6));
    p.restore();
    p.drawArc(QRectF(8, 1.5, 6.5, 6.5), -45 * 16, 270 * 16);
}

void background(QPainter& p)
{
    p.drawEllipse(QRectF(2, 2, 12, 12));
    QPainterPath half;
    half.moveTo(8, 2);
    // Starts at the top of the circle (90 degrees) and runs anticlockwise to the bottom, so the
    // left half is filled.
    half.arcTo(QRectF(2, 2, 12, 12), 90, 180);
    half.closeSubpath();
    p.fillPath(half, p.pen().color());
}

void minimise(QPainter& p) { p.fillRect(QRectF(3, 11, 10, 2.5), p.pen().color()); }

void listSheet(QPainter& p)
{
    p.drawRect(QRectF(3, 1.5, 10, 13));
    // Gives three lines, at 4.5, 7.5 and 10.5; the next, 13.5, is past the limit.
    for (double y = 4.5; y < 13; y += 3)
        p.drawLine(QPointF(5, y), QPointF(11, y));
}

void subtotal(QPainter& p)
{
    QPainterPath sigma;
    // Left open on purpose: closing the path would join the two right-hand ends of the sigma.
    sigma.moveTo(12, 3);
    sigma.lineTo(4, 3);
    sigma.lineTo(8.5, 8);
    sigma.lineTo(4, 13);
    sigma.lineTo(12, 13);
    p.drawPath(sigma);
}

void scissors(QPainter& p)
{
    p.drawEllipse(QRectF(2, 9, 4, 4));
    p.drawEllipse(QRectF(10, 9, 4, 4));
    p.drawLine(QPointF(5, 9.5), QPointF(11, 2));
    p.drawLine(QPointF(11, 9.5), QPointF(5, 2));
}

void clearBox(QPainter& p)
{
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

// Font names match in any letter case. Webdings and Marlett have a default drawing for characters
// not listed, while every other font name falls through to the last table, where an unlisted
// character gives nullptr.
Draw drawingFor(const QString& font, QChar glyph)
{
    const QString f = font.toLower();
    const char16_t g = glyph.unicode();
    if (f == QLatin1String("webdings"))
        return g == u'@' ? tools : speaker;
    if (f == QLatin1String("marlett")) {
        switch (g) {
        case u'v': return smallWindow;
        case u'3': return leftArrow;
        case u'4':
        case u'8': return rightArrow;
        default: return dropDown;
        }
    }
    switch (g) { // Wingdings
    case u'E': return exitMark;
    case u'[': return background;
    case u'H': return minimise;
    case u'2': return listSheet;
    case u'y': return subtotal;
    case u'"': return scissors;
    case u'x': return clearBox;
    default: return nullptr;
    }
}

} // namespace

void paint(QPainter& painter, const QRectF& rect, const QString& symbolFont, QChar glyph, const QColor& color)
{
    const Draw draw = drawingFor(symbolFont, glyph);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color);
    pen.setWidthF(1.3);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (!draw) {
        // Uses whatever font the painter already has; only the colour comes from here.
        painter.drawText(rect, Qt::AlignCenter, QString(glyph));
    } else {
        const double side = std::min(rect.width(), rect.height());
        const double scale = side / 16.0;
        // Centres the scaled box. In a 32 x 24 rectangle at the origin the side is 24 and the
        // scale 1.5, so the box starts at (16 - 12, 12 - 12) = (4, 0). Translating before scaling
        // keeps this offset in label units.
        painter.translate(rect.center().x() - 8 * scale, rect.center().y() - 8 * scale);
        painter.scale(scale, scale);
        pen.setWidthF(1.3);
        painter.setPen(pen);
        draw(painter);
    }
    painter.restore();
}

} // namespace GlyphIcons
