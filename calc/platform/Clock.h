#pragma once
#include <QDateTime>

// The current local date and time; tests give a fixed or stepped time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemTimeClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
