#pragma once
#include "IniFile.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <cstdint>
#include <optional>

namespace component {

// What a class factory writes for its class. A class with a ProgID also gets a ProgID entry.
struct ClassRegistration {
    QUuid clsid;
    QString typeName;
    QString library;                 // absolute path of the module file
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
class Registry {
public:
    // NUMBRIX3_REGISTRY when set, otherwise numbrix3/registry.ini in the user's data folder.
    static QString defaultPath();

    explicit Registry(QString path = defaultPath()) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // Reads the file. A missing file is an error for a host that looks up (createIfMissing
    // false) and an empty registry for one that registers. A corrupt file is always an error.
    bool load(bool createIfMissing = false);
    bool save();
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
    QString m_path;
    QString m_error;
    IniFile m_ini;
};

QString guidText(const QUuid& id);

} // namespace component
