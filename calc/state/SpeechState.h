#pragma once
#include <QString>

// The program-wide speech values. The start-up routine's one object of program-wide values
// holds one of these; a test makes a fresh one.
struct SpeechState {
    // The text the timed reader is reading.
    QString SpeechText;
    // When set, the timed reader stops at the end of its text instead of reading the next
    // row of the voice check.
    bool SingleReading = false;
    // Set while a value reading is built: its numbers carry no 元.
    bool SpeechMode = false;
};
