/*
 * Asks systemd-timedated over the system bus to set the clock and turns the outcome into a
 * ClockSetResult. Without a bus connection the failure is queued to the event loop; otherwise a
 * pending-call watcher delivers the reply there, so both paths answer after setTime has returned.
 * Failures of the call get their status text from reasonFor.
 */
#include "TimedatedSystemClock.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");
const QString kInterface = QStringLiteral("org.freedesktop.timedate1");

// Answers on the next pass of the event loop, as a D-Bus reply would.
void answerLater(QObject* context, const SystemClock::Done& done, const ClockSetResult& result)
{
    // Queued on the context, so the callback cannot run inside setTime, and it is dropped if the
    // context is destroyed first.
    QMetaObject::invokeMethod(context, [done, result] { done(result); }, Qt::QueuedConnection);
}

} // namespace

QString TimedatedSystemClock::reasonFor(const QDBusError& error)
{
    const QString name = error.name();
    // Tested by name, and before the switch, because this error has no case of its own there.
    if (name.endsWith(QLatin1String(".AutomaticTimeSyncEnabled")))
        return QStringLiteral("已开启自动时间同步");
    switch (error.type()) {
    case QDBusError::AccessDenied:
        return QStringLiteral("没有得到授权");
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return QStringLiteral("等待授权超时");
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
        return QStringLiteral("系统时间服务不可用");
    default:
        break;
    }
    if (name == QLatin1String("org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"))
        return QStringLiteral("没有得到授权");
    return QStringLiteral("系统时间服务拒绝了请求");
}

void TimedatedSystemClock::setTime(const QDateTime& utc, QObject* context, Done done)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        answerLater(context, done, {false, QStringLiteral("无法连接系统总线")});
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("SetTime"));
    // SetTime takes microseconds since the epoch as a signed 64-bit integer: 1,000 ms becomes
    // 1,000,000.
    const qint64 usecUtc = utc.toMSecsSinceEpoch() * 1000;
    call << usecUtc << false /* relative */ << true /* interactive: polkit may ask */;
    call.setInteractiveAuthorizationAllowed(true);

    // The watcher belongs to the context, so the answer is dropped with it.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, m_replyTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [done](QDBusPendingCallWatcher* w) {
        const QDBusPendingReply<> reply = *w;
        // Deleted later because the watcher is still emitting this signal.
        w->deleteLater();
        if (reply.isError())
            done({false, reasonFor(reply.error())});
        else
            done({true, QString()});
    });
}
