#pragma once
#include "SoundLibrary.h"

#include <QHash>

// The sound library file RESOURCE.dll (layout in SoundPack.h): read and checked whole at
// load, its sounds kept in memory until release().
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
    bool isLoaded() const override { return m_loaded; }
    QByteArray find(const QString& soundName) const override;
    void release() override;

private:
    QHash<QString, QByteArray> m_sounds;
    bool m_loaded = false;
};
