// startup_probe RUNS MARKER PROGRAM...
// Starts each program in turn, RUNS rounds, interleaved (the order turned round each round),
// on the X display of $DISPLAY, with the
// first-frame marker MARKER (FirstFrameMarker.cpp) preloaded into it, and reports for each
// program the time from exec to its first complete frame on the X server, and the resident
// memory one second later. Complete: the frame's pixels are those of the window at rest one
// second later (a blinking caret and a ticking clock aside), so a window that shows an empty
// frame first and fills it in later is caught, not credited.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Pixels that may change while a window rests: the caret, the clock's seconds.
constexpr double RestingChange = 0.03;

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

std::vector<uint8_t> windowPixels(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    if (!geometry)
        return {};
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u), nullptr);
    free(geometry);
    if (!image)
        return {};
    const uint8_t* data = xcb_get_image_data(image);
    std::vector<uint8_t> pixels(data, data + xcb_get_image_data_length(image));
    free(image);
    return pixels;
}

// The share of 32-bit pixels that differ.
double changedShare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.size() < 4)
        return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        changed += !std::equal(a.begin() + long(i), a.begin() + long(i) + 3, b.begin() + long(i));
    return double(changed) / double(a.size() / 4);
}

// The marker's line (the window id), or nothing after ten seconds.
std::optional<xcb_window_t> waitForMarker(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10'000) <= 0)
        return std::nullopt;
    char line[32] = {};
    const ssize_t n = read(fd, line, sizeof line - 1);
    if (n <= 0)
        return std::nullopt;
    return xcb_window_t(std::strtoul(line, nullptr, 10));
}

struct Run {
    double firstFrameMs;
    long residentKiB;
    double changedLater;
};

std::optional<Run> runOnce(xcb_connection_t* c, const char* marker, const char* program)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("STARTUP_PROBE_FD", std::to_string(fds[1]).c_str(), 1);
        setenv("LD_PRELOAD", marker, 1);
        execl(program, program, nullptr);
        _exit(127);
    }
    close(fds[1]);
    const std::optional<xcb_window_t> window = waitForMarker(fds[0]);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    close(fds[0]);
    std::optional<Run> run;
    if (window) {
        const std::vector<uint8_t> first = windowPixels(c, *window);
        sleep(1);
        run = Run{ms, residentKiB(pid), changedShare(first, windowPixels(c, *window))};
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return run;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe RUNS MARKER PROGRAM...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char* marker = argv[2];
    const std::vector<const char*> programs(argv + 3, argv + argc);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Each program's run of each round, kept by round so that rounds can be compared.
    std::vector<std::vector<std::optional<Run>>> results(programs.size(), std::vector<std::optional<Run>>(size_t(runs)));
    // The rounds turn the order round, forwards and then backwards, so that each program
    // starts in each place, and after each other one, equally often.
    const size_t count = programs.size();
    for (int round = 0; round < runs; ++round)
        for (size_t i = 0; i < count; ++i) {
            const size_t turn = size_t(round) % count;
            const bool backwards = (size_t(round) / count) % 2 == 1;
            const size_t p = backwards ? (turn + count - 1 - i) % count : (turn + i) % count;
            results[p][size_t(round)] = runOnce(c, marker, programs[p]);
            if (!results[p][size_t(round)])
                std::fprintf(stderr, "%s: no first frame in round %d\n", programs[p], round);
        }
    std::vector<double> medians;
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> ms, mib;
        double worstChange = 0;
        int incomplete = 0;
        for (const std::optional<Run>& run : results[p]) {
            if (!run)
                continue;
            const Run& r = *run;
            ms.push_back(r.firstFrameMs);
            mib.push_back(double(r.residentKiB) / 1024.0);
            worstChange = std::max(worstChange, r.changedLater);
            incomplete += r.changedLater > RestingChange;
        }
        if (ms.empty())
            return 1;
        medians.push_back(median(ms));
        std::printf("%s: first complete frame median %.1f ms (min %.1f, max %.1f); idle RSS median %.1f MiB; "
                    "frames not final: %d of %zu (most changed later: %.1f%% of pixels)\n",
                    programs[p], medians.back(), *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), median(mib), incomplete, ms.size(), worstChange * 100);
    }
    // The machine's speed drifts over a run; the ratio within each round, the programs started
    // one right after the other, does not drift with it.
    for (size_t p = 1; p < programs.size(); ++p) {
        std::vector<double> ratios;
        for (size_t round = 0; round < size_t(runs); ++round)
            if (results[p][round] && results[0][round])
                ratios.push_back(results[p][round]->firstFrameMs / results[0][round]->firstFrameMs);
        std::printf("%s / %s: %.2f (median of the rounds' own ratios: %.2f)\n", programs[p], programs[0],
                    medians[p] / medians[0], median(ratios));
    }
    xcb_disconnect(c);
    return 0;
}
