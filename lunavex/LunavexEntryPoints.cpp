// The exported entry points of liblunavex.so; everything else in the module stays hidden.
#include "ClassFactory.h"
#include "LunavexModule.h"

#include <Hosting.h>
#include <ModuleApi.h>

#define LUNAVEX_EXPORT extern "C" __attribute__((visibility("default")))

using namespace component;

LUNAVEX_EXPORT const VersionResource ComponentVersionResource{
    {1, 0, 0, 1}, {1, 0, 0, 1}, "Lunavex ActiveX Control Module", /*selfRegister=*/true};

namespace {

// The module's own file, which the registry records for its classes.
QString moduleFile() { return moduleFileContaining(reinterpret_cast<const void*>(&moduleFile)); }

} // namespace

LUNAVEX_EXPORT HResult DllRegisterServer()
{
    return lunavex::registerModule(moduleFile(), Registry::defaultPath());
}

LUNAVEX_EXPORT HResult DllUnregisterServer()
{
    return lunavex::unregisterModule(Registry::defaultPath());
}

LUNAVEX_EXPORT HResult DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** object)
{
    if (!clsid || !iid || !object)
        return NullPointer;
    *object = nullptr;
    const lunavex::FactoryTemplate* t = lunavex::findFactory(*clsid);
    if (!t)
        return ClassNotAvailable;
    auto* factory = new lunavex::ClassFactory(*t);
    const HResult hr = factory->QueryInterface(*iid, object);
    factory->Release();
    return hr;
}

LUNAVEX_EXPORT HResult DllCanUnloadNow()
{
    return lunavex::ModuleLock::idle() ? Ok : False;
}
