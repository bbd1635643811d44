#pragma once
// A control's dispatch map: which member each dispatch id reaches, and how values convert.
#include <Component.h>

#include <QLocale>
#include <array>
#include <functional>

namespace lunavex {

class OleControl;

struct DispatchEntry {
    enum Kind { Property, Method };
    component::DispId id;
    QString name;
    Kind kind;
    std::function<component::Variant(OleControl&)> get;                               // property read or method call
    std::function<component::HResult(OleControl&, const component::Variant&)> put;    // property write
};

// A control's members: in declaration order for lookups by name, and by dispatch id through
// a table, so that each call finds its member with one index.
class DispatchMap {
public:
    DispatchMap(std::initializer_list<DispatchEntry> entries) : m_entries(entries)
    {
        m_bySmallId.fill(-1);
        for (qsizetype i = 0; i < m_entries.size(); ++i)
            if (isSmall(m_entries[i].id))
                m_bySmallId[m_entries[i].id] = int(i);
    }

    const QList<DispatchEntry>& entries() const { return m_entries; }

    const DispatchEntry* find(component::DispId id) const
    {
        if (isSmall(id))
            return m_bySmallId[id] < 0 ? nullptr : &m_entries[m_bySmallId[id]];
        for (const DispatchEntry& e : m_entries) // the standard ids, which are negative
            if (e.id == id)
                return &e;
        return nullptr;
    }

private:
    static constexpr int kSmallIds = 64;
    static bool isSmall(component::DispId id) { return id >= 0 && id < kSmallIds; }

    QList<DispatchEntry> m_entries;
    std::array<int, kSmallIds> m_bySmallId{};
};

namespace detail {

template <class M>
std::optional<M> fromVariant(const component::Variant& v)
{
    if constexpr (std::is_same_v<M, std::int16_t>)
        return v.toInt16();
    else if constexpr (std::is_same_v<M, bool>)
        return v.toBool();
    else
        return v.toString();
}

// A number that does not fit overflows; anything else that does not convert is the wrong type.
inline component::HResult conversionFailure(const component::Variant& v)
{
    bool numeric = false;
    QLocale::c().toDouble(v.toString().trimmed(), &numeric);
    return numeric ? component::Overflow : component::TypeMismatch;
}

void markModified(OleControl& control);

} // namespace detail

// A read-write property stored in a member; a write through the map marks the control modified.
template <class C, class M>
DispatchEntry property(component::DispId id, const char* name, M C::*member)
{
    return {id, QLatin1String(name), DispatchEntry::Property,
            [member](OleControl& c) { return component::Variant(static_cast<C&>(c).*member); },
            [member](OleControl& c, const component::Variant& v) {
                M& target = static_cast<C&>(c).*member;
                if (const M* exact = v.getIf<M>()) // already of the member's type: no conversion
                    target = *exact;
                else if (const std::optional<M> converted = detail::fromVariant<M>(v))
                    target = *converted;
                else
                    return detail::conversionFailure(v);
                detail::markModified(c);
                return component::Ok;
            }};
}

// A method without arguments; a void method gives an empty result.
template <class C, class R>
DispatchEntry method(component::DispId id, const char* name, R (C::*fn)())
{
    return {id, QLatin1String(name), DispatchEntry::Method,
            [fn](OleControl& c) {
                if constexpr (std::is_void_v<R>) {
                    (static_cast<C&>(c).*fn)();
                    return component::Variant();
                } else {
                    return component::Variant((static_cast<C&>(c).*fn)());
                }
            },
            {}};
}

} // namespace lunavex
