#pragma once
#include "RefCounted.h"

#include <QMap>

namespace component {

// A property bag in memory: what a host saves of a control and hands back to reload it.
class MemoryPropertyBag final : public RefCounted<MemoryPropertyBag, IPropertyBag> {
public:
    static Ptr<MemoryPropertyBag> create() { return Ptr<MemoryPropertyBag>::adopt(new MemoryPropertyBag); }

    HResult Read(const QString& name, Variant* value) override;
    HResult Write(const QString& name, const Variant& value) override;

    const QMap<QString, Variant>& values() const { return m_values; }

private:
    MemoryPropertyBag() = default;
    QMap<QString, Variant> m_values;
};

} // namespace component
