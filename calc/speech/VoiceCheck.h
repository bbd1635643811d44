#pragma once
#include "SpeechReaders.h"

#include <QString>
#include <optional>

// The voice check: reads the report's rows aloud one after another, so figures can be
// compared with paper by ear. Qt Core only; Form2 is its host.

enum class CheckMode {
    WholeRecord = 1, // the expression, "=", the result
    Process = 2,     // the expression only
    Result = 3,      // the result only
};

struct ReportRow {
    QString expression; // column 2, "语音核对过程"
    QString result;     // column 3, "语音核对结果", as the tape shows it
};

// What the voice check needs of its window.
class VoiceCheckHost {
public:
    virtual ~VoiceCheckHost() = default;
    virtual int reportRowCount() const = 0;
    // 1-based, as the report numbers its rows.
    virtual ReportRow reportRow(int row) const = 0;
    // A result text read back as a number and written in the fixed form with DecimalPlaces
    // decimals, a "0" before the point, "-" for negatives and no separators.
    virtual QString resultForReading(const QString& resultText) const = 0;
    // The main window's reading style: Option1 "朗读数值" (true) or Option2 "朗读数字".
    virtual bool readsValues() const = 0;
    // Selects report row `row` and the tape record of the same number, scrolled into view.
    virtual void selectCheckedRow(int row) = 0;
};

class VoiceCheck {
public:
    VoiceCheck(SpeechReaders& readers, VoiceCheckHost& host) : m_readers(readers), m_host(host) {}

    // Starts a check in mode 1, 2 or 3 from the first row; any other mode does nothing.
    void ChkListWithSound(int mode);
    // The starts from a button or a column header: nothing on an empty report; afterwards
    // SingleReading is cleared, so the check reads every row.
    void startCheck(int mode);
    // Hands the next row's text to a reader and selects the row; after the last row, nothing.
    void ReadList();
    // Form2's Timer1: one tick of the timed reader, going on with the next row at a row's end.
    void Timer1_Timer();

    // The text a row gives in the current mode. A subtotal row ("St1=1244.5") gives its
    // subtotal's value where a result is read.
    QString rowText(const ReportRow& row) const;

    int CurRow() const { return m_curRow; }
    std::optional<CheckMode> mode() const { return m_mode; }

private:
    QString valueForReading(const QString& resultText) const;

    SpeechReaders& m_readers;
    VoiceCheckHost& m_host;
    std::optional<CheckMode> m_mode;
    // The row being read; 0 before the first row of a check.
    int m_curRow = 0;
};
