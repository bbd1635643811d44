/*
 * Holds the process's one message sink, which starts out empty, so a message counts as undelivered
 * until setMessageSink has installed one.
 */
#include "MessageSink.h"

namespace component {

namespace {
MessageSink& installedSink()
{
    static MessageSink sink;
    return sink;
}
} // namespace

MessageSink setMessageSink(MessageSink sink)
{
    return std::exchange(installedSink(), std::move(sink));
}

bool deliverToSink(const QString& title, const QString& text)
{
    const MessageSink& sink = installedSink();
    if (!sink)
        return false;
    sink(title, text);
    return true;
}

} // namespace component
