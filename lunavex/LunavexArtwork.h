#pragma once
// The module's pictures and its dialog font.
#include "LunavexResources.h"

#include <QFont>
#include <QPixmap>

namespace lunavex {

// The control's icon and toolbox bitmap, drawn from the character the control shows.
QPixmap loadIcon(IconId id);
QPixmap loadBitmap(BitmapId id);
// 宋体 at a point size, mapped to the Song faces this system has.
QFont songFont(int pointSize);

} // namespace lunavex
