/*
 * Records what the audio sink writes to a FIFO, so that tests can examine the samples and when
 * they arrived. A background thread polls and reads the pipe, turns the left channel into 16-bit
 * samples and notes the time of each read. The samples and arrival times are shared under one
 * mutex, while the stop and drained flags are atomic.
 */
#include "PipeCapture.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PipeCapture::PipeCapture(const QString& fifoPath)
{
    // The daemon holds the FIFO open for writing, so this open never blocks.
    m_fd = ::open(QFile::encodeName(fifoPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Without an open pipe no thread starts, and the destructor then has nothing to join or close.
    if (m_fd >= 0)
        m_thread = std::thread(&PipeCapture::run, this);
}

PipeCapture::~PipeCapture()
{
    // The order matters: the thread uses the descriptor until it returns, so it is stopped and
    // joined before the close.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QString> PipeCapture::pipeFromEnvironment()
{
    const QString pipe = qEnvironmentVariable("PULSE_PIPE");
    if (pipe.isEmpty())
        return std::nullopt;
    return pipe;
}

void PipeCapture::run()
{
    constexpr size_t FrameBytes = 2 * sizeof(float);
    std::vector<float> chunk(2 * 8192);
    auto* bytes = reinterpret_cast<char*>(chunk.data());
    const size_t capacity = chunk.size() * sizeof(float);
    size_t carry = 0; // a read may end in the middle of a frame
    while (!m_stop) {
        pollfd ready{m_fd, POLLIN, 0};
        // The 5 ms timeout lets the loop notice m_stop even when no data comes.
        if (::poll(&ready, 1, 5) <= 0)
            continue;
        const ssize_t got = ::read(m_fd, bytes + carry, capacity - carry);
        // EAGAIN means the pipe is empty, so the old backlog is gone.
        if (got < 0 && errno == EAGAIN)
            m_drained = true;
        if (got <= 0)
            continue;
        const size_t total = carry + size_t(got);
        append(chunk.data(), total / FrameBytes);
        // A frame has 8 bytes: 20 bytes give two frames, and the 4 left over move to the front for
        // the next read to complete.
        carry = total % FrameBytes;
        std::memmove(bytes, bytes + total - carry, carry);
        if (size_t(got) < capacity / 2)
            m_drained = true;
    }
}

// The sink turned our 16-bit samples into floats exactly (x / 32768); this turns them back.
void PipeCapture::append(const float* frames, size_t count)
{
    const std::lock_guard lock(m_mutex);
    // Stored before the samples are added, so the current size is the index of this read's first
    // sample.
    m_arrivals.push_back({m_samples.size(), Clock::now()});
    for (size_t i = 0; i < count; ++i) {
        // Even indices are the left channel. 0.5 becomes 16384, and 1.0 would give 32768, which
        // the clamp lowers to 32767.
        const long sample = std::lround(double(frames[2 * i]) * 32768.0);
        m_samples.push_back(short(std::clamp(sample, -32768L, 32767L)));
    }
}

bool PipeCapture::waitUntilDrained(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    // The flag is never reset, so once the pipe has drained later calls return at once.
    while (!m_drained && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_drained;
}

void PipeCapture::clear()
{
    // Both lists go together, because arrivals hold indices into the samples.
    const std::lock_guard lock(m_mutex);
    m_samples.clear();
    m_arrivals.clear();
}

std::vector<short> PipeCapture::samples() const
{
    const std::lock_guard lock(m_mutex);
    return m_samples;
}

std::optional<PipeCapture::Clock::time_point> PipeCapture::firstLoudArrival(int threshold) const
{
    const std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < m_samples.size(); ++i)
        if (std::abs(m_samples[i]) > threshold)
            return arrivalLocked(i);
    return std::nullopt;
}

std::optional<PipeCapture::Clock::time_point> PipeCapture::arrivalOf(size_t sample) const
{
    const std::lock_guard lock(m_mutex);
    if (sample >= m_samples.size())
        return std::nullopt;
    return arrivalLocked(sample);
}

// The caller holds the mutex and has checked that the sample exists, so there is at least one
// arrival. With reads starting at 0, 100 and 250, sample 120 belongs to the second.
PipeCapture::Clock::time_point PipeCapture::arrivalLocked(size_t sample) const
{
    auto arrival = m_arrivals.begin();
    while (std::next(arrival) != m_arrivals.end() && std::next(arrival)->firstSample <= sample)
        ++arrival;
    return arrival->at;
}
