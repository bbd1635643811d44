#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

const QString SingleInstance::kObjectPath = QStringLiteral("/org/numbrix3/numbrix3");

namespace {
const QString kApplicationName = QStringLiteral("org.numbrix3.numbrix3");
const QString kInterface = QStringLiteral("org.freedesktop.Application");
// Long enough for a copy busy saving a long tape; a copy that hangs longer is named as such.
constexpr int kAnswerTimeoutMs = 5000;
// A copy that is ending still holds the lock while it writes the tape.
constexpr int kLockWaitMs = 3000;
constexpr int kBusAttempts = 3;
} // namespace

SingleInstance::SingleInstance(const QString& tapePath, QObject* parent)
    : QObject(parent)
    , m_tapePath(tapePath)
    , m_name(busName(tapePath))
{
}

SingleInstance::~SingleInstance()
{
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::busName(const QString& tapePath)
{
    const QString folder = QFileInfo(tapePath).absolutePath();
    if (QDir::cleanPath(folder) == QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/state/numbrix3")))
        return kApplicationName;
    const QByteArray hash = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha256);
    return kApplicationName + QStringLiteral(".t") + QString::fromLatin1(hash.toHex().left(16));
}

SingleInstance::Outcome SingleInstance::claim()
{
    switch (claimBusName()) {
    case BusClaim::HandedOver: return Outcome::HandedOver;
    case BusClaim::Unanswered: return Outcome::Refused;
    case BusClaim::Owned:
    case BusClaim::NoBus: break;
    }
    return lockTape() ? Outcome::First : Outcome::Refused;
}

SingleInstance::BusClaim SingleInstance::claimBusName()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return BusClaim::NoBus;
    // The object is there before the name, so a call that follows the name finds it.
    bus.registerObject(kObjectPath, this, QDBusConnection::ExportScriptableSlots);
    QString why;
    for (int attempt = 0; attempt < kBusAttempts; ++attempt) {
        const auto reply = bus.interface()->registerService(m_name, QDBusConnectionInterface::DontQueueService,
                                                            QDBusConnectionInterface::DontAllowReplacement);
        if (!reply.isValid()) {
            why = reply.error().message();
            break;
        }
        if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return BusClaim::Owned;
        QDBusMessage call = QDBusMessage::createMethodCall(m_name, kObjectPath, kInterface, QStringLiteral("Activate"));
        QVariantMap platformData;
        const std::pair<const char*, QString> tokens[] = {{"XDG_ACTIVATION_TOKEN", QStringLiteral("activation-token")},
                                                          {"DESKTOP_STARTUP_ID", QStringLiteral("desktop-startup-id")}};
        for (const auto& [variable, key] : tokens)
            if (const QString token = qEnvironmentVariable(variable); !token.isEmpty())
                platformData.insert(key, token);
        call << platformData;
        const QDBusMessage answer = bus.call(call, QDBus::Block, kAnswerTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage)
            return BusClaim::HandedOver;
        why = answer.errorMessage();
        // The other copy ended between the two calls: the name is free again.
        if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown"))
            break;
    }
    m_refusal = QStringLiteral("另一个 numbrix3 已在运行，但没有回应（%1）。\n为免两份纸带互相覆盖，这一个不启动。请回到已在运行的那一个。")
                    .arg(why);
    return BusClaim::Unanswered;
}

// Copies on other buses (another session with the same home) meet at the lock.
bool SingleInstance::lockTape()
{
    const QString folder = QFileInfo(m_tapePath).absolutePath();
    const QString lockFile = m_tapePath + QStringLiteral(".lock");
    QDir().mkpath(folder);
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    // A folder that takes no lock file takes no tape either: the keeper says so at its first save.
    if (fd < 0)
        return true;
    const QDeadlineTimer deadline(kLockWaitMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return true; // a file system without locks: the bus name alone keeps copies apart
        }
        if (deadline.hasExpired()) {
            ::close(fd);
            m_refusal = QStringLiteral("纸带 %1 正由另一个 numbrix3 使用。\n为免两份纸带互相覆盖，这一个不启动。请回到已在运行的那一个。")
                            .arg(m_tapePath);
            return false;
        }
        QThread::msleep(20);
    }
    m_lockFd = fd;
    return true;
}

void SingleInstance::Activate(const QVariantMap& platformData)
{
    emit activated(platformData.value(QStringLiteral("activation-token"),
                                      platformData.value(QStringLiteral("desktop-startup-id")))
                       .toString());
}

void SingleInstance::Open(const QStringList&, const QVariantMap& platformData) { Activate(platformData); }

void SingleInstance::ActivateAction(const QString&, const QVariantList&, const QVariantMap& platformData)
{
    Activate(platformData);
}
