#pragma once
#include "TapeModel.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The tape on disk, so that it survives the program like an adding machine's paper roll.
// A UTF-8 text file of our own: a version line, the decimal places, the subtotal count, then
// one line a row ("R" record or "S" subtotal, tab, expression, tab, result), with backslash,
// tab and line breaks escaped, and "end" with the number of rows, so a file cut short is
// known as such. Written whole or not at all.
namespace TapeFile {

struct Contents {
    std::vector<TapeModel::Row> rows;
    qint64 subtotalCount = 0;
    int16_t decimalPlaces = 2;
};

// $XDG_STATE_HOME/numbrix3/tape, or ~/.local/state/numbrix3/tape.
QString defaultPath();

QByteArray serialise(const Contents& contents);
// Empty when the text is not a tape file of a version we read; `error` says why.
std::optional<Contents> parse(const QByteArray& text, QString* error);

// Writes through a temporary file that is synced and renamed over the old one; on any
// failure the old file stays as it was and `error` says why.
bool write(const QString& path, const Contents& contents, QString* error);
// A missing file is an empty tape; an unreadable or damaged one is empty with `error` set.
std::optional<Contents> read(const QString& path, QString* error);

} // namespace TapeFile
