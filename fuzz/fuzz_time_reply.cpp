// Any bytes as the time server's reply, read as the sync session reads them (the first KiB,
// Latin-1). Whatever the parser gives is what the computer's clock is asked to be set to, so
// it must be a valid UTC date and time of the reply's century, and nothing else.
#include "FuzzSupport.h"
#include "SyncSession.h"
#include "TimeReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(std::min<size_t>(size, SyncSession::kMaxReplyBytes)));
    const QString reply = QString::fromLatin1(bytes);
    const std::optional<QDateTime> time = TimeReply::parse(reply);
    if (!time)
        return 0;
    FUZZ_CHECK(time->isValid());
    FUZZ_CHECK(time->timeSpec() == Qt::UTC);
    FUZZ_CHECK(time->date().year() >= 2000 && time->date().year() <= 2099);
    FUZZ_CHECK(time->time().msec() == 0);
    // The same date and time written as a server writes it reads back as itself.
    const QString written = QStringLiteral("60299 ") + time->toString(QStringLiteral("yy-MM-dd HH:mm:ss")) +
                            QStringLiteral(" 00 0 0 733.4 UTC(NIST) *");
    FUZZ_CHECK(TimeReply::parse(written) == time);
    return 0;
}
