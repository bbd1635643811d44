#pragma once
#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Draws a symbol-font glyph of the layout (a Marlett, Wingdings or Webdings character)
// as a small icon of the same meaning, in the given colour.
namespace GlyphIcons {
void paint(QPainter& painter, const QRectF& rect, const QString& symbolFont, QChar glyph, const QColor& color);
}
