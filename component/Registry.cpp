/*
 * Keeps the registrations of classes, program ids, interfaces and type libraries as sections of
 * one INI file. The register, unregister and find methods work only on the copy in memory, m_ini;
 * load() fills it from the file and save() writes it back whole. A change that must survive other
 * processes goes through update(), which holds a lock across load, change and save. File paths are
 * converted on the way in by stored() and on the way out by resolved(), so callers see usable
 * paths whichever style the file uses. Failures are kept both in the object and in one text for
 * the process.
 */
#include "Registry.h"
#include "FileLock.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace component {

namespace {

// The only text that counts as a set flag; a cleared flag is not written at all.
const QString kYes = QStringLiteral("yes");
const QString kRegistryFile = QStringLiteral("numbrix3/registry.ini");

// Set by an installer writing the registry it ships (regcomp --registry).
QString& targetPath()
{
    // A local static is built on first use, so it is ready even for code that runs while other
    // globals are still being initialised.
    static QString path;
    return path;
}

// Outlives the Registry object that failed, so the reason can still be read afterwards. A later
// success does not clear it: it is meaningful only after a failure.
QString& lastFailure()
{
    static QString text;
    return text;
}

// The folder of the running program, without needing an application object.
QString programFolder() { return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(); }

// The section names built here are the file's keys, with backslashes separating the levels.
// Writers, readers and the prefix tests further down all depend on the same shape, so a change to
// one of them orphans existing entries.
QString classSection(const QUuid& clsid) { return QLatin1String("CLSID\\") + guidText(clsid); }
QString progIdSection(const QString& progId) { return QLatin1String("ProgID\\") + progId; }
QString interfaceSection(const QUuid& iid) { return QLatin1String("Interface\\") + guidText(iid); }
QString typeLibSection(const QUuid& libid, int major, int minor)
{
    return QStringLiteral("TypeLib\\%1\\%2.%3").arg(guidText(libid)).arg(major).arg(minor);
}
// Lies below the library's own section, which lets unregisterTypeLib find it by prefix and
// findTypeLib read the class id from the rest of the name.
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
        // setSection replaces a section whole, so a value left out here also disappears from an
        // earlier registration instead of lingering.
        if (!value.isEmpty())
            m_section.entries.append({QLatin1String(name), value});
        return *this;
    }
    // A null id is left out rather than written as a row of zeros; reading it back gives a null id
    // again.
    SectionWriter& add(const char* name, const QUuid& id) { return add(name, id.isNull() ? QString() : guidText(id)); }
    SectionWriter& flag(const char* name, bool on) { return add(name, on ? kYes : QString()); }
    const IniFile::Section& section() const { return m_section; }

private:
    IniFile::Section m_section;
};

