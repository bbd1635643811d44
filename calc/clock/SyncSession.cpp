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
    // A slow server's reply comes in pieces; each piece adds to it until it is complete.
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
    m_received.clear();
    m_replyRead = false;
    m_replyTime.reset();
    m_setResult.reset();
    ++m_syncNumber;
    Winsock1.abort(); // a fresh socket for every attempt
    Winsock1.connectToHost(m_server.host, m_server.port);
    if (!WaitForReply())
        return std::nullopt;
    if (ReplyTimedOut) {
        Winsock1.abort();
        const bool silent = LastSocketError.isEmpty();
        // Part of a reply, still unfinished at the limit: its time is that old, so it sets nothing.
        if (silent && !m_received.isEmpty())
            return SyncResult{SyncResult::Outcome::Unrecognised, {}, unrecognisedText()};
        return SyncResult{SyncResult::Outcome::NoReply, {}, silent ? noReplyText() : LastSocketError};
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
// nothing more can come on it. Once the reply is complete the connection is closed too.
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
    if (ReplyBuffer.isEmpty()) {
        ReplyTimedOut = true;
        m_replyRead = true; // what came too late to finish is not read on when the socket closes
    }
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

// Takes what has come, up to the reply's limit, while the reply is not complete yet.
void SyncSession::readArrived()
{
    if (m_replyRead || Winsock1.bytesAvailable() <= 0)
        return;
    m_received += Winsock1.read(kMaxReplyBytes - m_received.size());
}

// The line with the time (the one holding the first ":") has ended, or 1 KiB has come.
bool SyncSession::replyComplete() const
{
    const qsizetype colon = m_received.indexOf(':');
    return (colon >= 0 && m_received.indexOf('\n', colon) >= 0) || m_received.size() >= kMaxReplyBytes;
}

void SyncSession::Winsock1_DataArrival()
{
    readArrived();
    if (!m_replyRead && !m_received.isEmpty() && replyComplete())
        finishReply();
}

// The reply as it stands is the reply: the connection is closed and the time taken from it.
void SyncSession::finishReply()
{
    if (m_replyRead)
        return;
    m_replyRead = true;
    ReplyBuffer = QString::fromLatin1(m_received);
    Winsock1.abort();
    m_replyTime = TimeReply::parse(ReplyBuffer);
    if (m_replyTime) {
        setStatus(awaitingAuthorisationText()); // the clock service may ask the user first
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

// A server that closes after part of a reply has ended its reply; any other error is the sync's.
void SyncSession::Winsock1_Error()
{
    readArrived();
    if (Winsock1.error() == QAbstractSocket::RemoteHostClosedError && !m_received.isEmpty()) {
        finishReply();
        return;
    }
    LastSocketError = QStringLiteral("Last Error - ") + Winsock1.errorString();
    emit wake();
}

void SyncSession::Winsock1_Close()
{
    readArrived();
    if (!m_received.isEmpty())
        finishReply();
    Winsock1.close();
    emit wake();
}
