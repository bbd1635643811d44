#pragma once
#include <QByteArray>
#include <optional>

// Layout of the sound library file RESOURCE.dll: a fixed header, then a Qt binary resource
// (rcc --binary) holding each sound at :/custom/<sound name>.
//   0  magic "NBX3SND1"
//   8  length of the resource data, 64-bit little endian
//  16  SHA-256 of the resource data
//  48  the resource data
// QResource trusts the offsets inside resource data, so a damaged file could make it read
// out of bounds; the loader checks length and digest before it registers anything.
namespace SoundPack {

inline constexpr qsizetype HeaderSize = 48;

// The file image for the given resource data.
QByteArray wrap(const QByteArray& resourceData);

// The resource data of a whole, undamaged file image; nothing for anything else.
std::optional<QByteArray> unwrap(const QByteArray& image);

} // namespace SoundPack
