/*
 * Steps a voice check through the host's report rows. A start stores the mode, resets the row
 * counter and reads the first row at once; from then on Timer1_Timer reads a further row whenever
 * the readers' tick answers ReadNextRow.
 */
#include "VoiceCheck.h"

#include "Vocabulary.h"

namespace {

// A tape's subtotal row holds "St", its number, "=" and the subtotal in its result column.
bool isSubtotalText(const QString& resultText) { return resultText.contains(QLatin1String("St")); }

} // namespace

void VoiceCheck::ChkListWithSound(int mode)
{
    if (mode < int(CheckMode::WholeRecord) || mode > int(CheckMode::Result))
        return;
    m_mode = CheckMode(mode);
    m_curRow = 0;
    ReadList();
}

void VoiceCheck::startCheck(int mode)
{
    if (m_host.reportRowCount() < 1)
        return;
    ChkListWithSound(mode);
    m_readers.state().SingleReading = false;
}

void VoiceCheck::ReadList()
{
    if (!m_mode)
        return;
    // The counter moves before the range check, so reading starts at row 1. Past the last row a
    // call returns without reading or selecting.
    ++m_curRow;
    if (m_curRow > m_host.reportRowCount())
        return;
    const QString text = rowText(m_host.reportRow(m_curRow));
    if (m_host.readsValues())
        m_readers.SplitString(text);
    else
        m_readers.StartReading(text);
    m_host.selectCheckedRow(m_curRow);
}

void VoiceCheck::Timer1_Timer()
{
    if (m_readers.tick() == SpeechReaders::Tick::ReadNextRow)
        ReadList();
}

// section(u'=', 1) keeps what follows the first "=", so "St1=1244.5" passes on "1244.5".
QString VoiceCheck::valueForReading(const QString& resultText) const
{
    // Read as the subtotal it stands for, not as the 0 its text would give.
    if (isSubtotalText(resultText))
        return m_host.resultForReading(resultText.section(u'=', 1));
    return m_host.resultForReading(resultText);
}

QString VoiceCheck::rowText(const ReportRow& row) const
{
    QString text;
    switch (m_mode.value_or(CheckMode::WholeRecord)) {
    case CheckMode::WholeRecord: {
        // The sign is changed before joining, because withSpokenSign looks only at the start of a
        // text: "3-5" with "-2" becomes "3-5=负2".
        text = row.expression + u'=' + withSpokenSign(valueForReading(row.result));
        break;
    }
    case CheckMode::Process: text = row.expression; break;
    case CheckMode::Result: text = valueForReading(row.result); break;
    }
    return text.trimmed();
}
