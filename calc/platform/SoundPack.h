#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

// Layout of the sound library file RESOURCE.dll, every integer little endian:
//   0  magic "NBX3SND2"
//   8  SHA-256 of everything from byte 40 to the end
//  40  number of sounds, 32-bit
//  44  the directory, one entry a sound: name length (8-bit), the name (ASCII), offset of
//      its WAVE data from the start of the file and its length (32-bit each)
//      then the sounds' WAVE data
// The digest only finds accidental damage: anyone can recompute it. What keeps a hostile
// file harmless is that the reader checks every length and offset against the file itself.
namespace SoundPack {

inline constexpr qsizetype HeaderSize = 44;
// Far more than the 24 sounds of the vocabulary; bounds the work a hostile count can cause.
inline constexpr quint32 MaxSounds = 1024;
// Far longer than any word of ours (the longest, "equal", is under half a second): a
// synchronous play waits for its sound, so a library whose sound would hold the reader for
// minutes is refused like a damaged one.
inline constexpr qint64 MaxSoundUSecs = 5'000'000;

struct Sound {
    QString name;
    QByteArray wave;
};

// Sound names are short lower-case ASCII words ("ling2", "equal").
bool isSoundName(const QString& name);

// Whether a sound's data are short enough to be one of ours; data that are no WAVE sound
// pass (they play as silence).
bool isShortEnough(const QByteArray& wave);

// The file image for the given sounds; nothing when a name is not a sound name or repeats,
// or a sound is longer than MaxSoundUSecs.
std::optional<QByteArray> pack(const std::vector<Sound>& sounds);

// The sounds of a whole, well-formed image by name, every one short enough; nothing for
// anything else.
std::optional<QHash<QString, QByteArray>> unpack(const QByteArray& image);

// The image with its digest made anew over its body, as the packer writes it.
QByteArray sealed(QByteArray image);

} // namespace SoundPack
