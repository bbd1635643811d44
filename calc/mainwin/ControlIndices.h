#pragma once

// The indices of the main window's control arrays, by what each control does.

// lblGroup: the command labels of the top row and the window-mode glyphs.
namespace CommandLabel {
enum : int {
    DateTime = 3,       // the date and time; the calendar opens under it
    ClockWindow = 4,    // the time synchronisation window
    Calendar = 5,       // the month calendar
    Exit = 6,           // closes the program
    HelpMenu = 7,       // the help pop-up menu
    SmallWindow = 8,    // the one-line small window
    ToolsMenu = 9,      // the tools pop-up menu
    Background = 10,    // the background switch
    Minimise = 11,      // minimises the window
    RecordWindow = 12,  // shows or hides the tape half of the window
};
}

// lblListGroup: the tape commands below the tape.
namespace TapeCommand {
enum : int {
    Subtotal = 0, // F10
    Clear = 1,    // F12
    Delete = 2,   // F11
    Report = 4,   // "列表": the report window
};
}

// The key codes the key handlers test, as the form's key events carry them.
namespace KeyCode {
enum : int {
    Enter = 13,
    Escape = 27,
    Plus = 43,
    Minus = 45,
    Times = 42,
    Point = 46,
    Divide = 47,
};
}

// cmdPlay: the voice-check buttons.
namespace PlayButton {
enum : int { Start = 0, Stop = 1 };
}
