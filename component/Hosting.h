#pragma once
// The host side: creating registered objects, and reaching a module's entry points.
#include "ModuleApi.h"

#include <QString>
#include <optional>

namespace component {

// Creates an object of a registered class: looks the class up in the registry, loads its
// module, asks the module's class factory. On failure *error says why in one sentence
// (not registered, library missing, not a module, factory refused).
HResult createInstance(const QUuid& clsid, const QUuid& iid, void** object, QString* error);
HResult createInstance(const QString& progId, const QUuid& iid, void** object, QString* error);

template <class T, class Id>
Ptr<T> createObject(const Id& classOrProgId, QString* error)
{
    void* out = nullptr;
    if (failed(createInstance(classOrProgId, T::iid(), &out, error)))
        return {};
    return Ptr<T>::adopt(static_cast<T*>(out));
}

// A module file loaded into this process. Modules stay loaded until the process ends:
// objects they made may still be alive anywhere.
class Module {
public:
    // Null with *error set when the file is missing or cannot be loaded.
    static std::optional<Module> load(const QString& file, QString* error);

    // The exported symbol, or null with *error naming what is missing.
    void* symbol(const char* name, QString* error) const;
    // The version resource, or null when the module has none.
    const VersionResource* versionResource() const;
    const QString& file() const { return m_file; }

private:
    Module(QString file, void* handle) : m_file(std::move(file)), m_handle(handle) {}
    QString m_file;
    void* m_handle;
};

// Calls a module's DllRegisterServer or DllUnregisterServer, as the registration tool does.
HResult callRegistrationEntry(const QString& file, bool unregister, QString* error);

QString hresultText(HResult hr);

// The absolute path of the loaded module file that holds address: what a module records for
// its classes when it registers itself. Empty when no module holds it.
QString moduleFileContaining(const void* address);

} // namespace component
