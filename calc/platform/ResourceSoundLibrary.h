#pragma once
#include "SoundLibrary.h"

// The sound library file RESOURCE.dll (layout in SoundPack.h): checked whole, then its
// resource data registered with QResource until release().
class ResourceSoundLibrary final : public SoundLibrary {
public:
    static constexpr const char* FileName = "RESOURCE.dll";
    // Larger than any sound library we make; refuses to read a stray huge file into memory.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    ResourceSoundLibrary() = default;
    ResourceSoundLibrary(const ResourceSoundLibrary&) = delete;
    ResourceSoundLibrary& operator=(const ResourceSoundLibrary&) = delete;
    ~ResourceSoundLibrary() override { release(); }

    // The library beside the running program, never in the working directory.
    static QString pathBesideProgram();

    // 0, or errno of the failure; a damaged or truncated file gives ENOEXEC.
    int load(const QString& path) override;
    bool isLoaded() const override { return !m_resourceData.isEmpty(); }
    QByteArray find(const QString& soundName) const override;
    void release() override;

private:
    // Registered from memory: QResource reads this buffer until it is unregistered.
    QByteArray m_resourceData;
};
