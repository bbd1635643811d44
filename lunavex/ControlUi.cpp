#include "ControlUi.h"

#include <QCoreApplication>

namespace lunavex {

namespace {

// Asked by class name, so that this module needs no Qt Widgets to tell.
bool hostShowsWindows()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QApplication");
}

} // namespace

const ControlUi* controlUi(UiNeed need)
{
    if (need == UiNeed::Windows && !hostShowsWindows())
        return nullptr;
    static const ControlUi* const parts = loadControlUi();
    return parts;
}

} // namespace lunavex
