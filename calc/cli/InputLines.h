#pragma once
#include <QIODevice>
#include <QString>

// Standard input as lines of UTF-8, whatever the locale and whatever its first bytes: a UTF-8
// byte-order mark at the start is skipped, nothing switches to another encoding, and a line
// whose bytes are not UTF-8 is marked as such rather than silently patched.
class InputLines {
public:
    explicit InputLines(QIODevice& device) : m_device(device) {}

    // The next line without its "\n" or "\r\n"; false at the end of the input.
    bool readLineInto(QString* line);
    // The last line read held bytes that are not UTF-8; its text has replacement characters.
    bool lastLineInvalid() const { return m_invalid; }
    // 1 for the first line, counting the last one read.
    qint64 lineNumber() const { return m_lineNumber; }

private:
    QIODevice& m_device;
    qint64 m_lineNumber = 0;
    bool m_invalid = false;
};
