// Start-up: creates the main window and shows it. Nothing else happens at start.
#include "AppForms.h"
#include "Artwork.h"
#include "ChineseQtTranslations.h"
#include "DesktopShell.h"
#include "DisplayPlatform.h"
#include "ExpressionForm.h"
#include "FontMap.h"
#include "HelpWindow.h"
#include "PluginSoundOut.h"
#include "QtDialogs.h"
#include "ResourceSoundLibrary.h"
#include "TapeKeeper.h"
#include "TapeModel.h"
#include "TapeVoice.h"
#include "TimedatedSystemClock.h"
#include "WindowHelpers.h"

#include <QApplication>

#include <thread>

int main(int argc, char** argv)
{
    DisplayPlatform::choose(argc, argv); // X where it is at hand, also in a Wayland session
    // fontconfig reads its configuration and caches while the application connects to the display.
    std::thread fontConfiguration(FontMap::loadSystemFontConfiguration);
    QApplication app(argc, argv);
    fontConfiguration.join();
    DisplayPlatform::forgetChoice();
    // Decoded while the main window builds its controls.
    Artwork::decodeAhead({"background", "numbrix3"});
    // The interface is Chinese throughout, so the Chinese interface font is the program's own.
    // It is also the first font loaded: an entry box lays its text out in the program's font
    // before it takes its own, and another default would be a font loaded for nothing.
    QApplication::setFont(FontMap::chinese(9));
    QApplication::setApplicationName(QStringLiteral("numbrix3"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numbrix3.Numbrix3")); // its desktop entry and icon
    installChineseQtTranslations(app);

    QtDialogs dialogs;
    PluginSoundOut sound;
    ResourceSoundLibrary soundLibrary;
    SystemTimeClock clock;
    HelpWindow help;
    DesktopShell shell;
    TimedatedSystemClock systemClock;
    Platform platform{dialogs, sound, soundLibrary, clock, help, shell, systemClock};

    ProgramValues values;
    values.dialogs = &dialogs;
    // The tape and its voice belong to the program: the main window and the report show them.
    TapeModel tape;
    TapeVoice voice(soundLibrary, sound, values, tape);
    AppForms forms(values, platform, tape, voice);
    ExpressionForm form(values, platform, tape, voice, &forms);
    forms.setMainWindow(&form);
    // The tape of the last run comes back after the first frame, so a long one never delays it.
    TapeKeeper keeper(tape, values, dialogs);
    QObject::connect(&form, &ExpressionForm::rebuildRunning, &keeper, &TapeKeeper::setHeld);
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &keeper, &TapeKeeper::flush);
    form.show();
    WindowHelpers::afterFirstPaint(&form, [&] {
        if (const std::optional<int16_t> places = keeper.restore())
            form.showRestoredTape(*places);
    });
    return app.exec();
}
