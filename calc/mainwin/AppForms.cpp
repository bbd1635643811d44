#include "AppForms.h"
#include "ExpressionForm.h"

// A report or calendar still open when the program ends goes with it.
AppForms::~AppForms()
{
    delete m_report;
    delete m_calendar;
}

void AppForms::setMainWindow(ExpressionForm* mainWindow)
{
    m_mainWindow = mainWindow;
    mainWindow->setReportProvider(this);
    QObject::connect(mainWindow, &ExpressionForm::windowRequested, mainWindow, [this](const QString& name) {
        if (name == QLatin1String("calendar"))
            showCalendar();
    });
}

Form2* AppForms::report(bool& createdNow)
{
    createdNow = false;
    if (m_report && m_report->isClosed())
        m_report = nullptr; // its deferred deletion is under way
    if (!m_report && m_mainWindow) {
        m_report = track(new Form2(m_values, m_platform, *m_mainWindow->tape, *m_mainWindow));
        createdNow = true;
    }
    return m_report;
}

Form2* AppForms::report()
{
    bool createdNow = false;
    return report(createdNow);
}

Form2* AppForms::existingReport()
{
    return m_report && !m_report->isClosed() ? m_report.data() : nullptr;
}

frmCalendar* AppForms::calendar()
{
    if (m_calendar && m_calendar->isClosed())
        m_calendar = nullptr; // its deferred deletion is under way
    if (!m_calendar)
        m_calendar = track(new frmCalendar(m_platform.clock, m_mainWindow));
    return m_calendar;
}

// The date label's offsets within the main window serve as screen coordinates; the
// calendar's activation then moves it beside the main window.
void AppForms::showCalendar()
{
    frmCalendar* window = calendar();
    if (m_mainWindow)
        if (const FormLabel* dateLabel = m_mainWindow->lblGroup.value(3)) {
            const QRect date = dateLabel->geometry();
            window->move(date.left(), date.top() + date.height());
        }
    window->show();
    window->raise();
    window->activateWindow(); // a shown window becomes the active one, also with no window manager
}
