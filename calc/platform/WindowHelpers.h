#pragma once
#include <QPoint>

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

} // namespace WindowHelpers
