/*
 * Connects the speech readers and the voice check to the tape model and a Qt timer. The readers
 * switch the timer on and off, and its ticks go to the voice check.
 */
#include "TapeVoice.h"

#include "NumberFormats.h"
#include "ProgramValues.h"
#include "TapeModel.h"

#include <QCoreApplication>

TapeVoice::TapeVoice(SoundLibrary& library, SoundOut& out, ProgramValues& values, const TapeModel& tape,
                     QObject* parent)
    : QObject(parent)
    , Timer1(new QTimer(this))
    , m_values(values)
    , m_tape(tape)
    , m_player(library, out)
    , m_readers(m_player, values, [] { QCoreApplication::processEvents(); })
    , m_check(m_readers, *this)
{
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TapeVoice::Timer1_Timer);
    m_readers.setTimerSwitch([this](bool enabled) { enabled ? Timer1->start() : Timer1->stop(); });
}

// Timer1 is a child object that outlives the members, so the readers let go of it first.
TapeVoice::~TapeVoice() { m_readers.setTimerSwitch({}); }

int TapeVoice::reportRowCount() const { return int(m_tape.size()); }

ReportRow TapeVoice::reportRow(int row) const
{
    // Rows count from 1 here and from 0 in the model; outside the range the row is empty.
    if (row < 1 || row > m_tape.size())
        return {};
    const TapeModel::Row& r = m_tape.row(row - 1);
    return {r.expression, r.result};
}

QString TapeVoice::resultForReading(const QString& resultText) const
{
    // Text that is not a number is read as 0.
    const double value = NumberFormats::readNumber(resultText).value_or(0);
    return DisplayForms::spoken(value, m_values.DecimalPlaces);
}
