#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace component {

namespace {

const QString kYes = QStringLiteral("yes");

QString classSection(const QUuid& clsid) { return QLatin1String("CLSID\\") + guidText(clsid); }
QString progIdSection(const QString& progId) { return QLatin1String("ProgID\\") + progId; }
QString interfaceSection(const QUuid& iid) { return QLatin1String("Interface\\") + guidText(iid); }
QString typeLibSection(const QUuid& libid, int major, int minor)
{
    return QStringLiteral("TypeLib\\%1\\%2.%3").arg(guidText(libid)).arg(major).arg(minor);
}
QString coClassSection(const QString& typeLib, const QUuid& clsid)
{
    return typeLib + QLatin1String("\\CoClass\\") + guidText(clsid);
}

// Builds a section from name/value pairs, leaving out the empty ones.
class SectionWriter {
public:
    explicit SectionWriter(const QString& name) { m_section.name = name; }
    SectionWriter& add(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            m_section.entries.append({QLatin1String(name), value});
        return *this;
    }
    SectionWriter& add(const char* name, const QUuid& id) { return add(name, id.isNull() ? QString() : guidText(id)); }
    SectionWriter& flag(const char* name, bool on) { return add(name, on ? kYes : QString()); }
    const IniFile::Section& section() const { return m_section; }

private:
    IniFile::Section m_section;
};

// Reads one section's values by name.
class SectionReader {
public:
    SectionReader(const IniFile& ini, QString name) : m_ini(ini), m_name(std::move(name)) {}
    bool exists() const { return m_ini.section(m_name) != nullptr; }
    QString text(const char* name) const { return m_ini.value(m_name, QLatin1String(name)).value_or(QString()); }
    QUuid id(const char* name) const { return QUuid::fromString(text(name)); }
    bool flag(const char* name) const { return text(name) == kYes; }

private:
    const IniFile& m_ini;
    QString m_name;
};

InterfaceInfo readInterface(const IniFile& ini, const QUuid& iid)
{
    const SectionReader r(ini, interfaceSection(iid));
    return {iid, r.text("Name"), r.text("Kind"), r.text("Flags"), r.text("HelpString")};
}

bool belongsTo(const IniFile& ini, const IniFile::Section& s, const QUuid& libid, const QString& version)
{
    if (!s.name.startsWith(QLatin1String("Interface\\"), Qt::CaseInsensitive))
        return false;
    return QUuid::fromString(ini.value(s.name, QStringLiteral("TypeLib")).value_or(QString())) == libid
        && ini.value(s.name, QStringLiteral("Version")) == version;
}

} // namespace

QString guidText(const QUuid& id) { return id.toString(QUuid::WithBraces); }

QString Registry::defaultPath()
{
    const QString fromEnv = qEnvironmentVariable("NUMBRIX3_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/numbrix3/registry.ini");
}

