// nbx3 sync [--dry-run] [--timeout SECONDS]
// One sync against NUMBRIX3_TIME_SERVER / NUMBRIX3_TIME_PORT, with the clock window's own
// session. stdout: the reply's UTC time when it is valid (and, unless --dry-run, the clock
// was set); otherwise the status line on stderr.
#include "Subcommands.h"

#include <SyncSession.h>
#include <TimedatedSystemClock.h>

#include <QCoreApplication>
#include <cmath>
#include <memory>

namespace {

constexpr double kLongestTimeoutSeconds = 86400;

// --dry-run: the reply is read and checked, the clock is never touched.
class DryRunClock final : public SystemClock {
public:
    void setTime(const QDateTime&, QObject* context, Done done) override
    {
        QMetaObject::invokeMethod(context, [done] { done({true, QString()}); }, Qt::QueuedConnection);
    }
};

std::optional<int> timeoutMs(const CliArgs& parsed)
{
    const auto text = parsed.value(QStringLiteral("--timeout"));
    if (!text)
        return SyncSession::kReplyLimitMs;
    bool ok = false;
    const double seconds = text->toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > kLongestTimeoutSeconds)
        return std::nullopt;
    return int(std::lround(seconds * 1000));
}

// The socket needs an event loop: the command makes its own application object.
SyncResult syncOnce(SystemClock& clock, int limitMs)
{
    int argc = 1;
    char name[] = "nbx3";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    SyncSession session(clock, TimeServer::fromEnvironment());
    session.setReplyLimit(limitMs);
    return session.SyncClock();
}

} // namespace

int runSync(const QStringList& args, CliContext& io)
{
    const QString dryRunFlag = QStringLiteral("--dry-run");
    const CliArgs parsed(args, {dryRunFlag}, {QStringLiteral("--timeout")});
    const auto limitMs = timeoutMs(parsed);
    if (!parsed.error().isEmpty() || !parsed.positionals().isEmpty() || !limitMs)
        return usageError(io, parsed.error());

    std::unique_ptr<SystemClock> clock;
    if (parsed.has(dryRunFlag))
        clock = std::make_unique<DryRunClock>();
    else
        clock = std::make_unique<TimedatedSystemClock>();
    const SyncResult result = syncOnce(*clock, *limitMs);

    if (result.outcome == SyncResult::Outcome::Set) {
        io.out << result.replyTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << '\n';
        return 0;
    }
    // A server that stays silent leaves the window's status line empty; a script needs words.
    reportError(io, result.status.isEmpty() ? QStringLiteral("时间服务器没有回答") : result.status);
    return 1;
}
