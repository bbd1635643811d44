#include "InputLines.h"

#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A UTF-16 unit takes at most three UTF-8 bytes (or an invalid byte one), so a line of more
// bytes than this, before its line end, is too long whatever it holds.
constexpr qsizetype kMostLineBytes = 3 * InputLines::kLongestLine + 2;
constexpr qint64 kBlock = 64 * 1024;

} // namespace

namespace {

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

InputLines::InputLines(int fd) : m_fd(fd)
{
    if (fcntl(fd, F_GETFD) == -1)
        m_readError = systemError();
}

// One more block at the end of the buffer, the consumed bytes dropped first; false at the
// end of the input or when it cannot be read.
bool InputLines::fill()
{
    m_buffer.remove(0, m_start);
    m_start = 0;
    const qsizetype held = m_buffer.size();
    m_buffer.resize(held + kBlock);
    ssize_t n;
    do
        n = ::read(m_fd, m_buffer.data() + held, size_t(kBlock));
    while (n < 0 && errno == EINTR);
    if (n < 0)
        m_readError = systemError();
    m_buffer.resize(held + qMax<qsizetype>(n, 0));
    return n > 0;
}

// Drops the rest of an overlong line, a block at a time; false when the input ends first.
bool InputLines::skipRestOfLine()
{
    m_restToSkip = false;
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n', m_start);
        if (end >= 0) {
            m_start = end + 1;
            return true;
        }
        m_start = m_buffer.size();
        if (!fill())
            return false;
    }
}

bool InputLines::readLineInto(QString* line)
{
    if (!m_readError.isEmpty() || (m_restToSkip && !skipRestOfLine()))
        return false;
    qsizetype end = m_buffer.indexOf('\n', m_start);
    while (end < 0 && m_buffer.size() - m_start < kMostLineBytes) {
        const qsizetype searched = m_buffer.size() - m_start; // from 0 once the buffer is filled
        if (!fill()) // the last line may have no line end
            break;
        end = m_buffer.indexOf('\n', searched);
    }
    if (end < 0 && m_buffer.size() == m_start)
        return false;
    ++m_lineNumber;
    m_invalid = false;
    m_tooLong = false;
    line->clear();
    if (end < 0 && m_buffer.size() - m_start >= kMostLineBytes) {
        // Said now, before the rest is read: the rest may never end (/dev/zero).
        m_tooLong = m_restToSkip = true;
        m_start = m_buffer.size();
        return true;
    }
    QByteArrayView bytes(m_buffer.constData() + m_start, (end < 0 ? m_buffer.size() : end) - m_start);
    m_start = end < 0 ? m_buffer.size() : end + 1;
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
