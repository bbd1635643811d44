/*
 * Pairs raw server replies with the UTC text expected from each, so that value-parameterised
 * suites can run one test per entry. A suite feeds kReplyCases to testing::ValuesIn and takes the
 * entry's name as the test name.
 */
#pragma once
#include <ostream>
#include <string>

// Daytime replies and the UTC time each must yield ("" when it carries no valid time): the
// window, the session and nbx3 sync are all held to this one table.
struct ReplyCase {
    // Becomes part of a gtest test name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string reply;
    const char* utc;
};

// gtest finds this by argument-dependent lookup; it keeps the long replies out of failure
// messages.
inline void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// TimePast1KiB has its date at offset 1 + 1100 = 1101, beyond the first 1024 bytes.
inline const ReplyCase kReplyCases[] = {
    {"Nist", "\n60299 23-12-21 03:04:05 00 0 0 733.4 UTC(NIST) * \n", "2023-12-21 03:04:05"},
    {"Year49Is2049", "\n88069 49-12-31 23:59:59 00 0 0 50.0 UTC(NIST) * \n", "2049-12-31 23:59:59"},
    {"LeapDay", "\n60369 24-02-29 12:00:00 00 0 0 50.0 UTC(NIST) * \n", "2024-02-29 12:00:00"},
    {"NoLeadingLineFeed", "60299 23-12-21 03:04:05 UTC\r\n", "2023-12-21 03:04:05"},
    {"BlankBeforeOneDigitHour", "\n60299 23-12-21  3:04:05 UTC\n", "2023-12-21 03:04:05"},
    {"NoColon", "\n60299 23-12-21 03-04-05 UTC(NIST)\n", ""},
    {"Garbage", "hello, world\r\n", ""},
    {"GarbageWithColon", "HTTP/1.1 400 Bad Request: what\r\n", ""},
    {"Month0", "\n60299 23-00-21 03:04:05 UTC\n", ""},
    {"Month13", "\n60299 23-13-21 03:04:05 UTC\n", ""},
    {"February30", "\n60299 24-02-30 03:04:05 UTC\n", ""},
    {"February29OfCommonYear", "\n60299 23-02-29 03:04:05 UTC\n", ""},
    {"Hour25", "\n60299 23-12-21 25:04:05 UTC\n", ""},
    {"Minute61", "\n60299 23-12-21 03:61:05 UTC\n", ""},
    {"SliceNotANumber", "\n60299 ab-12-21 03:04:05 UTC\n", ""},
    {"TooShortBeforeColon", "12-21 03:04:05\n", ""},
    {"TooShortAfterColon", "\n60299 23-12-21 03:04", ""},
    {"TimePast1KiB", "\n" + std::string(1100, ' ') + "23-12-21 03:04:05 UTC\n", ""},
    {"LongReplyTimeWithin1KiB", "\n60299 23-12-21 03:04:05 UTC" + std::string(3000, '*') + "\n", "2023-12-21 03:04:05"},
};
