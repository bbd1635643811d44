/*
 * Turns a class id or program id into a live object, and runs a module's own registration entry
 * points. Creation is a chain: the registry search gives the library's path, Module::load opens
 * it, DllGetClassObject hands out a class factory, and the factory makes the object. Each step
 * needs the one before it, so the first failure ends the chain with a sentence in *error.
 * Registration shares the loading step but never asks the registry.
 */
#include "Hosting.h"
#include "RegistrySearch.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/stat.h>

namespace component {

// dlsym returns a data pointer and entryPoint casts it to a function pointer, which keeps the
// address only where both kinds have the same size.
Q_STATIC_ASSERT(sizeof(void*) == sizeof(DllGetClassObjectFn));

std::optional<Module> Module::load(const QString& file, QString* error)
{
    const QFileInfo info(file);
    struct stat status{};
    // stat follows links, so a link whose target is gone also gives ENOENT and is reported as a
    // library that does not exist.
    if (::stat(QFile::encodeName(file).constData(), &status) != 0) {
        // A link loop or a folder we may not enter is there, only unreadable: say which.
        *error = errno == ENOENT ? QStringLiteral("the library %1 does not exist").arg(file)
                                 : QStringLiteral("the library %1 cannot be read: %2")
                                       .arg(file, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    // An absolute path, so dlopen never searches the library path for a namesake.
    const QString path = info.absoluteFilePath();
    // RTLD_NOW resolves the library's functions here, so an unresolved one fails with a message
    // instead of ending the process at its first call. RTLD_LOCAL keeps a module's exports out of
    // the lookup for others, which matters as modules export the same entry point names.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *error = QStringLiteral("cannot load the library %1: %2").arg(path, QString::fromLocal8Bit(dlerror()));
        return std::nullopt;
    }
    return Module(path, handle);
}

void* Module::symbol(const char* name, QString* error) const
{
    void* address = dlsym(m_handle, name);
    if (!address)
        *error = QStringLiteral("the library %1 has no entry point %2").arg(m_file, QLatin1String(name));
    return address;
}

// The result points into the loaded module, so it stays valid as long as the module does. Absence
// sets no error text; the caller decides whether that is a failure.
const VersionResource* Module::versionResource() const
{
    return static_cast<const VersionResource*>(dlsym(m_handle, kVersionResourceSymbol));
}

namespace {

// A null address stays null through the cast, and symbol() has by then set *error, so callers only
// test the result.
template <class Fn>
Fn entryPoint(const Module& module, const char* name, QString* error)
{
    return reinterpret_cast<Fn>(module.symbol(name, error));
}

} // namespace

HResult createInstance(const QUuid& clsid, const QUuid& iid, void** object, QString* error)
{
    *object = nullptr;
    const auto entry = RegistrySearch().findClass(clsid, error);
    if (!entry)
        return ClassNotRegistered;
    const auto module = Module::load(entry->library, error);
    if (!module)
        return ClassNotRegistered;
    const auto getClassObject = entryPoint<DllGetClassObjectFn>(*module, "DllGetClassObject", error);
    if (!getClassObject)
        return ClassNotRegistered;

    void* factoryOut = nullptr;
    const QUuid factoryIid = IClassFactory::iid();
    HResult hr = getClassObject(&clsid, &factoryIid, &factoryOut);
    if (failed(hr)) {
        *error = QStringLiteral("the library %1 has no class %2 (%3)").arg(module->file(), guidText(clsid), hresultText(hr));
        return hr;
    }
    // The factory arrives with a reference already counted for us. Adopting takes that one over
    // without adding another, and it is released on return.
    const auto factory = Ptr<IClassFactory>::adopt(static_cast<IClassFactory*>(factoryOut));
    hr = factory->CreateInstance(nullptr, iid, object);
    if (failed(hr))
        *error = QStringLiteral("the class %1 could not create the object (%2)").arg(guidText(clsid), hresultText(hr));
    return hr;
}

HResult createInstance(const QString& progId, const QUuid& iid, void** object, QString* error)
{
    *object = nullptr;
    const auto clsid = RegistrySearch().findProgId(progId, error);
    if (!clsid)
        return ClassNotRegistered;
    return createInstance(*clsid, iid, object, error);
}

HResult callRegistrationEntry(const QString& file, bool unregister, QString* error)
{
    const auto module = Module::load(file, error);
    if (!module)
        return Failure;
    const VersionResource* version = module->versionResource();
    // Checked before any entry point is called, so an unmarked library is refused without running
    // its registration code.
    if (!version || !version->selfRegister) {
        *error = QStringLiteral("the library %1 is not marked as self-registering").arg(module->file());
        return Failure;
    }
    const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    const auto entry = entryPoint<DllRegisterServerFn>(*module, name, error);
    if (!entry)
        return Failure;
    const HResult hr = entry();
    if (failed(hr))
        *error = QStringLiteral("%1 of %2 failed (%3)").arg(QLatin1String(name), module->file(), hresultText(hr));
    return hr;
}

// Going through an unsigned type keeps a failure code from printing with a minus sign; eight
// digits are padded with zeros, so 1 gives 0x00000001.
QString hresultText(HResult hr)
{
    return QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(hr), 8, 16, QLatin1Char('0'));
}

QString moduleFileContaining(const void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace component
