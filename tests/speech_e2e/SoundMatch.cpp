/*
 * Finds a known sound in captured audio by comparing 16-bit samples directly, with a small
 * tolerance. findSound anchors on the sound's first loud stretch and steps back over its quiet
 * lead-in; heardLength counts how far the match runs from there, and heardWhole joins the two.
 */
#include "SoundMatch.h"
#include "WaveData.h"

#include <algorithm>
#include <cstdlib>

namespace SoundMatch {

namespace {
bool near(short a, short b)
{
    return std::abs(a - b) <= Tolerance;
}
} // namespace

std::vector<short> samplesOf(const QByteArray& wave)
{
    const std::optional<WaveData> data = parseWave(wave);
    if (!data || data->sample != WaveData::Sample::Int16 || data->channels != 1)
        return {};
    const auto* first = reinterpret_cast<const short*>(data->pcm.constData());
    return {first, first + data->pcm.size() / 2};
}

std::optional<size_t> findSound(const std::vector<short>& heard, const std::vector<short>& sound, size_t from)
{
    const auto loud = std::find_if(sound.begin(), sound.end(), [](short s) { return std::abs(s) > Loud; });
    // Also keeps loud + Probe inside the sound for the search below.
    if (sound.end() - loud < Probe || from >= heard.size())
        return std::nullopt;
    const auto at = std::search(heard.begin() + std::ptrdiff_t(from), heard.end(), loud, loud + Probe, near);
    const auto lead = size_t(loud - sound.begin());
    // With 30 quiet samples before the loud stretch, a match at index 10 would start before the
    // capture, and the unsigned subtraction would wrap.
    if (at == heard.end() || size_t(at - heard.begin()) < lead)
        return std::nullopt;
    return size_t(at - heard.begin()) - lead;
}

size_t heardLength(const std::vector<short>& heard, size_t start, const std::vector<short>& sound)
{
    size_t k = 0;
    while (k < sound.size() && start + k < heard.size() && near(heard[start + k], sound[k]))
        ++k;
    return k;
}

bool heardWhole(const std::vector<short>& heard, const std::vector<short>& sound, size_t from)
{
    const std::optional<size_t> at = findSound(heard, sound, from);
    return at && heardLength(heard, *at, sound) == sound.size();
}

} // namespace SoundMatch
