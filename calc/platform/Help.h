#pragma once
#include <QString>

// Shows a help file at its contents page.
class Help {
public:
    virtual ~Help() = default;
    virtual void showContents(const QString& helpFile) = 0;
    // Closes the help window, if one is open: it goes when the program's main window goes.
    virtual void close() = 0;
};
