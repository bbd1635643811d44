#include "TimeReply.h"

#include <array>

namespace {

// Where each field's two-character slice starts, counted from the first ":" (the one after
// the hour): year, month, day, hour, minute, second.
constexpr std::array<qsizetype, 6> kFieldOffsets = {-11, -8, -5, -2, 1, 4};

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The number at the start of the slice, as a "read the leading number" would take it:
// blanks, then digits. A slice that does not begin so is no number.
std::optional<int> numberAt(QStringView reply, qsizetype start)
{
    if (start < 0 || start >= reply.size())
        return std::nullopt;
    const QStringView slice = reply.mid(start, 2);
    qsizetype i = 0;
    while (i < slice.size() && slice[i] == u' ')
        ++i;
    if (i == slice.size() || !isAsciiDigit(slice[i]))
        return std::nullopt;
    int value = 0;
    for (; i < slice.size() && isAsciiDigit(slice[i]); ++i)
        value = value * 10 + (slice[i].unicode() - u'0');
    return value;
}

} // namespace

namespace TimeReply {

std::optional<QDateTime> parse(QStringView reply)
{
    const qsizetype colon = reply.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    std::array<int, 6> f{};
    for (size_t k = 0; k < kFieldOffsets.size(); ++k) {
        const auto n = numberAt(reply, colon + kFieldOffsets[k]);
        if (!n)
            return std::nullopt;
        f[k] = *n;
    }
    const QDate date(2000 + f[0], f[1], f[2]);
    const QTime time(f[3], f[4], f[5]);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace TimeReply
