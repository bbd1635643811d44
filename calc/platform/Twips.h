#pragma once
#include <QRect>
#include <QtMath>

// Layout positions are given in twips: 15 twips to a pixel at 96 dots per inch.
inline int twips(int t) { return qRound(t / 15.0); }
inline int toTwips(int pixels) { return pixels * 15; }
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
