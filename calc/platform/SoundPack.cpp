#include "SoundPack.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {

constexpr char Magic[8] = {'N', 'B', 'X', '3', 'S', 'N', 'D', '1'};
constexpr qsizetype LengthOffset = 8;
constexpr qsizetype DigestOffset = 16;
constexpr qsizetype DigestSize = 32;

QByteArray digest(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// The resource data's own header: "qres", then format version and three offsets (big endian),
// each of which must lie inside the data.
bool looksLikeResourceData(const QByteArray& data)
{
    constexpr qsizetype RccHeaderSize = 20;
    if (data.size() < RccHeaderSize || !data.startsWith("qres"))
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const quint32 version = qFromBigEndian<quint32>(bytes + 4);
    if (version < 1 || version > 3)
        return false;
    for (int field = 0; field < 3; ++field) {
        const quint32 offset = qFromBigEndian<quint32>(bytes + 8 + 4 * field);
        if (offset < RccHeaderSize || offset >= quint64(data.size()))
            return false;
    }
    return true;
}

} // namespace

namespace SoundPack {

QByteArray wrap(const QByteArray& resourceData)
{
    QByteArray image(Magic, sizeof Magic);
    char length[8];
    qToLittleEndian<quint64>(quint64(resourceData.size()), length);
    image.append(length, sizeof length);
    image.append(digest(resourceData));
    image.append(resourceData);
    return image;
}

std::optional<QByteArray> unwrap(const QByteArray& image)
{
    if (image.size() < HeaderSize || !image.startsWith(QByteArray(Magic, sizeof Magic)))
        return std::nullopt;
    const auto length = qFromLittleEndian<quint64>(image.constData() + LengthOffset);
    if (length != quint64(image.size() - HeaderSize))
        return std::nullopt;
    QByteArray data = image.mid(HeaderSize);
    if (digest(data) != image.mid(DigestOffset, DigestSize) || !looksLikeResourceData(data))
        return std::nullopt;
    return data;
}

} // namespace SoundPack
