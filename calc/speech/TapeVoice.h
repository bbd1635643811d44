#pragma once
#include "SoundPlayer.h"
#include "SpeechReaders.h"
#include "VoiceCheck.h"

#include <QObject>
#include <QTimer>

struct ProgramValues;
class TapeModel;

// The tape read aloud: the two readers and the voice check over the tape model, with the
// timed reader's 200 ms timer. One object that the main window and the report window share;
// it reads rows from the model, never from a view.
class TapeVoice : public QObject, public VoiceCheckHost {
    Q_OBJECT
public:
    TapeVoice(SoundLibrary& library, SoundOut& out, ProgramValues& values, const TapeModel& tape,
              QObject* parent = nullptr);
    ~TapeVoice() override;

    SpeechReaders& readers() { return m_readers; }
    VoiceCheck& voiceCheck() { return m_check; }
    // Drives the timed reader; runs only while a reading is under way.
    QTimer* const Timer1;

    // The main window's reading style: Option1 "朗读数值" (true) or Option2 "朗读数字".
    void setReadsValues(bool readsValues) { m_readsValues = readsValues; }

    // VoiceCheckHost.
    int reportRowCount() const override;
    ReportRow reportRow(int row) const override;
    QString resultForReading(const QString& resultText) const override;
    bool readsValues() const override { return m_readsValues; }
    void selectCheckedRow(int row) override { emit rowChecked(row); }

public slots:
    void Timer1_Timer() { m_check.Timer1_Timer(); }

signals:
    // The voice check has moved to tape row `row` (1-based); the views select it.
    void rowChecked(int row);

private:
    ProgramValues& m_values;
    const TapeModel& m_tape;
    SoundPlayer m_player;
    SpeechReaders m_readers;
    VoiceCheck m_check;
    bool m_readsValues = true;
};
