/*
 * Checks how nbx3 writes amounts as Chinese capitals and English words, and how it spells a
 * calculation out as syllables. Each row is one run, compared whole by the test body in
 * Nbx3Prints.cpp. A refused amount exits with 1 and wrong arguments with 2, both with nothing on
 * standard output.
 */
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

// Zero gives an empty line and still succeeds. The limit is pinned from both sides and for both
// signs: -1e16 is written out, while 2e16 and -2e16 are refused.
INSTANTIATE_TEST_SUITE_P(Capital, Nbx3Prints, testing::Values(
    CliCase{"C", {"capital", "12"}, "", "壹拾贰元零分\n", "", 0},
    CliCase{"C.UTF-8", {"capital", "123456789.12"}, "", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分\n", "", 0},
    CliCase{"C", {"capital", "0"}, "", "\n", "", 0},
    CliCase{"C", {"capital", "-1234.56"}, "", "负壹仟贰佰叁拾肆元伍角陆分\n", "", 0},
    CliCase{"C", {"capital", "100000000"}, "", "壹亿元零分\n", "", 0},
    CliCase{"C", {"capital", "20000000000000000"}, "", "", "nbx3: 只能转换16位以下的数值。\n", 1},
    CliCase{"C", {"capital", "-20000000000000000"}, "", "", "nbx3: 只能转换16位以下的数值。\n", 1},
    CliCase{"C", {"capital", "1e308"}, "", "", "nbx3: 只能转换16位以下的数值。\n", 1},
    CliCase{"C", {"capital", "-1e308"}, "", "", "nbx3: 只能转换16位以下的数值。\n", 1},
    CliCase{"C", {"capital", "-1.2e17"}, "", "", "nbx3: 只能转换16位以下的数值。\n", 1},
    CliCase{"C", {"capital", "--", "-1e16"}, "", "负壹亿亿元零分\n", "", 0},
    CliCase{"C", {"capital", "12,5"}, "", "", "nbx3: not a number: 12,5\n", 2},
    CliCase{"C", {"capital"}, "", "", "usage: nbx3 capital TOTAL\n", 2}));

INSTANTIATE_TEST_SUITE_P(English, Nbx3Prints, testing::Values(
    CliCase{"C", {"english", "1234.5"}, "", "One thousand, two hundred thirty-four and 50/100\n", "", 0},
    CliCase{"C", {"english", "-8"}, "", "Minus eight and 00/100\n", "", 0},
    CliCase{"C", {"english", "0.125"}, "", "Zero and 12/100\n", "", 0},
    CliCase{"C", {"english", "0.135"}, "", "Zero and 14/100\n", "", 0},
    CliCase{"C", {"english", "999999999999999"}, "",
            "Nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine hundred ninety-nine million, "
            "nine hundred ninety-nine thousand, nine hundred ninety-nine and 00/100\n", "", 0},
    // Out of range, refused like a total too large for capitals.
    CliCase{"C", {"english", "1e15"}, "", "", "nbx3: only amounts below 10^15 can be written in words: 1e15\n", 1},
    CliCase{"C", {"english", "-1e15"}, "", "", "nbx3: only amounts below 10^15 can be written in words: -1e15\n", 1},
    CliCase{"C", {"english", "1", "2"}, "", "", "usage: nbx3 english AMOUNT\n", 2}));

// Two lines come out: the text with its numerals, then the syllables. --digits reads 15 as yi1 wu3
// instead of yi1 shi2 wu3. A leading minus is fu4, a later one jian3, and a character without a
// syllable becomes "-", as both brackets of (1) do.
INSTANTIATE_TEST_SUITE_P(Speak, Nbx3Prints, testing::Values(
    CliCase{"C", {"speak", "12+3.5=15.5"}, "", "壹拾贰+叁.5=壹拾伍.5\nyi1 shi2 er4 jia1 san1 dian3 wu3 equal yi1 shi2 wu3 dian3 wu3\n",
            "", 0},
    CliCase{"C", {"speak", "-5"}, "", "-伍\nfu4 wu3\n", "", 0},
    CliCase{"C", {"speak", "--digits", "-15.00"}, "", "-15.00\nfu4 yi1 wu3 dian3 ling2 ling2\n", "", 0},
    CliCase{"C", {"speak", "12-20=负8.00"}, "", "壹拾贰-贰拾=负捌.00\nyi1 shi2 er4 jian3 er4 shi2 equal fu4 ba1 dian3 ling2 ling2\n",
            "", 0},
    CliCase{"C", {"speak", "(1)"}, "", "(壹)\n- yi1 -\n", "", 0},
    CliCase{"C", {"speak", ""}, "", "\n\n", "", 0},
    CliCase{"C", {"speak", "--", "--digits"}, "", "--digits\nfu4 jian3 - - - - - -\n", "", 0}));

} // namespace
