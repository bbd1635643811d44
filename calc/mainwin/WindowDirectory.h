#pragma once
#include <QPoint>

// The tools window's pages, in the order of its tabs.
enum class ToolsTab { Formula = 0, Finance = 1, Equation = 2 };

// Opens the program's other windows. Each is created on its first use, placed where its
// window belongs and closed with the main window. The main window knows only this.
class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;

    // The report window, hung below the main window.
    virtual void showReport() = 0;
    // The month calendar with its top-left corner at `topLeft`.
    virtual void showCalendar(QPoint topLeft) = 0;
    // The time synchronisation window.
    virtual void showClock() = 0;
    // The unit converter.
    virtual void showConverter() = 0;
    virtual void showTools(ToolsTab tab) = 0;
    // The tools window with its about panel.
    virtual void showAbout() = 0;
    // Closes every window but the main one (the main window is closing).
    virtual void closeAll() = 0;
};
