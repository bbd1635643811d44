#include "AppForms.h"
#include "Form2.h"
#include "frmCalendar.h"
#include "frmConvert.h"
#include "ClockModule.h"
#include "frmTools.h"
#include "WindowHelpers.h"

#include <QCoreApplication>

AppForms::AppForms(ProgramValues& values, Platform& platform, TapeModel& tape, TapeVoice& voice)
    : m_values(values), m_platform(platform), m_tape(tape), m_voice(voice),
      m_clockModule(QString::fromLatin1(ClockModule::Name))
{
    m_values.angleSource = this;
    m_values.constantListener = this;
}

// A window still open when the program ends goes with it.
AppForms::~AppForms()
{
    m_values.angleSource = nullptr;
    m_values.constantListener = nullptr;
    delete m_tools;
    delete m_report;
    delete m_calendar;
    delete m_converter;
    delete m_clock;
}

// A window the user minimised comes back as it was.
void AppForms::restore(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
}

void AppForms::bringUp(QWidget* window)
{
    restore(window);
    window->raise();
    window->activateWindow(); // a shown window becomes the active one, also with no window manager
}

Form2* AppForms::existingReport() const { return live(m_report); }
frmCalendar* AppForms::existingCalendar() const { return live(m_calendar); }
frmConvert* AppForms::existingConverter() const { return live(m_converter); }
QWidget* AppForms::existingClockWindow() const { return live(m_clock); }
frmTools* AppForms::existingTools() const { return live(m_tools); }

Form2* AppForms::report()
{
    if (!existingReport())
        m_report = track(new Form2(m_tape, m_voice));
    return m_report;
}

// Hung directly below the main window, as wide as its client area.
void AppForms::showReport()
{
    Form2* window = report();
    if (m_mainWindow) {
        window->resize(m_mainWindow->width(), window->height());
        WindowHelpers::placeBelow(window, m_mainWindow);
    }
    restore(window);
}

frmCalendar* AppForms::calendar()
{
    if (!existingCalendar())
        m_calendar = track(new frmCalendar(m_platform.clock, m_mainWindow));
    return m_calendar;
}

// The calendar's activation then moves it beside the main window.
void AppForms::showCalendar(QPoint topLeft)
{
    frmCalendar* window = calendar();
    window->move(topLeft);
    bringUp(window);
}

// It places itself below the main window when it is made; a command line ending in "true"
// makes it close after its sync.
QWidget* AppForms::clockWindow()
{
    if (existingClockWindow())
        return m_clock;
    const auto create = m_clockModule.function<ClockModule::CreateWindow>(ClockModule::CreateWindowSymbol);
    if (!create) {
        m_platform.dialogs.message(QStringLiteral("无法打开时间同步窗口：%1").arg(m_clockModule.errorString()),
                                   QStringLiteral("提示"), MsgIcon::Exclamation, MsgButtons::Ok);
        return nullptr;
    }
    m_clock = track(create(m_platform.clock, m_platform.systemClock, m_mainWindow, QCoreApplication::arguments()));
    return m_clock;
}

void AppForms::showClock()
{
    if (QWidget* window = clockWindow())
        bringUp(window);
}

frmConvert* AppForms::converter()
{
    if (!existingConverter())
        m_converter = track(new frmConvert(m_mainWindow));
    return m_converter;
}

// It sets its start state and its place over the main window each time it opens.
void AppForms::showConverter() { bringUp(converter()); }

// Loaded hidden: it refills its constant list from the program's constants.
frmTools* AppForms::tools()
{
    if (!existingTools())
        m_tools = track(new frmTools(m_values, m_platform, m_mainWindow));
    return m_tools;
}

// It places itself below the main window when it loads.
void AppForms::showTools(ToolsTab tab)
{
    frmTools* window = tools();
    window->showTab(int(tab));
    bringUp(window);
}

void AppForms::showAbout()
{
    frmTools* window = tools();
    window->showAbout();
    bringUp(window);
}

AngleMode AppForms::angleMode() { return tools()->angleMode(); }

QString AppForms::constantAdded(const QString& name, double value) { return tools()->constantAdded(name, value); }
