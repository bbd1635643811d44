#pragma once
#include <QByteArray>
#include <QString>

// The outside sound library file: opened once, sounds found by name, released at the end.
class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;
    // 0 on success, otherwise the system error code of the failure.
    virtual int load(const QString& path) = 0;
    virtual bool isLoaded() const = 0;
    // Empty when the library is not loaded or holds no sound of that name.
    virtual QByteArray find(const QString& soundName) const = 0;
    virtual void release() = 0;
};
