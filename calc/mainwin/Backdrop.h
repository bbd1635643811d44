#pragma once
#include <QPixmap>
#include <QRegion>

class QPainter;

// A window's backdrop: `tile` repeated from the widget's origin, painted over `region` one
// rectangle and one tile at a time. Each piece is then a plain blit on this thread; Qt's
// texture fill of a region hands every fill over 96 rows to its thread pool, and that
// hand-off costs a repaint more than the pixels do.
void paintBackdrop(QPainter& painter, const QRegion& region, const QPixmap& tile);
