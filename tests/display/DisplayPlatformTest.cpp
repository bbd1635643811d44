// The window system the program asks Qt for, by the session it starts in.
#include "DisplayPlatform.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <vector>

namespace {

// Runs DisplayPlatform::preferredPlatform against a table of made-up sessions. A row supplies its
// environment and extra arguments to one parameterised test, which hands them over as a lookup
// function and an argv array, so the outcome does not hang on the machine's own session. The
// answer must equal the row's platform.
struct Session {
    const char* what;
    QHash<QByteArray, QByteArray> environment;
    std::vector<const char*> arguments;
    QByteArray platform; // empty: Qt's own choice
};

// xcb is expected only where a row signals Wayland through either variable, has a non-empty
// DISPLAY and names no platform of its own.
const Session Sessions[] = {
    {"Wayland with Xwayland", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {}, "xcb"},
    {"Wayland session type with Xwayland", {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":1"}}, {}, "xcb"},
    {"Wayland without X", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, ""},
    {"Wayland with an empty DISPLAY", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, {}, ""},
    {"the user's platform wins", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}}, {}, ""},
    {"the user's -platform wins", {{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, {"-platform", "wayland"}, ""},
    {"plain X", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {}, ""},
    {"no window system", {}, {}, ""},
};

void PrintTo(const Session& s, std::ostream* out) { *out << s.what; }

class DisplayPlatformChoice : public testing::TestWithParam<Session> {};

TEST_P(DisplayPlatformChoice, PrefersXWhereItIsAtHand)
{
    const Session& s = GetParam();
    std::vector<const char*> argv{"numbrix3"};
    argv.insert(argv.end(), s.arguments.begin(), s.arguments.end());
    const auto environment = [&](const char* name) { return s.environment.value(name); };
    EXPECT_EQ(DisplayPlatform::preferredPlatform(environment, int(argv.size()), argv.data()), s.platform);
}

INSTANTIATE_TEST_SUITE_P(Sessions, DisplayPlatformChoice, testing::ValuesIn(Sessions), [](const auto& info) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores here, and names must differ: "user's
    // platform" gives user_s_platform, "user's -platform" gives user_s__platform.
    for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
});

} // namespace
