#pragma once
#include <QByteArray>
#include <QString>

class TapeModel;

// The tape as others read it: the rows as the tape shows them, then the grand total as the
// total label shows it.
namespace TapeExport {

// Comma-separated, fields quoted where they must be, UTF-8 with a byte-order mark so that
// spreadsheets read the Chinese header and the "∑" right. A spreadsheet opens the texts as
// shown (none becomes a formula) and the results as numbers it can sum.
QByteArray csv(const TapeModel& tape, const QString& totalLabel);
// The same without the byte-order mark, for a stream that writes its own.
QString csvText(const TapeModel& tape, const QString& totalLabel);
// One row a line, expression and result separated by a tab; UTF-8 with a byte-order mark.
QByteArray plainText(const TapeModel& tape, const QString& totalLabel);

} // namespace TapeExport
