#pragma once
#include "SystemClock.h"

class QDBusError;

// Sets the clock through systemd-timedated on the system bus (SetTime, absolute, interactive),
// so polkit decides and may ask the user. There is deliberately no other way: the program
// never steps the clock without the desktop's consent.
class TimedatedSystemClock final : public SystemClock {
public:
    // How long to wait for timedated, a password prompt included.
    static constexpr int kDefaultReplyTimeoutMs = 120000;

    explicit TimedatedSystemClock(int replyTimeoutMs = kDefaultReplyTimeoutMs) : m_replyTimeoutMs(replyTimeoutMs) {}

    void setTime(const QDateTime& utc, QObject* context, Done done) override;

    // The status-line reason for a D-Bus failure.
    static QString reasonFor(const QDBusError& error);

private:
    int m_replyTimeoutMs;
};
