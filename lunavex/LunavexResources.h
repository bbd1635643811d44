#pragma once
// The module's resources: its strings, icon, toolbox bitmap and dialog font.

#include <QFont>
#include <QPixmap>

namespace lunavex {

enum StringId { IDS_LUNAVEX = 1, IDS_LUNAVEX_PPG = 2, IDS_LUNAVEX_PPG_CAPTION = 200 };
enum BitmapId { IDB_LUNAVEX = 1 };
enum IconId { IDI_ABOUTDLL = 1 };

QString loadString(StringId id);
// The control's icon and toolbox bitmap, drawn from the character the control shows.
QPixmap loadIcon(IconId id);
QPixmap loadBitmap(BitmapId id);
// 宋体 at a point size, mapped to the Song faces this system has.
QFont songFont(int pointSize);

} // namespace lunavex
