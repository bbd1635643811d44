#pragma once
#include <QByteArray>
#include <QString>

// Writes a file whole or not at all: through a temporary file beside it that is flushed, synced
// and renamed over the old one. On any failure the old file stays as it was, the temporary
// file is gone and `error` says why.
namespace WholeFile {
bool write(const QString& path, const QByteArray& bytes, QString* error);
}
