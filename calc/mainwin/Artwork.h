#pragma once
#include <QPixmap>

#include <initializer_list>

// The main window's PNGs, by name. The large ones can be decoded ahead, on threads of their
// own, while the window builds its controls; it takes them from there last (waiting, if need
// be), so decoding no longer holds up its first frame.
namespace Artwork {

// Once the QApplication is made: before, Qt's image reading races its start.
void decodeAhead(std::initializer_list<const char*> names);
// On the user-interface thread.
QPixmap pixmap(const char* name);

} // namespace Artwork
