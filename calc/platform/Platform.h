#pragma once
#include "Clock.h"
#include "Dialogs.h"
#include "Help.h"
#include "Shell.h"
#include "SoundLibrary.h"
#include "SoundOut.h"
#include "SystemClock.h"

// The outside-world services a window needs, injected so tests can use doubles.
struct Platform {
    Dialogs& dialogs;
    SoundOut& sound;
    SoundLibrary& soundLibrary;
    Clock& clock;
    Help& help;
    Shell& shell;
    // Sets the computer's clock; only the time synchronisation window asks it.
    SystemClock& systemClock;
};
