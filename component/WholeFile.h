#pragma once
// Reading and writing a file whole: a read is bounded and refuses what is not a regular file;
// a write goes to a temporary file beside the target, every step checked, then renamed over
// it, so that the target is either the old file or the new one, never a part.
#include <QByteArray>
#include <QString>

namespace component {

enum class ReadResult { Ok, Missing, Failed };

// On Failed, *error ends a sentence about the file: "is not a regular file", "is larger than
// 4 MiB", "cannot be read: Permission denied".
ReadResult readWholeFile(const QString& path, qint64 maxSize, QByteArray* bytes, QString* error);

// False with *error saying which step failed on which file and why ("writing the temporary
// file ...: File too large"); the target is untouched and no temporary file is left behind.
// A symbolic link is written through: its target is replaced, beside itself, and the link
// stays. A target that exists and is not a regular file (a device, a FIFO) is refused.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);

} // namespace component
