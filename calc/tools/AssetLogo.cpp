#include "AssetLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Each picture is drawn in a 32 x 32 design box.
using Draw = void (*)(QPainter&);

// `bottom` is the lower edge of the lowest coin. Coins are 4 high but only 3.5 apart, so
// neighbours overlap by 0.5: five coins on 29 have their tops at 25, 21.5, 18, 14.5 and 11.
void coinStack(QPainter& p, double x, double bottom, int coins)
{
    for (int i = 0; i < coins; ++i)
        p.drawEllipse(QRectF(x, bottom - 4 - i * 3.5, 10, 4));
}

void savings(QPainter& p) // a piggy bank with a coin dropping in
{
    p.drawEllipse(QRectF(5, 11, 22, 15));
    p.drawLine(QPointF(9, 25), QPointF(9, 29));
    p.drawLine(QPointF(22, 25), QPointF(22, 29));
    p.drawEllipse(QRectF(25, 16, 4, 5));
    p.drawLine(QPointF(13, 13), QPointF(18, 13));
    p.drawEllipse(QRectF(13, 3, 6, 6));
}

void loanInterest(QPainter& p) // a percent sign
{
    p.drawEllipse(QRectF(6, 5, 7, 7));
    p.drawEllipse(QRectF(19, 20, 7, 7));
    p.drawLine(QPointF(25, 5), QPointF(7, 27));
}

void returnRate(QPainter& p) // a rising chart with an arrow head
{
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(28, 28));
    QPainterPath line;
    line.moveTo(6, 24);
    line.lineTo(13, 17);
    line.lineTo(18, 20);
    line.lineTo(27, 8);
    p.drawPath(line);
    p.drawLine(QPointF(27, 8), QPointF(21, 9));
    p.drawLine(QPointF(27, 8), QPointF(27, 14));
}

void repaymentPeriod(QPainter& p) // a calendar sheet
{
    p.drawRect(QRectF(4, 6, 24, 22));
    // fillRect doesn't use the pen, so the pen's colour is passed to keep the band in the fore
    // colour.
    p.fillRect(QRectF(4, 6, 24, 5), p.pen().color());
    p.drawLine(QPointF(10, 3), QPointF(10, 8));
    p.drawLine(QPointF(22, 3), QPointF(22, 8));
    // Twelve day marks, spanning 7 to 25.5 across and 14 to 25 down, which keeps them inside the
    // sheet and below its band.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(7 + c * 5.5, 14 + r * 4.5, 2, 2));
}

void yearsDigits(QPainter& p) // bars that shrink faster first
{
    // The drops between bars are 9, 6 and 4, so each is smaller than the one before.
    const double heights[4] = {22, 13, 7, 3};
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(4 + i * 6.5, 28 - heights[i], 5, heights[i]), p.pen().color());
    p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
}

void straightLine(QPainter& p) // bars that shrink evenly under a straight line
{
    for (int i = 0; i < 4; ++i) {
        // Heights are 22, 16, 10 and 4, an even drop of 6; subtracting from 28 stands every bar on
        // the same base.
        const double h = 22 - i * 6;
        p.drawRect(QRectF(4 + i * 6.5, 28 - h, 5, h));
    }
    p.drawLine(QPointF(3, 5), QPointF(29, 26));
}

void annuity(QPainter& p) // an hourglass beside a coin stack: money paid over the years
{
    QPainterPath glass;
    glass.moveTo(3, 4);
    glass.lineTo(15, 4);
    glass.lineTo(9, 16);
    glass.lineTo(15, 28);
    glass.lineTo(3, 28);
    // The path crosses the waist at (9, 16) a second time, so a single outline forms both halves
    // of the glass.
    glass.lineTo(9, 16);
    glass.closeSubpath();
    p.drawPath(glass);
    coinStack(p, 19, 29, 5);
}

void itemised(QPainter& p) // a sheet of table rows
{
    p.drawRect(QRectF(5, 3, 22, 26));
    p.drawLine(QPointF(12, 3), QPointF(12, 29));
    // Rules fall at 8, 13, 18, 23 and 28, the last just above the sheet's lower edge at 29.
    for (double y = 8; y < 29; y += 5)
        p.drawLine(QPointF(5, y), QPointF(27, y));
}

void total(QPainter& p) // a summation sign over a rule
{
    QPainterPath sigma;
    sigma.moveTo(25, 5);
    sigma.lineTo(7, 5);
    sigma.lineTo(17, 15);
    sigma.lineTo(7, 25);
    sigma.lineTo(25, 25);
    p.drawPath(sigma);
    p.drawLine(QPointF(5, 29), QPointF(27, 29));
}

void presentValue(QPainter& p) // a magnifier over a coin stack
{
    coinStack(p, 4, 29, 4);
    p.drawEllipse(QRectF(13, 3, 13, 13));
    p.drawLine(QPointF(24, 15), QPointF(29, 21));
    p.drawLine(QPointF(17, 9.5), QPointF(22, 9.5));
}

// The array's order is the mapping: "A" is index 0, savings, and "J" is index 9, presentValue.
// Inserting a picture in the middle would shift the letters after it. A lower-case "a" gives 32
// and so no picture.
Draw drawingFor(QChar letter)
{
    static constexpr Draw drawings[] = {savings,      loanInterest, returnRate, repaymentPeriod, yearsDigits,
                                        straightLine, annuity,      itemised,   total,           presentValue};
    const int i = letter.unicode() - u'A';
    return i >= 0 && i < int(std::size(drawings)) ? drawings[i] : nullptr;
}

} // namespace

AssetLogo::AssetLogo(QWidget* parent) : FormLabel(parent) {}

bool AssetLogo::hasPictogram(QChar letter) { return drawingFor(letter) != nullptr; }

void AssetLogo::paintEvent(QPaintEvent*)
{
    const Draw draw = text().isEmpty() ? nullptr : drawingFor(text().at(0));
    if (!draw)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height()) - 4;
    const double scale = side / 32.0;
    p.translate((width() - side) / 2, (height() - side) / 2);
    p.scale(scale, scale);
    QPen pen(foreColor());
    pen.setWidthF(1.8);
    p.setPen(pen);
    draw(p);
}
