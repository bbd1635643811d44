#pragma once
#include "Component.h"

#include <atomic>
#include <tuple>

namespace component {

// Reference counting and interface query for an object implementing the interfaces Is...
// (each derived from IUnknown). The object deletes itself on its last Release.
template <class Self, class... Is>
class RefCounted : public Is... {
public:
    HResult QueryInterface(const QUuid& iid, void** object) override
    {
        if (!object)
            return NullPointer;
        *object = nullptr;
        if (iid == IUnknown::iid())
            *object = static_cast<IUnknown*>(static_cast<FirstInterface*>(this));
        else
            (void)((iid == Is::iid() ? (*object = static_cast<Is*>(this), true) : false) || ...);
        if (!*object)
            return NoInterface;
        AddRef();
        return Ok;
    }
    std::uint32_t AddRef() override { return ++m_refs; }
    std::uint32_t Release() override
    {
        const std::uint32_t left = --m_refs;
        if (left == 0)
            delete static_cast<Self*>(this);
        return left;
    }

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Is...>>;
    std::atomic<std::uint32_t> m_refs{1};
};

} // namespace component
