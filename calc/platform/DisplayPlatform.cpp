/*
 * Decides whether to ask Qt for xcb, and hands the choice over through the process environment.
 * The decision takes its environment as a function, so it can run on made-up variables; choose
 * feeds it the real ones. A flag links choose to forgetChoice, which must come later.
 */
#include "DisplayPlatform.h"

#include <QtGlobal>

#include <cstring>

namespace {

constexpr const char* PlatformVariable = "QT_QPA_PLATFORM";
bool g_chosen = false;

bool platformOnCommandLine(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    return false;
}

} // namespace

namespace DisplayPlatform {

QByteArray preferredPlatform(const std::function<QByteArray(const char*)>& environment, int argc,
                             const char* const* argv)
{
    if (!environment(PlatformVariable).isEmpty() || platformOnCommandLine(argc, argv))
        return {};
    const bool wayland = !environment("WAYLAND_DISPLAY").isEmpty() || environment("XDG_SESSION_TYPE") == "wayland";
    // DISPLAY is required because xcb cannot start without an X server.
    if (!wayland || environment("DISPLAY").isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

void choose(int argc, char** argv)
{
    const QByteArray platform =
        preferredPlatform([](const char* name) { return qgetenv(name); }, argc, argv);
    if (platform.isEmpty())
        return;
    g_chosen = qputenv(PlatformVariable, platform);
}

void forgetChoice()
{
    // Only a value set by choose is removed; one the user exported stays for child processes.
    if (g_chosen)
        qunsetenv(PlatformVariable);
    g_chosen = false;
}

} // namespace DisplayPlatform
