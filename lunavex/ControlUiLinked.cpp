// The windowed parts linked into the same binary, for hosts that take the control in-process.
#include "ControlUi.h"
#include "LunavexWindows.h"

namespace lunavex {

const ControlUi* loadControlUi() { return &lunavexWindows(); }

} // namespace lunavex
