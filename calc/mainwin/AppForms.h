#pragma once
#include "Form2.h"
#include "Forms.h"
#include "Platform.h"
#include "ProgramValues.h"
#include "ReportMirror.h"
#include "frmCalendar.h"

#include <QPointer>

class ExpressionForm;

// The program's own window directory: creates each window on its first reference.
class AppForms final : public Forms, public ReportProvider {
public:
    AppForms(ProgramValues& values, Platform& platform) : m_values(values), m_platform(platform) {}
    ~AppForms() override;

    // The main window whose tape the report mirrors and whose commands open the other
    // windows; no report exists before it is set.
    void setMainWindow(ExpressionForm* mainWindow);

    // The report window, created hidden and filled from the tape when it did not exist.
    Form2* report(bool& createdNow) override;
    Form2* report();
    Form2* existingReport() override;

    // The calendar window, created on its first reference.
    frmCalendar* calendar();
    // Opens the calendar under the main window's date label.
    void showCalendar();

private:
    ProgramValues& m_values;
    Platform& m_platform;
    ExpressionForm* m_mainWindow = nullptr;
    QPointer<Form2> m_report;
    QPointer<frmCalendar> m_calendar;
};
