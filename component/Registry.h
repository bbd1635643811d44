#pragma once
#include "IniFile.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <functional>
#include <optional>

namespace component {

// What a class factory writes for its class. A class with a ProgID also gets a ProgID entry.
struct ClassRegistration {
    QUuid clsid;
    QString typeName;
    QString library;                 // the module file: absolute, or relative to the registry file
    QString threadingModel;          // "Apartment"
    QString progId;                  // empty: none
    bool insertable = false;
    bool control = false;
    QString toolboxBitmap;           // "file,resource id"; empty: none
    std::optional<std::uint32_t> miscStatus;
    QUuid typeLib;                   // null: none
    QString typeLibVersion;          // "1.0"
    friend bool operator==(const ClassRegistration&, const ClassRegistration&) = default;
};

struct InterfaceInfo {
    QUuid iid;
    QString name;
    QString kind;                    // "dispinterface"
    QString flags;                   // space separated: "hidden dispatchable"
    QString helpString;
    friend bool operator==(const InterfaceInfo&, const InterfaceInfo&) = default;
};

struct CoClassInfo {
    QUuid clsid;
    QString name;
    QString flags;                   // "creatable control"
    QString helpString;
    QUuid defaultInterface;
    QUuid defaultSource;
    friend bool operator==(const CoClassInfo&, const CoClassInfo&) = default;
};

// A type library as registered: its attributes, its interfaces and its classes.
struct TypeLibrary {
    QUuid libid;
    QString name;
    int major = 1;
    int minor = 0;
    int locale = 0;
    QString helpString;
    QString helpFile;
    QString helpDir;
    QString flags;                   // "control"
    QString library;                 // the file it was registered from
    QList<InterfaceInfo> interfaces;
    QList<CoClassInfo> coClasses;
    QString version() const { return QStringLiteral("%1.%2").arg(major).arg(minor); }
    friend bool operator==(const TypeLibrary&, const TypeLibrary&) = default;
};

// The class registry: one INI file mapping class ids and ProgIDs to module files, and the
// registered type libraries. Unregistering removes exactly the sections registering wrote.
// Module paths are stored absolute, or, in a registry that ships with an installed tree,
// relative to the registry's own folder so the tree works wherever it is unpacked; reading
// always gives them back absolute.
class Registry {
public:
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
    enum class PathStyle { Absolute, RelativeToFile };

    // The registry that registration writes: the one set by setTarget, else NUMBRIX3_REGISTRY
    // when set, else numbrix3/registry.ini in the user's data folder.
    static QString defaultPath();
    static PathStyle defaultPathStyle();
    // Makes path the default registry of this process, with module paths stored relative to
    // it: how an installer writes the registry it ships.
    static void setTarget(const QString& path);
    // The registries a host reads, first match wins: NUMBRIX3_REGISTRY alone when set, else the
    // user's ($XDG_DATA_HOME), each of $XDG_DATA_DIRS, then the share folder beside the program.
    static QStringList searchPath();
    // The last failure of any registry in this process: what a tool shows when a module
    // answers only with a code.
    static QString lastError();

    explicit Registry(QString path = defaultPath(), PathStyle style = defaultPathStyle())
        : m_path(std::move(path)), m_style(style)
    {
    }
    const QString& path() const { return m_path; }

    // Reads the file. A missing file is an error for a host that looks up (createIfMissing
    // false) and an empty registry for one that registers. A corrupt file, one that is not a
    // regular file or one larger than MaxFileSize is always an error.
    bool load(bool createIfMissing = false);
    bool save();
    // Read, change and write under a lock on the file, so that registrations running at the
    // same time all land; one write for the whole change. A change that returns false writes
    // nothing and fails.
    bool update(const std::function<bool(Registry&)>& change);
    const QString& error() const { return m_error; }

    void registerClass(const ClassRegistration& entry);
    void unregisterClass(const QUuid& clsid);
    std::optional<ClassRegistration> findClass(const QUuid& clsid) const;
    std::optional<QUuid> findProgId(const QString& progId) const;

    void registerTypeLib(const TypeLibrary& lib);
    // Removes the version's entries and the interfaces registered with it; false when absent.
    bool unregisterTypeLib(const QUuid& libid, int major, int minor);
    std::optional<TypeLibrary> findTypeLib(const QUuid& libid, int major, int minor) const;

    const IniFile& ini() const { return m_ini; }

private:
    bool fail(const QString& why);
    QString folder() const;
    QString stored(const QString& file) const;
    QString resolved(const QString& file) const;

    QString m_path;
    PathStyle m_style;
    QString m_error;
    IniFile m_ini;
};

QString guidText(const QUuid& id);

} // namespace component
