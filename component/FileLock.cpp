#include "FileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace component {

FileLock::FileLock(const QString& lockFile, int timeoutMs)
{
    const int fd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        m_error = QStringLiteral("cannot open the lock file %1: %2").arg(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Polled rather than blocking, so that a holder that never lets go gives a message, not a hang.
    const QDeadlineTimer deadline(timeoutMs);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired()) {
            m_error = errno == EWOULDBLOCK
                ? QStringLiteral("%1 is held by another process").arg(lockFile)
                : QStringLiteral("cannot lock %1: %2").arg(lockFile, QString::fromLocal8Bit(std::strerror(errno)));
            ::close(fd);
            return;
        }
        QThread::msleep(5);
    }
    m_fd = fd;
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing releases the lock
}

} // namespace component
