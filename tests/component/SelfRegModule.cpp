// A self-registering module for the registry's own tests: it registers one class whose id
// comes from NUMBRIX3_TEST_CLSID, so that many registrations of different classes can run
// at once through the real regcomp.
#include <Hosting.h>
#include <ModuleApi.h>
#include <Registry.h>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

using namespace component;

TEST_EXPORT const VersionResource ComponentVersionResource{{1, 0, 0, 0}, {1, 0, 0, 0}, "Registry test module", true};

namespace {

QString moduleFile() { return moduleFileContaining(reinterpret_cast<const void*>(&moduleFile)); }

QUuid testClass() { return QUuid::fromString(qEnvironmentVariable("NUMBRIX3_TEST_CLSID")); }

} // namespace

TEST_EXPORT HResult DllRegisterServer()
{
    ClassRegistration e;
    e.clsid = testClass();
    e.typeName = QStringLiteral("Registry Test Class");
    e.library = moduleFile();
    e.threadingModel = QStringLiteral("Apartment");
    Registry registry;
    const bool ok = registry.update([&](Registry& r) {
        r.registerClass(e);
        return true;
    });
    return ok ? Ok : SelfRegClassFailed;
}

TEST_EXPORT HResult DllUnregisterServer()
{
    Registry registry;
    return registry.update([](Registry& r) {
        r.unregisterClass(testClass());
        return true;
    }) ? Ok : SelfRegClassFailed;
}

TEST_EXPORT HResult DllGetClassObject(const QUuid*, const QUuid*, void** object)
{
    if (object)
        *object = nullptr;
    return ClassNotAvailable;
}

TEST_EXPORT HResult DllCanUnloadNow() { return Ok; }
