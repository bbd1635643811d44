#include "ModuleFile.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace lunavex {

namespace {

QString locateModuleFile()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&locateModuleFile), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

// Initialised while the module is loaded, before any host code runs after dlopen.
const QString g_moduleFile = locateModuleFile();

} // namespace

QString moduleFile() { return g_moduleFile; }

} // namespace lunavex
