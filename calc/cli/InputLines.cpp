#include "InputLines.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A UTF-16 unit takes at most three UTF-8 bytes (or an invalid byte one), so a line of more
// bytes than this, before its line end, is too long whatever it holds.
constexpr qsizetype kMostLineBytes = 3 * InputLines::kLongestLine + 2;
constexpr qsizetype kBlock = 64 * 1024;

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

InputLines::InputLines(int fd) : m_fd(fd), m_buffer(size_t(kMostLineBytes + kBlock))
{
    if (fcntl(fd, F_GETFD) == -1)
        m_readError = systemError();
}

// One more block after the bytes not consumed yet, which move to the front first; false at
// the end of the input or when it cannot be read. The buffer never grows: fewer than
// kMostLineBytes are ever held unconsumed when it is called.
bool InputLines::fill()
{
    std::memmove(m_buffer.data(), m_buffer.data() + m_start, size_t(m_end - m_start));
    m_end -= m_start;
    m_start = 0;
    ssize_t n;
    do
        n = ::read(m_fd, m_buffer.data() + m_end, size_t(kBlock));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        m_readError = systemError();
    if (n <= 0)
        return false;
    m_end += n;
    return true;
}

namespace {

qsizetype lineEnd(const std::vector<char>& buffer, qsizetype from, qsizetype to)
{
    const auto end = std::find(buffer.begin() + from, buffer.begin() + to, '\n');
    return end == buffer.begin() + to ? -1 : qsizetype(end - buffer.begin());
}

} // namespace

// Drops the rest of an overlong line, a block at a time; false when the input ends first.
bool InputLines::skipRestOfLine()
{
    m_restToSkip = false;
    for (;;) {
        const qsizetype end = lineEnd(m_buffer, m_start, m_end);
        if (end >= 0) {
            m_start = end + 1;
            return true;
        }
        m_start = m_end;
        if (!fill())
            return false;
    }
}

bool InputLines::readLineInto(QString* line)
{
    if (!m_readError.isEmpty() || (m_restToSkip && !skipRestOfLine()))
        return false;
    qsizetype end = lineEnd(m_buffer, m_start, m_end);
    while (end < 0 && m_end - m_start < kMostLineBytes) {
        const qsizetype searched = m_end - m_start; // from 0 once the buffer is filled
        if (!fill()) // the last line may have no line end
            break;
        end = lineEnd(m_buffer, searched, m_end);
    }
    if (end < 0 && m_end == m_start)
        return false;
    ++m_lineNumber;
    m_invalid = false;
    m_tooLong = false;
    line->clear();
    if (end < 0 && m_end - m_start >= kMostLineBytes) {
        // Said now, before the rest is read: the rest may never end (/dev/zero).
        m_tooLong = m_restToSkip = true;
        m_start = m_end;
        return true;
    }
    const qsizetype stop = end < 0 ? m_end : end;
    QByteArrayView bytes(m_buffer.data() + m_start, stop - m_start);
    m_start = end < 0 ? m_end : end + 1;
    if (m_lineNumber == 1 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    // Each line decoded on its own and to its end: a sequence cut off at the line end is an
    // error here, and a bad line leaves nothing behind to spoil the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    *line = decoder.decode(bytes);
    m_invalid = decoder.hasError();
    if (line->size() > kLongestLine) {
        m_tooLong = true;
        line->clear();
    }
    return true;
}
