#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace component {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() { release(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failing close is seen; 0 or the errno.
    int close()
    {
        const int result = m_fd >= 0 && ::close(m_fd) != 0 ? errno : 0;
        m_fd = -1;
        return result;
    }

private:
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int m_fd;
};

// 0 or the errno of the first failing write.
int writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        data += done;
        size -= done;
    }
    return 0;
}

// Makes the rename itself durable; a folder that cannot be synced is no reason to fail.
void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Where a write to `path` lands: a symbolic link is followed to the file it names (hop by
// hop, so a dangling link still names the file to create), so that the link stays a link.
// Empty with *why set when the links run in a loop or cannot be read.
QString followLinks(const QString& path, int* why)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat info{};
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(qsizetype(info.st_size > 0 ? info.st_size : PATH_MAX), '\0');
        const ssize_t length = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
        if (length < 0) {
            *why = errno;
            return {};
        }
        target.truncate(length);
        current = QFileInfo(QFileInfo(current).absolutePath(), QFile::decodeName(target)).absoluteFilePath();
    }
    *why = ELOOP;
    return {};
}

} // namespace

ReadResult readWholeFile(const QString& path, qint64 maxSize, QByteArray* bytes, QString* error)
{
    bytes->clear();
    // Non-blocking, so that a FIFO in its place cannot hold the reader up before the check.
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A path through a plain file names no file either; writing it will say why.
        if (errno == ENOENT || errno == ENOTDIR)
            return ReadResult::Missing;
        *error = QStringLiteral("cannot be read: ") + systemError(errno);
        return ReadResult::Failed;
    }
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) {
        *error = QStringLiteral("cannot be read: ") + systemError(errno);
        return ReadResult::Failed;
    }
    const QString tooLarge = QStringLiteral("is larger than %1 MiB").arg(maxSize / (1024 * 1024));
    if (!S_ISREG(info.st_mode)) {
        *error = QStringLiteral("is not a regular file");
        return ReadResult::Failed;
    }
    if (info.st_size > maxSize) {
        *error = tooLarge;
        return ReadResult::Failed;
    }
    // Room for what fstat said and one byte more, growing to one byte past the bound in case
    // the file grows while it is read.
    bytes->resize(qsizetype(std::min<qint64>(info.st_size, maxSize) + 1));
    qint64 total = 0;
    while (true) {
        if (total == bytes->size()) {
            if (total > maxSize)
                break;
            bytes->resize(qsizetype(std::min<qint64>(2 * total, maxSize + 1)));
        }
        const ssize_t got = ::read(fd.get(), bytes->data() + total, size_t(bytes->size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = QStringLiteral("cannot be read: ") + systemError(errno);
            bytes->clear();
            return ReadResult::Failed;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxSize) {
        *error = tooLarge;
        bytes->clear();
        return ReadResult::Failed;
    }
    bytes->resize(total);
    return ReadResult::Ok;
}

bool writeWholeFile(const QString& requestedPath, const QByteArray& bytes, QString* error)
{
    int linkError = 0;
    const QString path = followLinks(requestedPath, &linkError);
    if (path.isEmpty()) {
        *error = QStringLiteral("following the link %1: %2").arg(requestedPath, systemError(linkError));
        return false;
    }
    // Only a regular file is ours to replace: a device, a FIFO or a folder stays as it is.
    struct stat existing{};
    if (::stat(QFile::encodeName(path).constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        *error = QStringLiteral("%1 is not a regular file").arg(path);
        return false;
    }
    const QFileInfo target(path);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    QByteArray pattern = QFile::encodeName(target.absoluteFilePath()) + ".XXXXXX";
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        *error = QStringLiteral("creating a temporary file in %1: %2").arg(target.absolutePath(), systemError(errno));
        return false;
    }
    const QString temporary = QFile::decodeName(pattern);
    const auto failWith = [&](const char* step, int why) {
        fd.close();
        ::unlink(pattern.constData());
        *error = QStringLiteral("%1 the temporary file %2: %3").arg(QLatin1String(step), temporary, systemError(why));
        return false;
    };
    // Keep the mode of the file it replaces, else the usual mode of a new file.
    struct stat old{};
    const mode_t mode = ::stat(QFile::encodeName(path).constData(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    if (::fchmod(fd.get(), mode) != 0)
        return failWith("setting the mode of", errno);
    if (const int why = writeAll(fd.get(), bytes.constData(), bytes.size()))
        return failWith("writing", why);
    if (::fsync(fd.get()) != 0)
        return failWith("syncing", errno);
    if (const int why = fd.close())
        return failWith("closing", why);
    if (::rename(pattern.constData(), QFile::encodeName(path).constData()) != 0)
        return failWith("renaming", errno);
    syncFolder(folder);
    return true;
}

} // namespace component
