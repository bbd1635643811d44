#include "Backdrop.h"

#include <QPainter>

namespace {
// The start of the tile that holds `position`, for negative positions too.
int tileStart(int position, int tileSize)
{
    const int offset = position % tileSize;
    return position - (offset < 0 ? offset + tileSize : offset);
}
} // namespace

void paintBackdrop(QPainter& painter, const QRegion& region, const QPixmap& tile)
{
    const int w = tile.width();
    const int h = tile.height();
    if (w <= 0 || h <= 0)
        return;
    for (const QRect& rect : region) {
        // A single rectangle as the clip keeps the raster engine on its blitting path.
        painter.setClipRect(rect);
        for (int y = tileStart(rect.top(), h); y <= rect.bottom(); y += h)
            for (int x = tileStart(rect.left(), w); x <= rect.right(); x += w) {
                const QRect piece = QRect(x, y, w, h) & rect;
                painter.drawPixmap(piece.topLeft(), tile, piece.translated(-x, -y));
            }
    }
    painter.setClipping(false);
}
