/*
 * Tries the outlets for a message in turn and stops at the first one available, ending with UTF-8
 * text on stderr.
 */
#include "ModuleMessage.h"
#include "ControlUi.h"

#include <MessageSink.h>
#include <cstdio>

namespace lunavex {

void showModuleMessage(const QString& text)
{
    if (component::deliverToSink(kModuleName, text))
        return;
    if (const ControlUi* ui = controlUi(UiNeed::Windows)) {
        ui->messageBox(kModuleName, text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace lunavex
