// startup_probe RUNS PROGRAM [ARGS...]
// Starts the program RUNS times on the X display of $DISPLAY and reports, for each run, the time
// from exec to the first top-level window being mapped, and the resident memory one second later.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long residentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Waits for a MapNotify on the root window; returns false on time-out.
bool waitForMap(xcb_connection_t* c, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        xcb_generic_event_t* e = xcb_poll_for_event(c);
        if (!e) {
            usleep(200);
            continue;
        }
        const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
        free(e);
        if (mapped)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe RUNS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    std::vector<double> millis;
    std::vector<long> memory;
    for (int run = 0; run < runs; ++run) {
        // Forget what the previous run's windows did.
        xcb_flush(c);
        while (xcb_generic_event_t* stale = xcb_poll_for_event(c))
            free(stale);
        const auto start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            execv(argv[2], argv + 2);
            _exit(127);
        }
        const bool mapped = waitForMap(c, start + std::chrono::seconds(10));
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        sleep(1);
        const long kib = residentKiB(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        if (!mapped) {
            std::fprintf(stderr, "run %d: no window mapped\n", run);
            continue;
        }
        millis.push_back(ms);
        memory.push_back(kib);
    }
    if (millis.empty())
        return 1;
    std::sort(millis.begin(), millis.end());
    std::sort(memory.begin(), memory.end());
    std::printf("%s: median %.1f ms to the first mapped window (min %.1f, max %.1f), idle RSS median %.1f MiB\n",
                argv[2], millis[millis.size() / 2], millis.front(), millis.back(), memory[memory.size() / 2] / 1024.0);
    xcb_disconnect(c);
    return 0;
}
