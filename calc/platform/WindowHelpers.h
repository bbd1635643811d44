#pragma once
#include <QPoint>

#include <functional>

class QWidget;

// Window-order and moving services for the borderless windows.
namespace WindowHelpers {

// Puts the window into the topmost band without moving or sizing it.
void MakeTopmost(QWidget* window);
// Takes it out of the topmost band again.
void MakeNotTopmost(QWidget* window);
// Called on a press: once the mouse moves with the button held, the window follows it as if
// dragged by a title bar, through the window manager's move when there is one, otherwise by
// hand until the button is released. A press that does not travel stays a click.
void startDrag(QWidget* window, QPoint globalPress);
// Runs `work` once the window has painted its first frame (queued behind that paint), so
// that work the first sight of the window does not need cannot hold it up.
void afterFirstPaint(QWidget* window, std::function<void()> work);
// Moves the window's frame, where it runs past the right or the bottom edge of the available
// area of `reference`'s screen, back inside it; a frame larger than the area keeps its top
// left corner at the area's. A window not shown yet is measured without the frame the window
// manager will add, so it is checked again once it has painted, framed.
void keepOnScreen(QWidget* window, const QWidget* reference);
// Escape anywhere in the window closes it, as its own close command would.
void closeOnEscape(QWidget* window);
// Puts the window's frame directly below `above`'s frame, left edges together; where it would
// run past the bottom of the screen, directly above it, and where neither fits, below and kept
// on screen. A window not shown yet is placed again once it has painted, framed.
void placeBelow(QWidget* window, const QWidget* above);

} // namespace WindowHelpers
