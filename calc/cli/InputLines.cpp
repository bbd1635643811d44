#include "InputLines.h"

#include <QStringDecoder>

bool InputLines::readLineInto(QString* line)
{
    QByteArray bytes = m_device.readLine();
    if (bytes.isEmpty())
        return false;
    if (m_lineNumber++ == 0 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.endsWith('\n'))
        bytes.chop(bytes.endsWith("\r\n") ? 2 : 1);
    // Each line decoded on its own and to its end: a sequence cut off at the line end is an
    // error here, and a bad line leaves nothing behind to spoil the next.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    *line = decoder.decode(bytes);
    m_invalid = decoder.hasError();
    return true;
}
