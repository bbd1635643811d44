#pragma once
#include "Platform.h"
#include "ProgramValues.h"
#include "ReportMirror.h"
#include "ReportOwner.h"
#include "ReportVoice.h"
#include "SoundPlayer.h"
#include "SpeechReaders.h"
#include "VoiceCheck.h"

#include <QMainWindow>
#include <QTimer>
#include <QTreeWidget>

class TapeModel;

// The report window "汇总报告": the tape listed row for row with numbers, read back aloud by
// the voice check. It owns the two readers; its Timer1 drives the timed one.
class Form2 : public QMainWindow, public ReportMirror, public VoiceCheckHost, public ReportVoice {
    Q_OBJECT
public:
    // Created hidden and filled from the tape.
    Form2(ProgramValues& values, Platform& platform, const TapeModel& tape, ReportOwner& owner,
          QWidget* parent = nullptr);
    ~Form2() override;

    QTreeWidget* ListView1 = nullptr;
    QAction* mnuClose = nullptr;
    QAction* mnuRefresh = nullptr;
    QAction* mReadAll = nullptr;
    QTimer* Timer1 = nullptr;

    // ReportMirror: the tape keeps the list in step through these.
    int rowCount() const override { return ListView1->topLevelItemCount(); }
    void appendRow(int number, const QString& expression, const QString& result) override;
    void refreshFromTape() override { mnuRefresh_Click(); }
    void clearRows() override { ListView1->clear(); }

    // ReportVoice.
    SpeechReaders& readers() override { return m_readers; }
    VoiceCheck& voiceCheck() override { return m_check; }

    // VoiceCheckHost.
    int reportRowCount() const override { return rowCount(); }
    ReportRow reportRow(int row) const override;
    QString resultForReading(const QString& resultText) const override;
    bool readsValues() const override { return m_owner.readsValues(); }
    void selectCheckedRow(int row) override;

    // Closed and waiting to be deleted: the next reference creates a fresh window.
    bool isClosed() const { return m_closed; }

public slots:
    void Form_Load();
    void Form_Resize();
    void mnuClose_Click() { close(); }
    void mnuRefresh_Click();
    void mReadAll_Click() { m_check.ChkListWithSound(int(CheckMode::WholeRecord)); }
    // `column` is the clicked header's number, 1 to 3: the check mode it starts.
    void ListView1_ColumnClick(int column) { m_check.startCheck(column); }
    void Timer1_Timer() { m_check.Timer1_Timer(); }

    void ChkListWithSound(int mode) { m_check.ChkListWithSound(mode); }
    void ReadList() { m_check.ReadList(); }
    void SplitString(const QString& text) { m_readers.SplitString(text); }
    void StartReading(const QString& text) { m_readers.StartReading(text); }
    void MkWavFile(const QString& text) { m_readers.MkWavFile(text); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenus();

    ProgramValues& m_values;
    const TapeModel& m_tape;
    ReportOwner& m_owner;
    SoundPlayer m_player;
    SpeechReaders m_readers;
    VoiceCheck m_check;
    bool m_closed = false;
};
