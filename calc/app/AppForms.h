#pragma once
#include "Forms.h"
#include "Platform.h"
#include "ProgramModule.h"
#include "ProgramValues.h"
#include "WindowDirectory.h"

#include <QPointer>

class Form2;
class TapeModel;
class TapeVoice;
class frmCalendar;
class frmConvert;
class frmTools;

// The program's window directory: creates each window on its first use, places it beside the
// main window and closes it with the main window. It knows the windows it opens; none of them
// knows it, and it knows of the main window only where it stands on the screen.
// It also stands in for the tools window towards the evaluator: the angle option and the
// constant list are the tools window's, which the first trigonometric call or constant loads.
class AppForms final : public Forms, public WindowDirectory, public AngleModeSource, public ConstantListener {
public:
    AppForms(ProgramValues& values, Platform& platform, TapeModel& tape, TapeVoice& voice);
    ~AppForms() override;

    // The window the others are placed by; nothing is placed before it is set.
    void setMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }

    // WindowDirectory.
    void showReport() override;
    void showCalendar(QPoint topLeft) override;
    void showClock() override;
    void showConverter() override;
    void showTools(ToolsTab tab) override;
    void showAbout() override;
    void closeAll() override { Forms::closeAll(); }

    // Each window, created hidden on its first use.
    Form2* report();
    frmCalendar* calendar();
    frmConvert* converter();
    // From the clock module; nullptr (after saying why) when the module cannot be loaded.
    QWidget* clockWindow();
    frmTools* tools();
    // The windows that are open now, without creating them.
    Form2* existingReport() const;
    frmCalendar* existingCalendar() const;
    frmConvert* existingConverter() const;
    QWidget* existingClockWindow() const;
    frmTools* existingTools() const;

    // AngleModeSource and ConstantListener, through the tools window (loaded hidden).
    AngleMode angleMode() override;
    QString constantAdded(const QString& name, double value) override;

private:
    // A closed window is waiting for its deferred deletion: it no longer counts.
    template <class W> static W* live(const QPointer<W>& window)
    {
        return window && !window->isClosed() ? window.data() : nullptr;
    }
    static QWidget* live(const QPointer<QWidget>& window)
    {
        return window && !window->property("closed").toBool() ? window.data() : nullptr;
    }
    static void restore(QWidget* window);
    static void bringUp(QWidget* window);

    ProgramValues& m_values;
    Platform& m_platform;
    TapeModel& m_tape;
    TapeVoice& m_voice;
    QPointer<QWidget> m_mainWindow;
    QPointer<Form2> m_report;
    QPointer<frmCalendar> m_calendar;
    QPointer<frmConvert> m_converter;
    QPointer<QWidget> m_clock;
    ProgramModule m_clockModule;
    QPointer<frmTools> m_tools;
};
