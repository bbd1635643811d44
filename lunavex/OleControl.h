#pragma once
// The base of a component control: dispatch through a map, persistence through property
// bags with a modified flag, verbs, drawing and the facts a container asks for.
#include "ClassFactory.h"
#include "DispatchMap.h"
#include "PropExchange.h"

#include <Registry.h>

namespace lunavex {

class OleControl : public component::RefCounted<OleControl, component::IDispatch, component::IPersistPropertyBag,
                                                 component::IControl> {
public:
    component::HResult QueryInterface(const QUuid& iid, void** object) override;

    // Dispatch.
    component::HResult GetTypeInfoCount(std::uint32_t* count) override;
    component::HResult GetIDsOfNames(const QStringList& names, QList<component::DispId>* ids) override;
    component::HResult Invoke(component::DispId id, std::uint16_t flags, const QList<component::Variant>& args,
                              component::Variant* result) override;

    // Persistence.
    component::HResult GetClassID(QUuid* clsid) override;
    component::HResult InitNew() override;
    component::HResult Load(component::IPropertyBag* bag) override;
    component::HResult Save(component::IPropertyBag* bag, bool clearDirty) override;
    component::HResult IsDirty() override;

    // Container.
    component::HResult DoVerb(int verb) override;
    component::HResult GetMiscStatus(std::uint32_t* status) override;
    component::HResult GetUserType(QString* name) override;
    component::HResult GetPropertyPages(QList<QUuid>* pages) override;
    component::HResult GetExtent(QSize* pixels) override;
    component::HResult Draw(QPainter* painter, const QRect& bounds) override;

    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    // The registered type library of the control, looked up once and then kept.
    const std::optional<component::TypeLibrary>& typeLibrary();

protected:
    explicit OleControl(QSize initialSize) : m_extent(initialSize) {}

    // What a derived control supplies.
    virtual std::uint32_t typeInfoCount() const { return 1; }
    virtual QUuid typeLibId() const = 0;
    virtual std::pair<int, int> typeLibVersion() const = 0;
    // Runs a verb; false for a verb the control does not know.
    virtual bool OnVerb(int verb);
    virtual const DispatchMap& dispatchMap() const = 0;
    virtual QUuid dispatchIid() const = 0;
    // The framework's own part of the exchange: the extent. Derived controls call it.
    virtual void DoPropExchange(PropExchange& px);
    virtual void OnResetState();
    virtual void OnDraw(QPainter& painter, const QRect& bounds) = 0;
    virtual QUuid classId() const = 0;
    virtual QUuid eventIid() const = 0;
    virtual QList<QUuid> propertyPageIds() const = 0;
    virtual QString userTypeName() const = 0;
    virtual std::uint32_t miscStatus() const = 0;

    // The standard verbs: Edit activates (nothing to show for an invisible control),
    // Properties opens the property sheet modally when the host can show windows.
    void OnEdit() {}
    void OnProperties();

private:

    bool m_modified = false;
    QSize m_extent;
    std::optional<std::optional<component::TypeLibrary>> m_typeLibrary;
    ModuleLock m_alive;
};

} // namespace lunavex
