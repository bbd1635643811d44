#pragma once
#include "AngleMode.h"
#include "Dialogs.h"

#include <QStringList>
#include <cstdint>

// The program-wide values the evaluator reads and writes. The program's one state object
// derives from this; a test makes a fresh one.
struct EvaluatorEnvironment {
    // Set by every failed evaluation; only callers clear it.
    bool ParseFailed = false;
    // The base taken from the last name containing "LOG" that was examined.
    int16_t LogBase = 0;
    // Names of user constants as listed, in the order they were added.
    QStringList ConstantNames;

    Dialogs* dialogs = nullptr;
    // Degrees while nobody serves the angle option.
    AngleModeSource* angleSource = nullptr;
    ConstantListener* constantListener = nullptr;
};
