#pragma once
// The control's windowed parts as the Qt Widgets half of the module provides them.
#include "ControlUi.h"

namespace lunavex {

const ControlUi& lunavexWindows();

// A message of the windowed parts: to the host's message sink when it installed one, else a
// modal box titled with the module's name.
void showWindowMessage(const QString& text);

} // namespace lunavex
