/*
 * Creates the module's objects for a host: findFactory picks the template for a class id, and
 * ClassFactory calls its create function and asks the new object for the wanted interface.
 */
#include "ClassFactory.h"

namespace lunavex {

component::ClassRegistration apartmentClass(const QUuid& clsid, const QString& typeName, const QString& library)
{
    component::ClassRegistration e;
    e.clsid = clsid;
    e.typeName = typeName;
    e.library = library;
    e.threadingModel = QStringLiteral("Apartment");
    return e;
}

const FactoryTemplate* findFactory(const QUuid& clsid)
{
    for (const FactoryTemplate& t : moduleFactories())
        if (t.clsid == clsid)
            return &t;
    return nullptr;
}

component::HResult ClassFactory::CreateInstance(component::IUnknown* outer, const QUuid& iid, void** object)
{
    if (!object)
        return component::NullPointer;
    *object = nullptr;
    if (outer)
        return component::NoAggregation;
    component::IUnknown* created = m_template.create();
    if (!created) // a property page, in a host that cannot show windows
        return component::Failure;
    const component::HResult hr = created->QueryInterface(iid, object);
    // Gives up the creation reference: after a successful query the caller's remains, after a
    // failed one nothing keeps the object.
    created->Release();
    return hr;
}

component::HResult ClassFactory::LockServer(bool lock)
{
    // Each lock adds one to the module's count; a surplus unlock changes nothing.
    if (lock)
        m_locks.append(ModuleLock());
    else if (!m_locks.isEmpty())
        m_locks.removeLast();
    return component::Ok;
}

} // namespace lunavex
