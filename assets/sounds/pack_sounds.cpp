// Wraps the resource data that rcc made into the sound library file: pack_sounds IN.rcc OUT.
#include "SoundPack.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pack_sounds RESOURCE_DATA.rcc OUTPUT\n");
        return 2;
    }
    QFile input(QFile::decodeName(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pack_sounds: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray image = SoundPack::wrap(input.readAll());
    if (!SoundPack::unwrap(image)) {
        std::fprintf(stderr, "pack_sounds: %s is not Qt resource data\n", argv[1]);
        return 1;
    }
    QSaveFile output(QFile::decodeName(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(image) != image.size() || !output.commit()) {
        std::fprintf(stderr, "pack_sounds: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
