// Packs WAVE files into the sound library file: pack_sounds OUTPUT NAME=FILE.wav...
#include "SoundPack.h"
#include "WaveData.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

// The sound named by "NAME=FILE", read whole and playable; nothing after saying why.
std::optional<SoundPack::Sound> readSound(const QString& argument)
{
    const qsizetype eq = argument.indexOf(u'=');
    // The first '=' splits, so "start=a=b.wav" gives the name "start" and the file "a=b.wav".
    // Without one, eq is -1 and both parts are the whole argument, which the eq < 0 test below
    // refuses.
    const QString name = argument.left(eq);
    QFile file(argument.mid(eq + 1));
    if (eq < 0 || !SoundPack::isSoundName(name)) {
        std::fprintf(stderr, "pack_sounds: not NAME=FILE with a sound name: %s\n", qPrintable(argument));
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pack_sounds: cannot read %s\n", qPrintable(file.fileName()));
        return std::nullopt;
    }
    SoundPack::Sound sound{name, file.readAll()};
    // The parsed result is only tested: the file's bytes go into the library unchanged.
    if (!parseWave(sound.wave)) {
        std::fprintf(stderr, "pack_sounds: %s is not WAVE data we can play\n", qPrintable(file.fileName()));
        return std::nullopt;
    }
    return sound;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_sounds OUTPUT NAME=FILE.wav...\n");
        return 2;
    }
    std::vector<SoundPack::Sound> sounds;
    // The first bad argument ends the run, before the output file is opened.
    for (int i = 2; i < argc; ++i) {
        std::optional<SoundPack::Sound> sound = readSound(QFile::decodeName(argv[i]));
        if (!sound)
            return 1;
        sounds.push_back(std::move(*sound));
    }
    const std::optional<QByteArray> image = SoundPack::pack(sounds);
    // Unpacking the image again proves it readable before it replaces anything on disk.
    if (!image || !SoundPack::unpack(*image)) {
        std::fprintf(stderr, "pack_sounds: the sounds do not make a library (a name twice?)\n");
        return 1;
    }
    QSaveFile output(QFile::decodeName(argv[1]));
    // QSaveFile writes to a temporary file and renames it in commit(), so a failed or short write
    // leaves an existing library as it was.
    if (!output.open(QIODevice::WriteOnly) || output.write(*image) != image->size() || !output.commit()) {
        std::fprintf(stderr, "pack_sounds: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
