#pragma once
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>

// What became of a request to set the computer's clock.
struct ClockSetResult {
    bool ok = false;
    // Why the clock was not set: a short Chinese text for the status line; empty when ok.
    QString reason;
};

// Sets the computer's clock. Asynchronous, since the desktop may first ask the user for a
// password; tests use a double and never the real clock.
class SystemClock {
public:
    using Done = std::function<void(const ClockSetResult&)>;
    virtual ~SystemClock() = default;

    // Asks for the clock to be set to `utc`. Returns at once; `done` runs exactly once, later,
    // from the event loop, unless `context` is destroyed before the answer comes.
    virtual void setTime(const QDateTime& utc, QObject* context, Done done) = 0;
};
