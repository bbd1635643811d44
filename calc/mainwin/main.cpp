// Start-up: creates the main window and shows it. Nothing else happens at start.
#include "AppForms.h"
#include "Artwork.h"
#include "DesktopShell.h"
#include "ExpressionForm.h"
#include "FontMap.h"
#include "HelpWindow.h"
#include "PluginSoundOut.h"
#include "QtDialogs.h"
#include "ResourceSoundLibrary.h"

#include <QApplication>

#include <thread>

int main(int argc, char** argv)
{
    // fontconfig reads its configuration and caches while the application connects to the display.
    std::thread fontConfiguration(FontMap::loadSystemFontConfiguration);
    QApplication app(argc, argv);
    fontConfiguration.join();
    // Decoded while the main window builds its controls.
    Artwork::decodeAhead({"background", "numbrix3"});
    QApplication::setApplicationName(QStringLiteral("numbrix3"));

    QtDialogs dialogs;
    PluginSoundOut sound;
    ResourceSoundLibrary soundLibrary;
    SystemTimeClock clock;
    HelpWindow help;
    DesktopShell shell;
    Platform platform{dialogs, sound, soundLibrary, clock, help, shell};

    ProgramValues values;
    values.dialogs = &dialogs;
    AppForms forms(values, platform);
    ExpressionForm form(values, platform, &forms);
    forms.setMainWindow(&form);
    form.show();
    return app.exec();
}
