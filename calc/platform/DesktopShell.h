/*
 * The Shell that opens a url through the user's desktop.
 */
#pragma once
#include "Shell.h"

class DesktopShell final : public Shell {
public:
    bool open(const QString& url) override;
};
