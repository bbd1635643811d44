#pragma once
#include <QByteArray>
#include <functional>

// Which of Qt's window systems the program runs on. Under a Wayland compositor Qt picks its
// Wayland platform, where a window cannot place itself: the report and the other windows
// would not open beside the main window, the small window not at the top of the screen,
// and "always on top" would do nothing. Where an X server is at hand as well (Xwayland, on
// every mainstream desktop), the program runs through it instead. A platform the user
// chose (QT_QPA_PLATFORM, or -platform on the command line) always wins; without an X
// server Qt's own choice stands, and the program runs with what Wayland allows.
namespace DisplayPlatform {

// The platform to ask Qt for, or nothing to leave Qt's own choice. `environment` reads a
// variable of the environment (empty when unset).
QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment, int argc,
                             const char* const* argv);

// Before the application object is made, and before any other thread reads the
// environment: asks Qt for the preferred platform, if any.
void choose(int argc, char** argv);
// Once the application object is made and no other thread of ours reads the environment:
// what the program starts (a browser, a mail client) makes its own choice.
void forgetChoice();

} // namespace DisplayPlatform
