#pragma once
#include <QFont>
#include <QString>

// The one place where the Windows font names of the layout become fonts that exist here.
namespace FontMap {

// "Arial", "Arial Black", "Impact", "宋体" and the symbol fonts, at a point size.
QFont font(const QString& windowsFamily, double pointSize, bool bold = false);
// Any Chinese text: an explicit family list, so the Simplified Chinese glyph forms are used.
QFont chinese(double pointSize, bool bold = false);
// Text laid out in columns: a face whose every ASCII character takes one column and every
// Chinese character two (the Song and Ming faces do), or a Latin fixed-width face.
QFont fixedWidth(double pointSize);
// True for "Marlett", "Wingdings" and "Webdings", whose glyphs are drawn as icons.
bool isSymbolFont(const QString& windowsFamily);
// Reads the system's font configuration and font caches (fontconfig), which Qt otherwise does
// at the first text. Touches nothing of Qt, so a thread can run it while the QApplication is
// being made.
void loadSystemFontConfiguration();

} // namespace FontMap
