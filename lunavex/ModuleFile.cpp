#include "ModuleFile.h"

#include <Hosting.h>

namespace lunavex {

namespace {

QString locateModuleFile() { return component::moduleFileContaining(reinterpret_cast<const void*>(&locateModuleFile)); }

// Initialised while the module is loaded, before any host code runs after dlopen.
const QString g_moduleFile = locateModuleFile();

} // namespace

QString moduleFile() { return g_moduleFile; }

} // namespace lunavex
