#pragma once
#include "TapeModel.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The tape on disk, so that it survives the program like an adding machine's paper roll.
// A UTF-8 text file of our own: a version line, the decimal places, the subtotal count, then
// one line a row, and "end" with the number of rows, so a file cut short is known as such.
// Written whole or not at all.
//
// Version 2 keeps values, not texts, so a tape reads back alike under any locale:
//   R <tab> expression <tab> value <tab> decimal places      a record
//   S <tab> number <tab> sum, or "overflow"                  a subtotal row
// with values in the shortest form that reads back to the same double, in the C locale, and
// backslash, tab and line breaks in the expression escaped. Version 1 kept the texts shown
// ("R" or "S", tab, expression, tab, result) in whatever locale wrote them; it is still read,
// in the locale under which its texts read back as they were written.
namespace TapeFile {

struct Contents {
    std::vector<TapeModel::Row> rows;
    qint64 subtotalCount = 0;
    int16_t decimalPlaces = 2;
};

// $XDG_STATE_HOME/numbrix3/tape, or ~/.local/state/numbrix3/tape.
QString defaultPath();

// Version 2. Contents the reader refuses (see `parse`) never come from the tape model.
QByteArray serialise(const Contents& contents);
// Empty when the text is not a tape file of a version we read, or holds what the program
// never writes (places other than 0, 2, 4 and 8, more subtotals than rows, a value that is
// not a finite number); `error` says why. The rows' texts are written in `locale`.
std::optional<Contents> parse(const QByteArray& text, QString* error, const QLocale& locale = QLocale());

// Writes through a temporary file that is synced and renamed over the old one; on any
// failure the old file stays as it was and `error` says why.
bool write(const QString& path, const Contents& contents, QString* error);
// A missing file is an empty tape; an unreadable or damaged one is empty with `error` set.
std::optional<Contents> read(const QString& path, QString* error, const QLocale& locale = QLocale());

} // namespace TapeFile
