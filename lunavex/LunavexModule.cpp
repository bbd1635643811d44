/*
 * Describes the module to the registry and undoes that description. One table pairs each class id
 * with the function that creates the object and the one that registers it, and both registration
 * and unregistration walk that table, so a class added there takes part in both. The type library
 * record is built afresh from the library path each time, while removal needs only its id and
 * version.
 */
#include "LunavexModule.h"
#include "CLunavexCtrl.h"
#include "ControlUi.h"
#include "LunavexResources.h"

#include <QFileInfo>

namespace lunavex {

using namespace component;

namespace {

// The property page is registered here; its windows come from the windowed parts.
IUnknown* createPropertyPage()
{
    // Without the windowed parts there is no page to make, so the creator returns null although
    // the class itself is registered.
    const ControlUi* ui = controlUi(UiNeed::Windows);
    return ui ? ui->createPropertyPage() : nullptr;
}

void registerPropertyPage(Registry& registry, const QString& library)
{
    registry.registerClass(apartmentClass(kPropPageClsid, loadString(IDS_LUNAVEX_PPG), library));
}

} // namespace

const QList<FactoryTemplate>& moduleFactories()
{
    // Built on the first call and kept until exit, so references to its rows stay valid.
    static const QList<FactoryTemplate> factories{
        {kControlClsid, &CLunavexCtrl::create, &CLunavexCtrl::registerClass},
        {kPropPageClsid, &createPropertyPage, &registerPropertyPage},
    };
    return factories;
}

TypeLibrary lunavexTypeLibrary(const QString& library)
{
    TypeLibrary lib;
    lib.libid = kTypeLibId;
    lib.name = QStringLiteral("LUNAVEXLib");
    lib.major = kTypeLibMajor;
    lib.minor = kTypeLibMinor;
    lib.locale = 0x409;
    lib.helpString = QStringLiteral("Lunavex ActiveX Control module");
    lib.helpFile = QStringLiteral("Lunavex.hlp");
    // The folder of the module file, so /opt/a/liblunavex.so gives /opt/a.
    lib.helpDir = QFileInfo(library).absolutePath();
    lib.flags = QStringLiteral("control");
    lib.library = library;
    lib.interfaces = {
        {kDispatchIid, QStringLiteral("_DLunavex"), QStringLiteral("dispinterface"), QStringLiteral("hidden dispatchable"),
         QStringLiteral("Dispatch interface for Lunavex Control")},
        {kEventsIid, QStringLiteral("_DLunavexEvents"), QStringLiteral("dispinterface"), QString(),
         QStringLiteral("Event interface for Lunavex Control")},
    };
    lib.coClasses = {{kControlClsid, QStringLiteral("Lunavex"), QStringLiteral("creatable control"),
                      QStringLiteral("Lunavex Control"), kDispatchIid, kEventsIid}};
    return lib;
}

HResult registerModule(const QString& library, const QString& registryPath)
{
    // The type library and the classes in one locked write: never half a registration.
    Registry registry(registryPath);
    const bool written = registry.update([&](Registry& r) {
        r.registerTypeLib(lunavexTypeLibrary(library));
        for (const FactoryTemplate& t : moduleFactories())
            t.registerClass(r, library);
        return true;
    });
    return written ? Ok : SelfRegTypeLibFailed;
}

HResult unregisterModule(const QString& registryPath)
{
    Registry registry(registryPath);
    const bool written = registry.update([](Registry& r) {
        // The type library goes first: when it cannot be removed, the callback ends before any
        // class is unregistered.
        if (!r.unregisterTypeLib(kTypeLibId, kTypeLibMajor, kTypeLibMinor))
            return false;
        for (const FactoryTemplate& t : moduleFactories())
            r.unregisterClass(t.clsid);
        return true;
    });
    return written ? Ok : SelfRegTypeLibFailed;
}

} // namespace lunavex
