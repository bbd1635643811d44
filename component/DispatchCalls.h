/*
 * Wraps IDispatch::Invoke for property reads, property writes and calls without arguments, handing
 * its result code back unchanged; object is dereferenced unchecked, so it must not be null.
 */
#pragma once
// A host's late-bound calls, one line each.
#include "Component.h"

namespace component {

inline HResult getProperty(IDispatch* object, DispId id, Variant* value)
{
    return object->Invoke(id, PropertyGet, {}, value);
}

inline HResult putProperty(IDispatch* object, DispId id, const Variant& value)
{
    return object->Invoke(id, PropertyPut, {value}, nullptr);
}

inline HResult callMethod(IDispatch* object, DispId id, Variant* result = nullptr)
{
    return object->Invoke(id, Method, {}, result);
}

} // namespace component
