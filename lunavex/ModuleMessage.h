#pragma once
#include <QString>

namespace lunavex {

// The module's name, the title of its message boxes.
inline const QString kModuleName = QStringLiteral("Lunavex");

// Shows a message of the control and returns when the user has dismissed it: to the host's
// message sink when it installed one, else a modal box titled with the module's name when
// the host has a GUI, else a line on stderr.
void showModuleMessage(const QString& text);

} // namespace lunavex