// Reads one section's values by name.
class SectionReader {
public:
    // Keeps a reference to the file's contents, so a reader must not outlive them.
    SectionReader(const IniFile& ini, QString name) : m_ini(ini), m_name(std::move(name)) {}
    bool exists() const { return m_ini.section(m_name) != nullptr; }
    // A missing section and a missing name both read as empty text, so a caller who has to tell
    // them apart asks exists() first.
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

// A toolbox bitmap is "file,resource id": maps the file part.
template <class Map>
QString withBitmapFile(const QString& bitmap, Map map)
{
    // The last comma is the separator, as a file name may hold commas itself: in "a,b.so,101" the
    // part "a,b.so" is mapped and ",101" is put back. Text without a comma is returned unmapped.
    const qsizetype comma = bitmap.lastIndexOf(QLatin1Char(','));
    if (comma < 0)
        return bitmap;
    return map(bitmap.left(comma)) + bitmap.mid(comma);
}

// A plain scan of the entries, matching names without regard to case. It avoids the lookup index
// of IniFile, which is rebuilt only after a removal pass has ended.
QString entryOf(const IniFile::Section& s, const char* name)
{
    for (const IniFile::Entry& e : s.entries)
        if (e.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return e.value;
    return QString();
}

// Reads only the section itself, so that it may be asked while sections are being removed.
bool belongsTo(const IniFile::Section& s, const QUuid& libid, const QString& version)
{
    // An interface's section name holds only its own id, so the link to its library is in its
    // TypeLib and Version values. The version is compared as text and must be written the same way
    // everywhere.
    return s.name.startsWith(QLatin1String("Interface\\"), Qt::CaseInsensitive)
        && QUuid::fromString(entryOf(s, "TypeLib")) == libid && entryOf(s, "Version") == version;
}

} // namespace

QString guidText(const QUuid& id) { return id.toString(QUuid::WithBraces); }

QString Registry::defaultPath()
{
    // A target set by an installer wins over the environment variable, which in turn wins over the
    // user's data folder.
    if (!targetPath().isEmpty())
        return targetPath();
    const QString fromEnv = qEnvironmentVariable("NUMBRIX3_REGISTRY");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + kRegistryFile;
}

Registry::PathStyle Registry::defaultPathStyle()
{
    // A registry shipped inside an installed tree stores paths relative to itself, so the tree can
    // be moved; any other one stores them as given.
    return targetPath().isEmpty() ? PathStyle::Absolute : PathStyle::RelativeToFile;
}

void Registry::setTarget(const QString& path) { targetPath() = path; }

QStringList Registry::searchPath()
{
    // The variable replaces the whole list instead of heading it, so no other registry is
    // consulted. A path given to setTarget plays no part in this search.
    const QString fromEnv = qEnvironmentVariable("NUMBRIX3_REGISTRY");
    if (!fromEnv.isEmpty())
        return {fromEnv};
    QStringList paths;
    const auto add = [&](const QString& dataFolder) {
        // Cleaning comes before the comparison, so two spellings of a folder count as one:
        // "/usr/bin/../share" and "/usr/share" give the same path. An empty folder is skipped, as
        // it would name a file at the root.
        const QString path = QDir::cleanPath(dataFolder + QLatin1Char('/') + kRegistryFile);
        if (!dataFolder.isEmpty() && !paths.contains(path))
            paths << path;
    };
    // The user's data folder first, then each of $XDG_DATA_DIRS.
    for (const QString& dataFolder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        add(dataFolder);
    // An installed tree finds its own registry wherever it was put.
    if (const QString bin = programFolder(); !bin.isEmpty())
        add(bin + QLatin1String("/../share"));
    return paths;
}

QString Registry::lastError() { return lastFailure(); }

// Returns false so that a failing step can record its reason and leave in one statement.
bool Registry::fail(const QString& why)
{
    m_error = why;
    lastFailure() = why;
    return false;
}

bool Registry::load(bool createIfMissing)
{
    // Emptied first, so after a failed load the object holds nothing rather than the contents of
    // an earlier one.
    m_ini = IniFile();
    QByteArray bytes;
    QString why;
    switch (readWholeFile(m_path, MaxFileSize, &bytes, &why)) {
    // With createIfMissing an absent file is simply an empty registry, which is how the first
    // registration gets started.
    case ReadResult::Missing:
        return createIfMissing || fail(QStringLiteral("the class registry %1 does not exist").arg(m_path));
    case ReadResult::Failed:
        return fail(QStringLiteral("the class registry %1 %2").arg(m_path, why));
    case ReadResult::Ok:
        break;
    }
    // An editor may have put a byte-order mark in front; it is no part of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Decoding replaces invalid bytes with a substitute character instead of failing. Encoding the
    // text again and comparing exposes that; otherwise a later save would write the substitutes
    // over the original bytes.
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        why = QStringLiteral("not UTF-8 text");
    else if (auto parsed = IniFile::parse(text, &why))
        m_ini = std::move(*parsed);
    // An empty reason stands for success here, so both checks above must leave text in it when
    // they refuse the file.
    if (!why.isEmpty())
        return fail(QStringLiteral("the class registry %1 is corrupt (%2)").arg(m_path, why));
    return true;
}

bool Registry::save()
{
    QDir().mkpath(folder()); // a failure shows as the write's own reason below
    QString why;
    if (!writeWholeFile(m_path, m_ini.toText().toUtf8(), &why))
        return fail(QStringLiteral("cannot write the class registry %1: %2").arg(m_path, why));
    return true;
}

bool Registry::update(const std::function<bool(Registry&)>& change)
{
    // Needed before the lock, because opening the lock file creates the file but not its folder.
    QDir().mkpath(folder());
    // A file of its own, because a save replaces the registry file and a lock on the replaced one
    // would no longer keep others out. It is held until this method returns, so the save below is
    // still covered.
    const FileLock lock(m_path + QLatin1String(".lock"));
    if (!lock.isLocked())
        return fail(QStringLiteral("cannot write the class registry %1: %2").arg(m_path, lock.error()));
    // Read again under the lock, so changes that another process saved meanwhile are kept. Edits
    // made to this object before the call and not saved are dropped.
    if (!load(/*createIfMissing=*/true))
        return false;
    // Nothing is written when the change refuses, but whatever it already did to the copy in
    // memory stays there until the next load.
    if (!change(*this))
        return fail(QStringLiteral("the class registry %1 was left unchanged").arg(m_path));
    return save();
}

QString Registry::folder() const { return QFileInfo(m_path).absolutePath(); }

QString Registry::stored(const QString& file) const
{
    // A path that is already relative passes through, and so does an empty one, which
    // SectionWriter then leaves out. With the registry in /opt/a/share/numbrix3, the library
    // /opt/a/lib/x.so is stored as ../../lib/x.so.
    if (m_style == PathStyle::Absolute || !QDir::isAbsolutePath(file))
        return file;
    return QDir(folder()).relativeFilePath(file);
}

QString Registry::resolved(const QString& file) const
{
    // The style is not consulted: an absolute entry is used as it is and a relative one is taken
    // from the registry's folder, so both kinds can be read from one file. Empty stays empty
    // instead of turning into the folder itself.
    if (file.isEmpty() || QDir::isAbsolutePath(file))
        return file;
    return QDir::cleanPath(folder() + QLatin1Char('/') + file);
}

void Registry::registerClass(const ClassRegistration& e)
{
    // MiscStatus is written even when it is zero, as "0x0", because a status of zero differs from
    // having none.
    m_ini.setSection(SectionWriter(classSection(e.clsid))
                         .add("Name", e.typeName)
                         .add("InprocServer", stored(e.library))
                         .add("ThreadingModel", e.threadingModel)
                         .add("ProgID", e.progId)
                         .flag("Insertable", e.insertable)
                         .flag("Control", e.control)
                         .add("ToolboxBitmap", withBitmapFile(e.toolboxBitmap, [&](const QString& f) { return stored(f); }))
                         .add("MiscStatus", e.miscStatus ? QStringLiteral("0x%1").arg(*e.miscStatus, 0, 16) : QString())
                         .add("TypeLib", e.typeLib)
                         .add("Version", e.typeLibVersion)
                         .section());
    // The second section leads from the program id back to the class id, which is all findProgId
    // needs. A class without a program id gets none.
    if (!e.progId.isEmpty())
        m_ini.setSection(SectionWriter(progIdSection(e.progId))
                             .add("Name", e.typeName)
                             .add("CLSID", e.clsid)
                             .flag("Insertable", e.insertable)
                             .section());
}

void Registry::unregisterClass(const QUuid& clsid)
{
    // The program id is known only from the class section, so it has to be read before that
    // section goes.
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
    e.library = resolved(r.text("InprocServer"));
    e.threadingModel = r.text("ThreadingModel");
    e.progId = r.text("ProgID");
    e.insertable = r.flag("Insertable");
    e.control = r.flag("Control");
    e.toolboxBitmap = withBitmapFile(r.text("ToolboxBitmap"), [&](const QString& f) { return resolved(f); });
    bool ok = false;
    // Base 0 follows the prefix, so the written "0x..." form and plain decimal are both
    // understood. Missing or unreadable text leaves miscStatus unset.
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
    // A section whose CLSID is missing or unreadable counts as not found, so callers never receive
    // a null id.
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
                         .add("Library", stored(lib.library))
                         .add("HelpDir", stored(lib.helpDir))
                         .add("HelpFile", lib.helpFile)
                         .add("Flags", lib.flags)
                         .section());
    // Keyed by interface id alone, so registering another version of the library takes the section
    // over, and the interface then belongs to that version.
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
    // The closing backslash keeps versions apart: without it, removing 1.1 would also match the
    // children of 1.10.
    const QString children = section + QLatin1Char('\\');
    // One pass takes the library's section, everything below it and the interfaces that point back
    // to it. The predicate looks only at the section it is given, since the list is changing
    // underneath. Class sections under CLSID that name this library are left in place.
    m_ini.removeSections([&](const IniFile::Section& s) {
        return s.name.compare(section, Qt::CaseInsensitive) == 0 || s.name.startsWith(children, Qt::CaseInsensitive)
            || belongsTo(s, libid, version);
    });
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
    // A missing or unreadable locale becomes 0.
    lib.locale = r.text("Locale").toInt(nullptr, 0);
    lib.library = resolved(r.text("Library"));
    lib.helpDir = resolved(r.text("HelpDir"));
    lib.helpFile = r.text("HelpFile");
    lib.flags = r.text("Flags");
    const QString coClassPrefix = section + QLatin1String("\\CoClass\\");
    // Interfaces do not lie below the library's section, so all sections are walked once, and both
    // lists come out in file order.
    for (const IniFile::Section& s : m_ini.sections()) {
        if (belongsTo(s, libid, lib.version())) {
            // The interface id is whatever follows the first backslash of the section name.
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
