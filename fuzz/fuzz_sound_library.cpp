// Any bytes as RESOURCE.dll: loaded, every sound looked up, released. The first byte says
// whether the bytes are the file as they stand or with the digest its header names made
// right, as the packer would write it: only then does the loader read what lies behind.
#include "FuzzSupport.h"
#include "ResourceSoundLibrary.h"
#include "Vocabulary.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

QString libraryPath()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fuzz_sound_library-XXXXXX"));
    return dir.filePath(QString::fromLatin1(ResourceSoundLibrary::FileName));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
}

// Where each layout of the file keeps its SHA-256 and what it covers: the resource data
// after a length field, or the body after the digest.
struct DigestLayout {
    const char* magic;
    qsizetype digestAt;
    qsizetype coveredFrom;
    qsizetype lengthAt; // of the covered part, 64-bit; -1 when the layout has none
};
constexpr DigestLayout kLayouts[] = {{"NBX3SND1", 16, 48, 8}, {"NBX3SND2", 8, 40, -1}};

QByteArray withMatchingDigest(QByteArray image)
{
    for (const DigestLayout& layout : kLayouts) {
        if (!image.startsWith(layout.magic) || image.size() < layout.coveredFrom)
            continue;
        const QByteArray covered = image.mid(layout.coveredFrom);
        if (layout.lengthAt >= 0) {
            char length[8];
            qToLittleEndian<quint64>(quint64(covered.size()), length);
            image.replace(layout.lengthAt, 8, QByteArray(length, 8));
        }
        image.replace(layout.digestAt, 32, QCryptographicHash::hash(covered, QCryptographicHash::Sha256));
    }
    return image;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    writeFile(libraryPath(), data[0] & 1 ? withMatchingDigest(bytes) : bytes);

    static const QStringList kNames = librarySoundNames() + QStringList{QStringLiteral("../custom"), QString()};
    ResourceSoundLibrary library;
    const int error = library.load(libraryPath());
    FUZZ_CHECK((error == 0) == library.isLoaded());
    for (const QString& name : kNames)
        library.find(name);
    library.release();
    FUZZ_CHECK(!library.isLoaded());
    FUZZ_CHECK(library.find(kNames.first()).isEmpty());
    return 0;
}
