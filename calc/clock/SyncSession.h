#pragma once
#include "ClockSettings.h"
#include "SystemClock.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QObject>
#include <QTcpSocket>
#include <functional>
#include <optional>

// What one sync came to.
struct SyncResult {
    enum class Outcome {
        Busy,         // another sync was running; nothing was done
        NoReply,      // no reply within the limit, or the connection failed
        Unrecognised, // a reply without a valid date and time in it
        SetFailed,    // a valid time, but the clock was not set
        Set,          // the clock was set to replyTime
    };
    Outcome outcome = Outcome::Busy;
    QDateTime replyTime; // UTC; valid for SetFailed and Set
    QString status;      // the status line's text
    bool replyValid() const { return outcome == Outcome::SetFailed || outcome == Outcome::Set; }
};

// One daytime exchange with the time server and the setting of the clock from its reply,
// shared by the clock window and nbx3. Its waits run the event loop (blocking in it, not
// spinning), so the socket, timers and the window's buttons get their turn meanwhile.
class SyncSession : public QObject {
    Q_OBJECT
public:
    static constexpr int kReplyLimitMs = 50000;
    static constexpr qint64 kMaxReplyBytes = 1024;

    static QString connectingText() { return QStringLiteral("正在连接..."); }
    static QString awaitingAuthorisationText() { return QStringLiteral("正在等待授权..."); }
    static QString noReplyText() { return QStringLiteral("校准失败：时间服务器没有回答"); }
    static QString calibratedText() { return QStringLiteral("您的计算机的日期时间已经校准"); }
    static QString unrecognisedText() { return QStringLiteral("校准失败：服务器的回答无法识别"); }
    static QString setFailedText(const QString& reason) { return QStringLiteral("校准失败：") + reason; }

    SyncSession(SystemClock& systemClock, TimeServer server, QObject* parent = nullptr);
    ~SyncSession() override;

    // How long a sync waits for the reply; 50 seconds unless a test or --timeout says less.
    void setReplyLimit(int milliseconds) { m_replyLimitMs = milliseconds; }
    int replyLimit() const { return m_replyLimitMs; }
    const TimeServer& server() const { return m_server; }
    const QString& status() const { return m_status; }

    // One sync: connect, wait for the reply, set the clock from it. Returns Busy at once while
    // another runs. When the session is destroyed meanwhile, it returns a default result.
    SyncResult SyncClock();
    // Ends a running sync's waits and closes the socket (the window is unloading).
    void stop();

    QTcpSocket Winsock1;
    QString ReplyBuffer;
    bool SyncBusy = false;
    bool ReplyTimedOut = false;
    QString LastSocketError;

signals:
    void statusChanged(const QString& text);
    // The clock was set to `utc`.
    void clockSet(const QDateTime& utc);
    // Something a wait may be waiting for happened.
    void wake();

public slots:
    void Winsock1_DataArrival();
    void Winsock1_Error();
    void Winsock1_Close();

private:
    std::optional<SyncResult> exchange();
    bool WaitForReply();
    bool waitForClockSet();
    bool runEventsUntil(const std::function<bool()>& done, QDeadlineTimer deadline);
    bool letPendingEventsRun();
    void readArrived();
    bool replyComplete() const;
    void finishReply();
    SyncResult resultAfterReply();
    void setStatus(const QString& text);
    void onClockSetAnswer(const QDateTime& utc, const ClockSetResult& result);

    SystemClock& m_systemClock;
    TimeServer m_server;
    int m_replyLimitMs = kReplyLimitMs;
    QString m_status;
    QByteArray m_received; // the reply so far, until it is complete
    bool m_replyRead = false;
    std::optional<QDateTime> m_replyTime;
    std::optional<ClockSetResult> m_setResult;
    bool m_stopped = false;
    int m_syncNumber = 0;
};
