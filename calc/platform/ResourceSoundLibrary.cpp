#include "ResourceSoundLibrary.h"
#include "SoundPack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads a whole file with the system calls themselves, so a failure keeps its errno. Opened
// without blocking, so that a FIFO in its place cannot hold the program up before the check;
// anything but a regular file is refused before a byte is read.
int readWholeFile(const QString& path, qint64 maxSize, QByteArray& contents)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (info.st_size > maxSize)
        error = EFBIG;
    contents.resize(error ? 0 : qsizetype(info.st_size));
    qsizetype done = 0;
    while (!error && done < contents.size()) {
        const ssize_t got = ::read(fd, contents.data() + done, size_t(contents.size() - done));
        if (got < 0 && errno != EINTR)
            error = errno;
        else if (got == 0)
            contents.truncate(done); // shrank while we read: the check below rejects it
        else if (got > 0)
            done += got;
    }
    ::close(fd);
    return error;
}

} // namespace

QString ResourceSoundLibrary::pathBesideProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(FileName));
}

int ResourceSoundLibrary::load(const QString& path)
{
    // Done before reading, so sounds of the earlier file cannot remain after a failure.
    release();
    QByteArray image;
    if (const int error = readWholeFile(path, MaxFileSize, image))
        return error;
    std::optional<QHash<QString, QByteArray>> sounds = SoundPack::unpack(image);
    if (!sounds)
        return ENOEXEC;
    m_sounds = std::move(*sounds);
    m_loaded = true;
    return 0;
}

QByteArray ResourceSoundLibrary::find(const QString& soundName) const
{
    // An unknown name gives an empty array, as does any name after release().
    return m_sounds.value(soundName);
}

void ResourceSoundLibrary::release()
{
    m_sounds.clear();
    m_loaded = false;
}
