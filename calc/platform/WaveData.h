#pragma once
#include <QByteArray>
#include <optional>

// The parts of an in-memory WAVE sound (RIFF image) that a player needs.
struct WaveData {
    enum class Sample { UInt8, Int16, Int32, Float };
    int sampleRate = 0;
    int channels = 0;
    Sample sample = Sample::Int16;
    QByteArray pcm; // whole frames only

    int bytesPerFrame() const;
    qint64 durationUSecs() const;
};

// Plain PCM (8, 16 or 32 bit) and 32-bit float, with or without the extensible header.
// Nothing for anything else, so unplayable data is silent rather than noise.
std::optional<WaveData> parseWave(const QByteArray& riff);
