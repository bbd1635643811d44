#pragma once
// What the module registers: its type library and its classes.
#include <Component.h>
#include <Registry.h>

namespace lunavex {

component::TypeLibrary lunavexTypeLibrary(const QString& library);

// Registration as the module's entry points run it, against the given registry file.
component::HResult registerModule(const QString& library, const QString& registryPath);
component::HResult unregisterModule(const QString& registryPath);

} // namespace lunavex