bool Registry::load(bool createIfMissing)
{
    m_ini = IniFile();
    QFile file(m_path);
    if (!file.exists()) {
        if (createIfMissing)
            return true;
        m_error = QStringLiteral("the class registry %1 does not exist").arg(m_path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the class registry %1: %2").arg(m_path, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    QString why;
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        why = QStringLiteral("not UTF-8 text");
    else if (auto parsed = IniFile::parse(text, &why))
        m_ini = std::move(*parsed);
    if (!why.isEmpty()) {
        m_error = QStringLiteral("the class registry %1 is corrupt (%2)").arg(m_path, why);
        return false;
    }
    return true;
}

bool Registry::save()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_ini.toText().toUtf8()) < 0 || !file.commit()) {
        m_error = QStringLiteral("cannot write the class registry %1: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}

void Registry::registerClass(const ClassRegistration& e)
{
    m_ini.setSection(SectionWriter(classSection(e.clsid))
                         .add("Name", e.typeName)
                         .add("InprocServer", e.library)
                         .add("ThreadingModel", e.threadingModel)
                         .add("ProgID", e.progId)
                         .flag("Insertable", e.insertable)
                         .flag("Control", e.control)
                         .add("ToolboxBitmap", e.toolboxBitmap)
                         .add("MiscStatus", e.miscStatus ? QStringLiteral("0x%1").arg(*e.miscStatus, 0, 16) : QString())
                         .add("TypeLib", e.typeLib)
                         .add("Version", e.typeLibVersion)
                         .section());
    if (!e.progId.isEmpty())
        m_ini.setSection(SectionWriter(progIdSection(e.progId))
                             .add("Name", e.typeName)
                             .add("CLSID", e.clsid)
                             .flag("Insertable", e.insertable)
                             .section());
}

void Registry::unregisterClass(const QUuid& clsid)
{
    if (const auto entry = findClass(clsid); entry && !entry->progId.isEmpty())
        m_ini.removeSection(progIdSection(entry->progId));
    m_ini.removeSection(classSection(clsid));
}

std::optional<ClassRegistration> Registry::findClass(const QUuid& clsid) const
{
    const SectionReader r(m_ini, classSection(clsid));
    if (!r.exists())
        return std::nullopt;
    ClassRegistration e;
    e.clsid = clsid;
    e.typeName = r.text("Name");
    e.library = r.text("InprocServer");
    e.threadingModel = r.text("ThreadingModel");
    e.progId = r.text("ProgID");
    e.insertable = r.flag("Insertable");
    e.control = r.flag("Control");
    e.toolboxBitmap = r.text("ToolboxBitmap");
    bool ok = false;
    const std::uint32_t status = r.text("MiscStatus").toUInt(&ok, 0);
    if (ok)
        e.miscStatus = status;
    e.typeLib = r.id("TypeLib");
    e.typeLibVersion = r.text("Version");
    return e;
}

std::optional<QUuid> Registry::findProgId(const QString& progId) const
{
    const SectionReader r(m_ini, progIdSection(progId));
    const QUuid clsid = r.id("CLSID");
    if (!r.exists() || clsid.isNull())
        return std::nullopt;
    return clsid;
}

void Registry::registerTypeLib(const TypeLibrary& lib)
{
    const QString section = typeLibSection(lib.libid, lib.major, lib.minor);
    m_ini.setSection(SectionWriter(section)
                         .add("Name", lib.name)
                         .add("HelpString", lib.helpString)
                         .add("Locale", QStringLiteral("0x%1").arg(lib.locale, 0, 16))
                         .add("Library", lib.library)
                         .add("HelpDir", lib.helpDir)
                         .add("HelpFile", lib.helpFile)
                         .add("Flags", lib.flags)
                         .section());
    for (const InterfaceInfo& i : lib.interfaces)
        m_ini.setSection(SectionWriter(interfaceSection(i.iid))
                             .add("Name", i.name)
                             .add("Kind", i.kind)
                             .add("Flags", i.flags)
                             .add("HelpString", i.helpString)
                             .add("TypeLib", lib.libid)
                             .add("Version", lib.version())
                             .section());
    for (const CoClassInfo& c : lib.coClasses)
        m_ini.setSection(SectionWriter(coClassSection(section, c.clsid))
                             .add("Name", c.name)
                             .add("Flags", c.flags)
                             .add("HelpString", c.helpString)
                             .add("DefaultInterface", c.defaultInterface)
                             .add("DefaultSource", c.defaultSource)
                             .section());
}

bool Registry::unregisterTypeLib(const QUuid& libid, int major, int minor)
{
    const QString section = typeLibSection(libid, major, minor);
    if (!m_ini.section(section))
        return false;
    const QString version = QStringLiteral("%1.%2").arg(major).arg(minor);
    QStringList doomed{section};
    for (const IniFile::Section& s : m_ini.sections())
        if (s.name.startsWith(section + QLatin1Char('\\'), Qt::CaseInsensitive) || belongsTo(m_ini, s, libid, version))
            doomed << s.name;
    for (const QString& name : doomed)
        m_ini.removeSection(name);
    return true;
}

std::optional<TypeLibrary> Registry::findTypeLib(const QUuid& libid, int major, int minor) const
{
    const QString section = typeLibSection(libid, major, minor);
    const SectionReader r(m_ini, section);
    if (!r.exists())
        return std::nullopt;
    TypeLibrary lib;
    lib.libid = libid;
    lib.major = major;
    lib.minor = minor;
    lib.name = r.text("Name");
    lib.helpString = r.text("HelpString");
    lib.locale = r.text("Locale").toInt(nullptr, 0);
    lib.library = r.text("Library");
    lib.helpDir = r.text("HelpDir");
    lib.helpFile = r.text("HelpFile");
    lib.flags = r.text("Flags");
    const QString coClassPrefix = section + QLatin1String("\\CoClass\\");
    for (const IniFile::Section& s : m_ini.sections()) {
        if (belongsTo(m_ini, s, libid, lib.version())) {
            lib.interfaces.append(readInterface(m_ini, QUuid::fromString(s.name.mid(s.name.indexOf(QLatin1Char('\\')) + 1))));
        } else if (s.name.startsWith(coClassPrefix, Qt::CaseInsensitive)) {
            const SectionReader c(m_ini, s.name);
            lib.coClasses.append({QUuid::fromString(s.name.mid(coClassPrefix.size())), c.text("Name"), c.text("Flags"),
                                  c.text("HelpString"), c.id("DefaultInterface"), c.id("DefaultSource")});
        }
    }
    return lib;
}

} // namespace component
