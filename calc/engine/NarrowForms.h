#pragma once
#include <QString>

// Text typed with a Chinese input method in full-width mode (１２．５, －, ＋, ｅ) read as the
// ASCII it stands for, so numbers and expressions are not refused for their width.
namespace NarrowForms {

// Each full-width form of an ASCII character (U+FF01 to U+FF5E) and the ideographic space
// (U+3000) replaced by its ASCII form; every other character kept. One unit for one unit, so
// positions in the text stay where they were.
QString narrowed(const QString& text);
// Whether `narrowed` would change the text.
bool hasWideForms(const QString& text);

} // namespace NarrowForms
