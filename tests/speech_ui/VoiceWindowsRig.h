#pragma once
#include "MainWindowRig.h"

// The main window and its report window; the report's timer is ticked by hand too.
class VoiceWindowsRig : public MainWindowRig {
protected:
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
};

inline QStringList words(const char* spaceSeparated)
{
    return QString::fromUtf8(spaceSeparated).split(u' ', Qt::SkipEmptyParts);
}
