#pragma once
#include <QStringList>

class Clock;
class QWidget;
class SystemClock;

// The clock module (numbrix3_clock.so): the time synchronisation window and its daytime
// client on Qt Network, which the program loads when the window is first opened (see
// ProgramModule), so Qt Network and what it loads stay out of the program's start.
namespace ClockModule {
constexpr const char* Name = "numbrix3_clock";
constexpr const char* CreateWindowSymbol = "numbrix3CreateClockWindow";
// A new clock window, hidden, placed below `mainWindow`; `arguments` are the program's (a last
// "true" makes it close after its sync). Its "closed" property says it was closed and only
// waits for its deletion.
using CreateWindow = QWidget* (*)(Clock& clock, SystemClock& systemClock, QWidget* mainWindow,
                                  const QStringList& arguments);
} // namespace ClockModule
