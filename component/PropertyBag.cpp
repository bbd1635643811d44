/*
 * Keeps property values in a map by exact, case-sensitive name: a second write replaces the value,
 * and reading an unknown name gives InvalidArgument.
 */
#include "PropertyBag.h"

namespace component {

HResult MemoryPropertyBag::Read(const QString& name, Variant* value)
{
    if (!value)
        return NullPointer;
    const auto it = m_values.constFind(name);
    if (it == m_values.constEnd())
        return InvalidArgument;
    *value = *it;
    return Ok;
}

HResult MemoryPropertyBag::Write(const QString& name, const Variant& value)
{
    m_values.insert(name, value);
    return Ok;
}

} // namespace component
