#pragma once
#include "AppForms.h"
#include "ExpressionForm.h"
#include "PlatformDoubles.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

// The main window and its report window over platform doubles, wired as the program wires
// them; timers are ticked by hand.
class VoiceWindowsRig : public ::testing::Test {
protected:
    void SetUp() override
    {
        values.dialogs = &doubles.dialogs;
        form = std::make_unique<ExpressionForm>(values, doubles.platform, &forms);
        forms.setMainWindow(form.get());
        form->setReportProvider(&forms);
        form->show();
        QCoreApplication::processEvents(); // the queued sound library load
        doubles.sound.clear();
        form->ExprText->setFocus();
    }

    void type(const QString& text) { QTest::keyClicks(form->ExprText, text); }
    void enter() { QTest::keyClick(form->ExprText, Qt::Key_Return); }
    void revealAll()
    {
        for (int ticks = 0; form->Timer1->isActive() && ticks < 1000; ++ticks)
            form->Timer1_Timer();
    }
    void evaluate(const QString& text)
    {
        type(text);
        enter();
        revealAll();
    }
    // Ticks the report's Timer1 until the timed reader stops.
    void readAll()
    {
        Form2* report = forms.existingReport();
        for (int ticks = 0; report && report->Timer1->isActive() && ticks < 1000; ++ticks)
            report->Timer1_Timer();
    }
    // A tape of these expressions, each result read out to its end, then silence.
    void tapeOf(const QStringList& expressions)
    {
        for (const QString& e : expressions) {
            evaluate(e);
            readAll();
        }
        doubles.sound.clear();
    }
    bool readerRunning()
    {
        Form2* report = forms.existingReport();
        return report && report->Timer1->isActive();
    }

    // "name" for an asynchronous play, "name!" for a synchronous one.
    QStringList plays() const
    {
        QStringList out;
        for (const auto& p : doubles.sound.plays)
            out << (p.synchronous ? p.name + u'!' : p.name);
        return out;
    }
    // Each row as "number|expression|result".
    QStringList reportRows()
    {
        QStringList out;
        if (Form2* report = forms.existingReport())
            for (int i = 0; i < report->ListView1->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* item = report->ListView1->topLevelItem(i);
                out << item->text(0) + u'|' + item->text(1) + u'|' + item->text(2);
            }
        return out;
    }
    QStringList tapeRows() const
    {
        QStringList out;
        for (qsizetype i = 0; i < form->tape->size(); ++i)
            out << QString::number(i + 1) + u'|' + form->tape->row(i).expression + u'|' + form->tape->row(i).result;
        return out;
    }

    PlatformDoubles doubles;
    ProgramValues values;
    AppForms forms{values, doubles.platform};
    std::unique_ptr<ExpressionForm> form;
};

inline QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}
