#pragma once
#include <QString>

namespace component {

// An advisory lock (flock) on a lock file, held for the object's lifetime. It serialises the
// read, change and write of a file between processes; readers need none, since every write
// replaces the file whole.
class FileLock {
public:
    // Waits up to timeoutMs for the lock; isLocked() false and error() say why when it fails.
    explicit FileLock(const QString& lockFile, int timeoutMs = 30000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace component
