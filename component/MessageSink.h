#pragma once
#include <QString>
#include <functional>

namespace component {

// Where the message boxes of components go when the host wants them for itself: a host
// without windows prints them its own way, a test records them. Process-wide, because a
// component module is loaded once per process.
using MessageSink = std::function<void(const QString& title, const QString& text)>;

// Installs sink (an empty one removes it) and returns the one it replaces.
MessageSink setMessageSink(MessageSink sink);
// Hands the message to the installed sink; false when there is none.
bool deliverToSink(const QString& title, const QString& text);

// Installs a sink for the lifetime of a scope and puts the previous one back.
class ScopedMessageSink {
public:
    explicit ScopedMessageSink(MessageSink sink) : m_previous(setMessageSink(std::move(sink))) {}
    ~ScopedMessageSink() { setMessageSink(std::move(m_previous)); }
    ScopedMessageSink(const ScopedMessageSink&) = delete;
    ScopedMessageSink& operator=(const ScopedMessageSink&) = delete;

private:
    MessageSink m_previous;
};

} // namespace component
