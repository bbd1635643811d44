/*
 * Finds the format and samples in a RIFF image by walking its chunks. The format chunk must come
 * before the data chunk, since the data is judged and cut to whole frames by it. The first data
 * chunk after a format decides the result, and reaching the end without one gives nothing.
 */
#include "WaveData.h"

#include <QtEndian>

namespace {

constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xFFFE;

struct FormatChunk {
    quint16 tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }

std::optional<FormatChunk> readFormat(const char* body, quint32 size)
{
    if (size < 16)
        return std::nullopt;
    // Bytes 8 to 13 are passed over. A rate too big for int turns negative here and fails the
    // range check in parseWave.
    FormatChunk format{u16(body), u16(body + 2), int(u32(body + 4)), u16(body + 14)};
    // The extensible header keeps the real format tag in the first two bytes of its sub-format.
    if (format.tag == FormatExtensible && size >= 26)
        format.tag = u16(body + 24);
    return format;
}

std::optional<WaveData::Sample> sampleOf(const FormatChunk& format)
{
    if (format.tag == FormatFloat && format.bitsPerSample == 32)
        return WaveData::Sample::Float;
    if (format.tag != FormatPcm)
        return std::nullopt;
    switch (format.bitsPerSample) {
    case 8: return WaveData::Sample::UInt8;
    case 16: return WaveData::Sample::Int16;
    case 32: return WaveData::Sample::Int32;
    default: return std::nullopt;
    }
}

} // namespace

int WaveData::bytesPerFrame() const
{
    const int bytes = sample == Sample::UInt8 ? 1 : sample == Sample::Int16 ? 2 : 4;
    return bytes * channels;
}

qint64 WaveData::durationUSecs() const
{
    // Needs non-zero channels and sampleRate, which parseWave ensures. With 16-bit stereo at
    // 44100, 176400 bytes are 44100 frames, or 1,000,000 microseconds.
    const qint64 frames = pcm.size() / bytesPerFrame();
    return frames * 1'000'000 / sampleRate;
}

std::optional<WaveData> parseWave(const QByteArray& riff)
{
    constexpr qsizetype RiffHeader = 12, ChunkHeader = 8;
    if (riff.size() < RiffHeader || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<FormatChunk> format;
    for (qsizetype at = RiffHeader; riff.size() - at >= ChunkHeader;) {
        const char* chunk = riff.constData() + at;
        const QByteArray id(chunk, 4);
        const quint32 size = u32(chunk + 4);
        const char* body = chunk + ChunkHeader;
        // The stated size may exceed what is left, so reads are limited to the bytes present.
        const qsizetype available = qMin<qsizetype>(size, riff.size() - at - ChunkHeader);
        if (id == "fmt ") {
            format = readFormat(body, quint32(available));
        } else if (id == "data" && format) {
            const std::optional<WaveData::Sample> sample = sampleOf(*format);
            if (!sample || format->channels < 1 || format->channels > 8 || format->sampleRate < 1000
                || format->sampleRate > 384000)
                return std::nullopt;
            WaveData wave{format->sampleRate, format->channels, *sample, {}};
            // A truncated data chunk plays what is there, in whole frames.
            wave.pcm = QByteArray(body, available - available % wave.bytesPerFrame());
            return wave;
        }
        // Steps by the stated size, not the clamped one: a 5-byte chunk advances 8 + 5 + 1 = 14.
        // An overlong size moves past the end and stops the loop.
        at += ChunkHeader + qsizetype(size) + (size & 1); // chunks are padded to even length
    }
    return std::nullopt;
}
