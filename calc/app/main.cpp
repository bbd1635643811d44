// Start-up: creates the main window and shows it. Before that, a copy already running brings
// its window to the front instead, and the tape is saved on every way out.
#include "AppForms.h"
#include "Artwork.h"
#include "ChineseQtTranslations.h"
#include "CommandLine.h"
#include "DesktopShell.h"
#include "DisplayPlatform.h"
#include "EndSignals.h"
#include "ExpressionForm.h"
#include "FontMap.h"
#include "HelpWindow.h"
#include "PluginSoundOut.h"
#include "QtDialogs.h"
#include "ResourceSoundLibrary.h"
#include "SingleInstance.h"
#include "TapeKeeper.h"
#include "TapeModel.h"
#include "TapeVoice.h"
#include "TimedatedSystemClock.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <thread>

namespace {

void bringToFront(QWidget& window, const QString& activationToken)
{
    // A Wayland compositor lets a window come forward with the token of the start that asked.
    if (!activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// The close of the main window first runs a rebuild under way to its end: the tape keeper's
// close, which saves or asks, then sees the whole tape. (Installed after the keeper: the filter
// installed last runs first.)
class RebuildFinisher : public QObject {
public:
    explicit RebuildFinisher(ExpressionForm& form)
        : m_form(form)
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            m_form.finishRebuild();
        return QObject::eventFilter(watched, event);
    }

private:
    ExpressionForm& m_form;
};

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = CommandLine::answerWithoutDisplay(argc, argv))
        return *answered; // --help, --version: no display needed
    DisplayPlatform::choose(argc, argv); // X where it is at hand, also in a Wayland session
    // fontconfig reads its configuration and caches while the application connects to the display.
    std::thread fontConfiguration(FontMap::loadSystemFontConfiguration);
    QApplication app(argc, argv);
    fontConfiguration.join();
    DisplayPlatform::forgetChoice();
    // The interface is Chinese throughout, so the Chinese interface font is the program's own.
    // It is also the first font loaded: an entry box lays its text out in the program's font
    // before it takes its own, and another default would be a font loaded for nothing.
    QApplication::setFont(FontMap::chinese(9));
    QApplication::setApplicationName(QStringLiteral("numbrix3"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.numbrix3.numbrix3")); // its desktop entry and icon
    installChineseQtTranslations(app);

    QtDialogs dialogs;
    EndSignals::ignoreFileSizeLimit();
    SingleInstance instance(TapeFile::defaultPath());
    switch (instance.claim()) {
    case SingleInstance::Outcome::HandedOver:
        std::fprintf(stderr, "numbrix3: %s\n", qPrintable(QStringLiteral("已在运行，已把它的窗口放到前面。")));
        return 0;
    case SingleInstance::Outcome::Refused:
        dialogs.message(instance.refusal(), AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return 1;
    case SingleInstance::Outcome::First: break;
    }
    // Decoded while the main window builds its controls. Only once this copy stays: a copy that
    // ends at once would tear down Qt's resources and image plug-ins under the decoding threads.
    Artwork::decodeAhead({"background", "numbrix3"});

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
    // Closing the window saves, or asks when it cannot; a signal or the session's end saves
    // with no one to ask, and a signal then ends the program.
    form.installEventFilter(&keeper);
    RebuildFinisher rebuildFinisher(form);
    form.installEventFilter(&rebuildFinisher);
    EndSignals endSignals;
    // A rebuild under way holds the file at the tape from before the delete or edit that started
    // it: it is run to its end first, so that what is saved is what the user last saw asked for.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &keeper, [&](QSessionManager&) {
        form.finishRebuild();
        keeper.saveForSession();
    });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &keeper, [&] {
        form.finishRebuild();
        keeper.saveBeforeEnd();
    });
    QObject::connect(&endSignals, &EndSignals::arrived, &keeper, [&](int signalNumber) {
        form.finishRebuild();
        keeper.saveBeforeEnd();
        QCoreApplication::exit(128 + signalNumber);
    });
    QObject::connect(&instance, &SingleInstance::activated, &form,
                     [&](const QString& token) { bringToFront(form, token); });
    form.show();
    WindowHelpers::afterFirstPaint(&form, [&] {
        if (const std::optional<int16_t> places = keeper.restore())
            form.showRestoredTape(*places);
    });
    return app.exec();
}
