#pragma once
#include <QString>
#include <vector>

// Standard input as lines of UTF-8, whatever the locale and whatever its first bytes: a UTF-8
// byte-order mark at the start is skipped, nothing switches to another encoding, and a line
// whose bytes are not UTF-8 is marked as such rather than silently patched. Memory stays
// bounded whatever comes: of a line longer than any entry, only its end is looked for.
class InputLines {
public:
    // The longest expression the window's entry line takes, in characters.
    static constexpr qsizetype kLongestLine = 32767;

    // Reads the descriptor in blocks of its own: a terminal's line shows as soon as it is typed.
    explicit InputLines(int fd);

    // The next line without its "\n" or "\r\n"; false at the end of the input, or when it
    // cannot be read (then readError() says why).
    bool readLineInto(QString* line);
    // The last line read held bytes that are not UTF-8; its text has replacement characters.
    bool lastLineInvalid() const { return m_invalid; }
    // The last line read is longer than kLongestLine; its text is empty.
    bool lastLineTooLong() const { return m_tooLong; }
    // 1 for the first line, counting the last one read.
    qint64 lineNumber() const { return m_lineNumber; }
    // Why the input could not be read (a folder, a closed descriptor); empty when it could.
    const QString& readError() const { return m_readError; }

private:
    bool fill();
    bool skipRestOfLine();

    int m_fd;
    QString m_readError;
    // Read ahead, allocated once: the bytes from m_start to m_end are not consumed yet.
    std::vector<char> m_buffer;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
    qint64 m_lineNumber = 0;
    bool m_invalid = false;
    bool m_tooLong = false;
    bool m_restToSkip = false;
};
