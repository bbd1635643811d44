#pragma once
#include <QString>

// Shows a help file at its contents page.
class Help {
public:
    virtual ~Help() = default;
    virtual void showContents(const QString& helpFile) = 0;
};
