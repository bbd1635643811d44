#pragma once
// The module's class factories and the count that tells whether the module is still in use.
#include <Registry.h>
#include <RefCounted.h>

#include <atomic>

namespace lunavex {

// Held by every live object, factory lock and factory of the module.
class ModuleLock {
public:
    ModuleLock() { ++s_count; }
    ~ModuleLock() { --s_count; }
    ModuleLock(const ModuleLock&) : ModuleLock() {}
    ModuleLock& operator=(const ModuleLock&) = default;
    static bool idle() { return s_count == 0; }

private:
    static inline std::atomic<int> s_count{0};
};

// One creatable class of the module: how to make it, and what it writes in the registry.
struct FactoryTemplate {
    QUuid clsid;
    component::IUnknown* (*create)(); // a new object holding one reference, or null
    void (*registerClass)(component::Registry& registry, const QString& library);
};

// The registry entry of an apartment-threaded class served from library.
component::ClassRegistration apartmentClass(const QUuid& clsid, const QString& typeName, const QString& library);

// The module's classes, in registration order.
const QList<FactoryTemplate>& moduleFactories();
const FactoryTemplate* findFactory(const QUuid& clsid);

class ClassFactory final : public component::RefCounted<ClassFactory, component::IClassFactory> {
public:
    explicit ClassFactory(const FactoryTemplate& t) : m_template(t) {}
    component::HResult CreateInstance(component::IUnknown* outer, const QUuid& iid, void** object) override;
    component::HResult LockServer(bool lock) override;

private:
    const FactoryTemplate& m_template;
    ModuleLock m_alive;
    QList<ModuleLock> m_locks;
};

// Creates an object of one of the module's own classes, without the registry.
template <class T>
component::Ptr<T> createModuleObject(const QUuid& clsid)
{
    const FactoryTemplate* t = findFactory(clsid);
    if (!t)
        return {};
    const auto object = component::Ptr<component::IUnknown>::adopt(t->create());
    return object.template query<T>();
}

} // namespace lunavex
