#pragma once
#include <QString>

namespace lunavex {

// The absolute path of liblunavex.so as the host loaded it, taken while it was being loaded,
// so a later change of the working directory cannot move it.
QString moduleFile();

} // namespace lunavex
