#pragma once
#include <QByteArray>

#include <cstddef>
#include <optional>
#include <vector>

// Finding the sounds of the library in what the pipe sink played. The sink passes our
// 16-bit samples through unchanged, so a sound is found by its own samples.
namespace SoundMatch {

inline constexpr int Loud = 500;          // above the sink's silence, below every sound's peaks
inline constexpr int Tolerance = 2;
inline constexpr std::ptrdiff_t Probe = 64; // samples that pin down where a sound starts

// The samples of a 16-bit mono WAVE image; empty for anything else.
std::vector<short> samplesOf(const QByteArray& wave);

// Where the sound starts in what was heard, at or after `from`, found by its first loud stretch.
std::optional<size_t> findSound(const std::vector<short>& heard, const std::vector<short>& sound, size_t from = 0);

// How many of the sound's samples were heard from `start` on, before something else.
size_t heardLength(const std::vector<short>& heard, size_t start, const std::vector<short>& sound);

// Whether the whole sound was heard, starting at or after `from`.
bool heardWhole(const std::vector<short>& heard, const std::vector<short>& sound, size_t from = 0);

} // namespace SoundMatch
