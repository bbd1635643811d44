/*
 * Exports the factory that creates the clock window, with C linkage so its symbol name stays
 * unmangled.
 */
#include "ClockModule.h"
#include "ClockSettings.h"
#include "frmClock.h"

#include <type_traits>

extern "C" Q_DECL_EXPORT QWidget* numbrix3CreateClockWindow(Clock& clock, SystemClock& systemClock,
                                                            QWidget* mainWindow, const QStringList& arguments)
{
    // A signature that drifts from ClockModule::CreateWindow fails to compile here.
    static_assert(std::is_same_v<decltype(&numbrix3CreateClockWindow), ClockModule::CreateWindow>);
    return new frmClock(clock, systemClock, mainWindow, closeAfterSyncRequested(arguments));
}
