// Any bytes as RESOURCE.dll: loaded, every sound looked up, released. The first byte says
// whether the bytes are the whole file or the resource data inside a file whose header and
// digest are right, since only then does the loader reach the resource tree.
#include "FuzzSupport.h"
#include "ResourceSoundLibrary.h"
#include "SoundPack.h"
#include "Vocabulary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const bool asResourceData = data[0] & 1;
    writeFile(libraryPath(), asResourceData ? SoundPack::wrap(bytes) : bytes);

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
