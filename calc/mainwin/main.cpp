// Start-up: creates the main window and shows it. Nothing else happens at start.
#include "AppForms.h"
#include "AudioSinkSoundOut.h"
#include "ChineseQtTranslations.h"
#include "DesktopShell.h"
#include "ExpressionForm.h"
#include "HelpWindow.h"
#include "QtDialogs.h"
#include "ResourceSoundLibrary.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("numbrix3"));
    installChineseQtTranslations(app);

    QtDialogs dialogs;
    AudioSinkSoundOut sound;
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
