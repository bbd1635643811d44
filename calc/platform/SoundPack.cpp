/*
 * Builds and reads the sound library image in memory. Packing validates the sounds while adding up
 * sizes, then writes the directory and wave data, and finally fills in the digest. Unpacking goes
 * the other way: magic and digest first, then the directory through a bounds-checked cursor, then
 * each sound's range and duration. One failed check rejects the whole image, so a caller gets no
 * partial set of sounds.
 */
#include "SoundPack.h"
#include "WaveData.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>

#include <limits>

namespace {

// An array without a terminating zero, so sizeof gives exactly the 8 bytes that are written and
// compared.
constexpr char Magic[8] = {'N', 'B', 'X', '3', 'S', 'N', 'D', '2'};
constexpr qsizetype DigestOffset = 8;
constexpr qsizetype DigestSize = 32;
constexpr qsizetype CountOffset = DigestOffset + DigestSize;
constexpr int MaxNameLength = 16;

// The image must hold at least CountOffset bytes, or the slice is out of range; both callers check
// the size first.
QByteArray digestOfBody(const QByteArray& image)
{
    return QCryptographicHash::hash(QByteArrayView(image).sliced(CountOffset), QCryptographicHash::Sha256);
}

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    out.append(bytes, sizeof bytes);
}

// Reads the image front to back; every read is checked against its end first.
class Cursor {
public:
    Cursor(const QByteArray& image, qsizetype at) : m_image(image), m_at(at) {}

    std::optional<quint32> le32()
    {
        if (m_image.size() - m_at < 4)
            return std::nullopt;
        const quint32 v = qFromLittleEndian<quint32>(m_image.constData() + m_at);
        m_at += 4;
        return v;
    }
    std::optional<quint8> byte()
    {
        if (m_at >= m_image.size())
            return std::nullopt;
        // The cast to unsigned keeps a length byte above 127 from turning negative where char is
        // signed.
        return quint8(m_image[m_at++]);
    }
    std::optional<QByteArray> bytes(qsizetype n)
    {
        // Compares with what is left instead of adding n to the position, so the check cannot
        // overflow; a failed read leaves the position unchanged.
        if (m_image.size() - m_at < n)
            return std::nullopt;
        const QByteArray out = m_image.mid(m_at, n);
        m_at += n;
        return out;
    }
    qsizetype position() const { return m_at; }

private:
    // Held by reference: the image must outlive the cursor.
    const QByteArray& m_image;
    qsizetype m_at;
};

struct DirectoryEntry {
    QString name;
    quint32 offset;
    quint32 length;
};

std::optional<DirectoryEntry> readEntry(Cursor& cursor)
{
    const std::optional<quint8> nameLength = cursor.byte();
    if (!nameLength)
        return std::nullopt;
    const std::optional<QByteArray> name = cursor.bytes(*nameLength);
    const std::optional<quint32> offset = cursor.le32();
    const std::optional<quint32> length = cursor.le32();
    if (!name || !offset || !length)
        return std::nullopt;
    return DirectoryEntry{QString::fromLatin1(*name), *offset, *length};
}

// The directory, each name a sound name and each only once; nothing for anything else.
std::optional<std::vector<DirectoryEntry>> readDirectory(Cursor& cursor)
{
    const std::optional<quint32> count = cursor.le32();
    // Checked before the loop, so a huge count is refused without reading an entry.
    if (!count || *count > SoundPack::MaxSounds)
        return std::nullopt;
    std::vector<DirectoryEntry> entries;
    QSet<QString> names;
    for (quint32 i = 0; i < *count; ++i) {
        std::optional<DirectoryEntry> entry = readEntry(cursor);
        if (!entry || !SoundPack::isSoundName(entry->name) || names.contains(entry->name))
            return std::nullopt;
        names.insert(entry->name);
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace

namespace SoundPack {

bool isSoundName(const QString& name)
{
    static const QRegularExpression word(QStringLiteral("^[a-z0-9]{1,%1}$").arg(MaxNameLength));
    return word.match(name).hasMatch();
}

bool isShortEnough(const QByteArray& wave)
{
    const std::optional<WaveData> sound = parseWave(wave);
    return !sound || sound->durationUSecs() <= MaxSoundUSecs;
}

std::optional<QByteArray> pack(const std::vector<Sound>& sounds)
{
    QByteArray directory;
    // Starts at 4 for the sound count. The full directory size must be known before the first
    // entry is written, since every data offset depends on it.
    qsizetype directorySize = 4;
    qsizetype dataSize = 0;
    QSet<QString> names;
    for (const Sound& s : sounds) {
        if (!isSoundName(s.name) || names.contains(s.name) || !isShortEnough(s.wave))
            return std::nullopt;
        names.insert(s.name);
        directorySize += 1 + s.name.size() + 8;
        dataSize += s.wave.size();
    }
    // Offsets and lengths are 32-bit.
    if (quint64(CountOffset + directorySize + dataSize) > std::numeric_limits<quint32>::max())
        return std::nullopt;
    appendLe32(directory, quint32(sounds.size()));
    QByteArray data;
    for (const Sound& s : sounds) {
        directory.append(char(s.name.size()));
        directory.append(s.name.toLatin1());
        // For a single sound "ling2" of 100 bytes the directory takes 4 + 1 + 5 + 8 = 18 bytes, so
        // its data start at 40 + 18 + 0 = 58 and the image is 158 bytes long.
        appendLe32(directory, quint32(CountOffset + directorySize + data.size()));
        appendLe32(directory, quint32(s.wave.size()));
        data.append(s.wave);
    }
    QByteArray image(Magic, sizeof Magic);
    // Holds the digest's place until sealed() overwrites it; the digest covers only what follows,
    // so these bytes do not affect it.
    image.append(QByteArray(DigestSize, '\0'));
    image.append(directory);
    image.append(data);
    return sealed(image);
}

std::optional<QHash<QString, QByteArray>> unpack(const QByteArray& image)
{
    // The size test must come first: it makes the digest's slice valid.
    if (image.size() < HeaderSize || !image.startsWith(QByteArrayView(Magic, sizeof Magic))
        || image.mid(DigestOffset, DigestSize) != digestOfBody(image))
        return std::nullopt;
    Cursor cursor(image, CountOffset);
    const std::optional<std::vector<DirectoryEntry>> entries = readDirectory(cursor);
    if (!entries)
        return std::nullopt;
    // Sound data lie after the directory and wholly inside the file.
    const quint64 dataStart = quint64(cursor.position());
    QHash<QString, QByteArray> sounds;
    for (const DirectoryEntry& e : *entries) {
        // Added in 64 bits, as offset 4294967295 plus length 2 would wrap to 1 in 32. Entries may
        // share data, and an empty sound may sit at the very end.
        if (e.offset < dataStart || quint64(e.offset) + e.length > quint64(image.size()))
            return std::nullopt;
        QByteArray wave = image.mid(e.offset, e.length);
        if (!isShortEnough(wave))
            return std::nullopt;
        sounds.insert(e.name, std::move(wave));
    }
    // A count of zero gives an empty hash, which is a success and not the same as nothing.
    return sounds;
}

QByteArray sealed(QByteArray image)
{
    // Too short to have a body, so it comes back unchanged.
    if (image.size() < CountOffset)
        return image;
    const QByteArray digest = digestOfBody(image);
    // Replaces 32 bytes with 32, so the offsets stored in the directory stay right.
    image.replace(DigestOffset, DigestSize, digest);
    return image;
}

} // namespace SoundPack
