#pragma once
#include <QString>

// Opens a web address or mail link with the desktop's handler.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool open(const QString& url) = 0;
};
