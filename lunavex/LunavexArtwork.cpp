/*
 * Draws the module's pictures at run time instead of loading image files: a single character
 * centred on a filled square, in the font that dialogs use too.
 */
#include "LunavexArtwork.h"

#include <QPainter>

namespace lunavex {

QFont songFont(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW MBE"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(pointSize);
    return font;
}

namespace {

QPixmap drawGlyph(int size, const QColor& background)
{
    QPixmap pixmap(size, size);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 128));
    QFont font = songFont(10);
    // Replaces the 10 points from songFont: 30 pixels for the 32-pixel icon, 14 for the 16-pixel
    // bitmap.
    font.setPixelSize(size - 2);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("历"));
    return pixmap;
}

} // namespace

QPixmap loadIcon(IconId) { return drawGlyph(32, QColor(255, 255, 224)); }
QPixmap loadBitmap(BitmapId) { return drawGlyph(16, Qt::lightGray); }

} // namespace lunavex
