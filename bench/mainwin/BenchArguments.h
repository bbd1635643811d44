#pragma once
#include <cstdlib>
#include <cstring>
#include <vector>

// The tape lengths a bench runs at (2000 and 100000 when none is given) and whether its one
// switch `flag` was given.
inline std::vector<int> tapeLengths(int argc, char** argv, const char* flag, bool& flagGiven)
{
    std::vector<int> lengths;
    flagGiven = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0)
            flagGiven = true;
        else
            lengths.push_back(std::atoi(argv[i]));
    }
    if (lengths.empty())
        lengths = {2000, 100000};
    return lengths;
}
