/*
 * Maps each string id to its fixed text; a value that is no enumerator yields a null string.
 */
#include "LunavexResources.h"

namespace lunavex {

QString loadString(StringId id)
{
    switch (id) {
    case IDS_LUNAVEX:
        return QStringLiteral("Lunavex Control");
    case IDS_LUNAVEX_PPG:
        return QStringLiteral("Lunavex Property Page");
    case IDS_LUNAVEX_PPG_CAPTION:
        return QStringLiteral("属性");
    }
    return QString();
}

} // namespace lunavex
