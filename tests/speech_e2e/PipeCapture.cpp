#include "PipeCapture.h"

#include <QFile>
#include <QtGlobal>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

PipeCapture::PipeCapture(const QString& fifoPath)
{
    // The daemon holds the FIFO open for writing, so this open never blocks.
    m_fd = ::open(QFile::encodeName(fifoPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd >= 0)
        m_thread = std::thread(&PipeCapture::run, this);
}

PipeCapture::~PipeCapture()
{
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
    std::vector<short> chunk(16384);
    size_t carry = 0; // a read may end in the middle of a sample
    auto* bytes = reinterpret_cast<char*>(chunk.data());
    while (!m_stop) {
        pollfd ready{m_fd, POLLIN, 0};
        if (::poll(&ready, 1, 5) <= 0)
            continue;
        const ssize_t got = ::read(m_fd, bytes + carry, chunk.size() * sizeof(short) - carry);
        if (got < 0 && errno == EAGAIN)
            m_drained = true;
        if (got <= 0)
            continue;
        const size_t total = carry + size_t(got);
        append(chunk.data(), total / sizeof(short));
        carry = total % sizeof(short);
        if (carry)
            bytes[0] = bytes[total - 1];
        if (size_t(got) < chunk.size() * sizeof(short) / 2)
            m_drained = true;
    }
}

void PipeCapture::append(const short* data, size_t count)
{
    const std::lock_guard lock(m_mutex);
    m_arrivals.push_back({m_samples.size(), Clock::now()});
    m_samples.insert(m_samples.end(), data, data + count);
}

bool PipeCapture::waitUntilDrained(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!m_drained && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_drained;
}

void PipeCapture::clear()
{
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
    for (size_t i = 0; i < m_samples.size(); ++i) {
        if (std::abs(m_samples[i]) <= threshold)
            continue;
        auto arrival = m_arrivals.begin();
        while (std::next(arrival) != m_arrivals.end() && std::next(arrival)->firstSample <= i)
            ++arrival;
        return arrival->at;
    }
    return std::nullopt;
}
