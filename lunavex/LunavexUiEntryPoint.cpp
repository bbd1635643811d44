// The one export of liblunavex_ui.so, the windowed parts that liblunavex.so opens on demand.
#include "LunavexWindows.h"

extern "C" __attribute__((visibility("default"))) const lunavex::ControlUi* LunavexControlUi(int version)
{
    return version == lunavex::kControlUiVersion ? &lunavex::lunavexWindows() : nullptr;
}
