#pragma once
#include <optional>

// numbrix3's own options, answered before anything needs a display: -h/--help and --version
// (and the manual page the build writes), each alone on the command line. Every other argument
// is left to Qt and the windows.
namespace CommandLine {

// The exit status when the command line was one of these (or misused one), else nothing.
std::optional<int> answerWithoutDisplay(int argc, char** argv);

} // namespace CommandLine
