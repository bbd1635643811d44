#pragma once
#include <QString>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Drains the FIFO of the private PulseAudio pipe sink (PULSE_PIPE: float32le stereo, see
// scripts/pulse.sh) on a thread of its own, keeping the left channel as 16-bit samples and
// when each read arrived.
class PipeCapture {
public:
    using Clock = std::chrono::steady_clock;

    explicit PipeCapture(const QString& fifoPath);
    ~PipeCapture();
    PipeCapture(const PipeCapture&) = delete;
    PipeCapture& operator=(const PipeCapture&) = delete;

    // PULSE_PIPE, or nothing when the tests run without the pipe sink.
    static std::optional<QString> pipeFromEnvironment();

    bool isOpen() const { return m_fd >= 0; }
    // Waits until what the sink wrote before we came (a full pipe of silence) is read away.
    bool waitUntilDrained(std::chrono::milliseconds timeout);
    // Forgets everything captured so far.
    void clear();
    std::vector<short> samples() const;
    // When the read that brought the first sample louder than the threshold arrived.
    std::optional<Clock::time_point> firstLoudArrival(int threshold) const;
    // When the read that brought the given sample (an index into samples()) arrived.
    std::optional<Clock::time_point> arrivalOf(size_t sample) const;

private:
    void run();
    Clock::time_point arrivalLocked(size_t sample) const;
    void append(const float* frames, size_t count);

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_drained{false};
    mutable std::mutex m_mutex;
    std::vector<short> m_samples;
    struct Arrival {
        size_t firstSample;
        Clock::time_point at;
    };
    std::vector<Arrival> m_arrivals;
    std::thread m_thread;
};
