#include "AppForms.h"
#include "ExpressionForm.h"

// A report still open when the program ends goes with it.
AppForms::~AppForms() { delete m_report; }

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
