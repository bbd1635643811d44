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
// Lets the window follow the mouse as if dragged by a title bar. Uses the window manager's
// move when there is one, otherwise moves the window by hand until the button is released.
void startDrag(QWidget* window, QPoint globalPress);
// Runs `work` once the window has painted its first frame (queued behind that paint), so
// that work the first sight of the window does not need cannot hold it up.
void afterFirstPaint(QWidget* window, std::function<void()> work);

} // namespace WindowHelpers
