#pragma once
// What a component module exports with C linkage, and what a host looks up in it.
#include "Component.h"

namespace component {

using DllGetClassObjectFn = HResult (*)(const QUuid* clsid, const QUuid* iid, void** object);
using DllCanUnloadNowFn = HResult (*)();
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();

// The module's version resource, exported as a data symbol so a host can read it before
// calling anything. selfRegister marks a module whose entry points register it.
struct VersionResource {
    std::uint16_t fileVersion[4];
    std::uint16_t productVersion[4];
    const char* fileDescription;
    bool selfRegister;
};

inline constexpr char kVersionResourceSymbol[] = "ComponentVersionResource";

} // namespace component
