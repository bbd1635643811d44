#pragma once
#include <QByteArray>
#include <QString>

class TapeModel;

// The tape as others read it: the rows as the tape shows them, then the grand total as the
// total label shows it.
namespace TapeExport {

// The cells of a CSV: the texts exactly as shown (for scripts), or as a spreadsheet opens them
// right: formula-like texts marked as text, results as plain numbers it can sum.
enum class CsvCells { AsShown, ForSpreadsheets };

// Comma-separated, fields quoted where they must be, UTF-8 with a byte-order mark so that
// spreadsheets read the Chinese header and the "∑" right; the cells for spreadsheets (the
// window's export).
QByteArray csv(const TapeModel& tape, const QString& totalLabel);
// Without the byte-order mark, for a stream that writes its own.
QString csvText(const TapeModel& tape, const QString& totalLabel, CsvCells cells = CsvCells::AsShown);
// One row a line, expression and result separated by a tab; UTF-8 with a byte-order mark.
QByteArray plainText(const TapeModel& tape, const QString& totalLabel);

} // namespace TapeExport
