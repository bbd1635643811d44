#include "SyncSession.h"
#include "TimeReply.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

SyncSession::SyncSession(SystemClock& systemClock, TimeServer server, QObject* parent)
    : QObject(parent), m_systemClock(systemClock), m_server(std::move(server))
{
    // The reply is one short line: what lies past 1 KiB is never even taken from the network.
    Winsock1.setReadBufferSize(kMaxReplyBytes);
    connect(&Winsock1, &QTcpSocket::readyRead, this, &SyncSession::Winsock1_DataArrival);
    connect(&Winsock1, &QTcpSocket::errorOccurred, this, &SyncSession::Winsock1_Error);
    connect(&Winsock1, &QTcpSocket::disconnected, this, &SyncSession::Winsock1_Close);
}

SyncSession::~SyncSession()
{
    // A wait still running returns (its loop quits on `destroyed`) and sees the session gone.
    Winsock1.disconnect(this);
}

void SyncSession::setStatus(const QString& text)
{
    m_status = text;
    emit statusChanged(text);
}

SyncResult SyncSession::SyncClock()
{
    if (SyncBusy)
        return {SyncResult::Outcome::Busy, {}, m_status};
    // Busy before the events run, so a click handled there cannot start a second sync.
    SyncBusy = true;
    m_stopped = false;
    setStatus(connectingText());
    if (!letPendingEventsRun())
        return {};
    const std::optional<SyncResult> result =
        m_server.error.isEmpty() ? exchange() : SyncResult{SyncResult::Outcome::NoReply, {}, m_server.error};
    if (!result)
        return {};
    setStatus(result->status);
    ReplyTimedOut = false;
    SyncBusy = false;
    if (!letPendingEventsRun())
        return {};
    return *result;
}

// Connects, waits for the reply, and for the clock to be set from it. None when the session
// was destroyed meanwhile.
std::optional<SyncResult> SyncSession::exchange()
{
    LastSocketError.clear();
    ReplyBuffer.clear();
    m_replyTime.reset();
    m_setResult.reset();
    ++m_syncNumber;
    Winsock1.abort(); // a fresh socket for every attempt
    Winsock1.connectToHost(m_server.host, m_server.port);
    if (!WaitForReply())
        return std::nullopt;
    if (ReplyTimedOut) {
        Winsock1.abort();
        return SyncResult{SyncResult::Outcome::NoReply, {}, LastSocketError};
    }
    if (m_replyTime && !waitForClockSet())
        return std::nullopt;
    return resultAfterReply();
}

SyncResult SyncSession::resultAfterReply()
{
    if (!m_replyTime)
        return {SyncResult::Outcome::Unrecognised, {}, unrecognisedText()};
    if (m_setResult && m_setResult->ok)
        return {SyncResult::Outcome::Set, *m_replyTime, calibratedText()};
    const QString reason = m_setResult ? m_setResult->reason : QStringLiteral("已取消");
    return {SyncResult::Outcome::SetFailed, *m_replyTime, setFailedText(reason)};
}

// Waits for the reply within the limit. A failed or closed connection ends the wait at once:
// nothing can come on it any more. Once a reply was read the connection is closed too, so
// the wait ends whatever the reply begins with.
bool SyncSession::WaitForReply()
{
    if (ReplyTimedOut)
        return true;
    const QDeadlineTimer deadline(m_replyLimitMs, Qt::PreciseTimer);
    const bool alive = runEventsUntil(
        [this] {
            return !ReplyBuffer.isEmpty() || !LastSocketError.isEmpty() || m_stopped ||
                   Winsock1.state() == QAbstractSocket::UnconnectedState;
        },
        deadline);
    if (!alive)
        return false;
    if (ReplyBuffer.isEmpty())
        ReplyTimedOut = true;
    ReplyBuffer.clear();
    return true;
}

// The clock service bounds its own answer (a password prompt may take a while).
bool SyncSession::waitForClockSet()
{
    return runEventsUntil([this] { return m_setResult.has_value() || m_stopped; }, QDeadlineTimer(QDeadlineTimer::Forever));
}

// Runs the event loop until `done` holds or the deadline passes, sleeping in between.
// Returns false when the session was destroyed meanwhile.
bool SyncSession::runEventsUntil(const std::function<bool()>& done, QDeadlineTimer deadline)
{
    QPointer<SyncSession> alive(this);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        limit.setTimerType(Qt::PreciseTimer);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &SyncSession::wake, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (!deadline.isForever())
            limit.start(int(qMax<qint64>(deadline.remainingTime(), 0)));
        const int exitCode = loop.exec();
        if (!alive)
            return false;
        // The application is quitting: no loop runs any more, so waiting on would spin.
        if (exitCode == -1)
            m_stopped = true;
    }
    return true;
}

bool SyncSession::letPendingEventsRun()
{
    QPointer<SyncSession> alive(this);
    QCoreApplication::processEvents();
    return !alive.isNull();
}

void SyncSession::stop()
{
    m_stopped = true;
    Winsock1.abort();
    emit wake();
}

void SyncSession::Winsock1_DataArrival()
{
    const QByteArray data = Winsock1.read(kMaxReplyBytes);
    if (data.isEmpty())
        return;
    ReplyBuffer = QString::fromLatin1(data);
    Winsock1.abort();
    m_replyTime = TimeReply::parse(ReplyBuffer);
    if (m_replyTime) {
        const QDateTime utc = *m_replyTime;
        const int sync = m_syncNumber;
        m_systemClock.setTime(utc, this, [this, utc, sync](const ClockSetResult& r) {
            // An answer to an abandoned sync tells the current one nothing.
            if (sync == m_syncNumber)
                onClockSetAnswer(utc, r);
        });
    }
    emit wake();
}

void SyncSession::onClockSetAnswer(const QDateTime& utc, const ClockSetResult& result)
{
    m_setResult = result;
    if (result.ok)
        emit clockSet(utc);
    emit wake();
}

void SyncSession::Winsock1_Error()
{
    LastSocketError = QStringLiteral("Last Error - ") + Winsock1.errorString();
    emit wake();
}

void SyncSession::Winsock1_Close()
{
    Winsock1.close();
    emit wake();
}
