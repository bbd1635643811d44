#pragma once
// The module's string resources, which both its halves use.
#include <QString>

namespace lunavex {

enum StringId { IDS_LUNAVEX = 1, IDS_LUNAVEX_PPG = 2, IDS_LUNAVEX_PPG_CAPTION = 200 };
enum BitmapId { IDB_LUNAVEX = 1 };
enum IconId { IDI_ABOUTDLL = 1 };

QString loadString(StringId id);

} // namespace lunavex
