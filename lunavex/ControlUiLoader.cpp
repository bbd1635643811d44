// The windowed parts from their own module, which stands beside liblunavex.so; never looked up
// on the library path nor in the working directory.
#include "ControlUi.h"
#include "ModuleFile.h"
#include "ModuleMessage.h"

#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>

namespace lunavex {

namespace {

const ControlUi* refuse(const QString& why)
{
    std::fprintf(stderr, "%s: %s\n", kModuleName.toUtf8().constData(), why.toUtf8().constData());
    return nullptr;
}

} // namespace

const ControlUi* loadControlUi()
{
    const QString module = moduleFile();
    if (module.isEmpty())
        return refuse(QStringLiteral("cannot tell where the module is, so its windows stay closed"));
    const QString file = QFileInfo(module).absolutePath() + QStringLiteral("/" LUNAVEX_UI_FILE);
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return refuse(QStringLiteral("cannot load its windows: %1").arg(QString::fromLocal8Bit(dlerror())));
    const auto entry = reinterpret_cast<ControlUiEntry>(dlsym(handle, kControlUiEntry));
    const ControlUi* parts = entry ? entry(kControlUiVersion) : nullptr;
    // The module stays loaded: the parts may be in use until the process ends.
    return parts ? parts : refuse(QStringLiteral("%1 is not the windows module of this version").arg(file));
}

} // namespace lunavex
