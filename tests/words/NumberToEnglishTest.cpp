/*
 * Table-driven tests that pin the exact English wording of amounts, first from a double and then
 * from the text of a total label. Each row becomes its own test case through a parameterised
 * suite, so one wrong wording fails without hiding the rest.
 */
#include "NumberToEnglish.h"

#include <gtest/gtest.h>

namespace {

struct EnglishCase {
    double amount;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing row is shown as raw bytes.
void PrintTo(const EnglishCase& c, std::ostream* os) { *os << c.amount; }

class NumberToEnglishTable : public testing::TestWithParam<EnglishCase> {};

TEST_P(NumberToEnglishTable, WritesChequeWords)
{
    // The std::string on the left makes this compare text, not pointers.
    EXPECT_EQ(NumberToEnglish(GetParam().amount).toStdString(), GetParam().expected);
}

// Cents round before the words are chosen, so 0.999 carries into "One and 00/100". The largest
// whole amount spelled out is 999999999999999; a magnitude of 1e15, of either sign, and NaN give
// "#Error#".
INSTANTIATE_TEST_SUITE_P(Table, NumberToEnglishTable, testing::Values(
    EnglishCase{0, "Zero and 00/100"},
    EnglishCase{5, "Five and 00/100"},
    EnglishCase{12, "Twelve and 00/100"},
    EnglishCase{21, "Twenty-one and 00/100"},
    EnglishCase{20, "Twenty and 00/100"},
    EnglishCase{101, "One hundred one and 00/100"},
    EnglishCase{115, "One hundred fifteen and 00/100"},
    EnglishCase{1000, "One thousand and 00/100"},
    EnglishCase{1020, "One thousand, twenty and 00/100"},
    EnglishCase{1234.5, "One thousand, two hundred thirty-four and 50/100"},
    EnglishCase{1000000, "One million and 00/100"},
    EnglishCase{1000001, "One million, one and 00/100"},
    EnglishCase{1100000, "One million, one hundred thousand and 00/100"},
    EnglishCase{2000001.99, "Two million, one and 99/100"},
    EnglishCase{1000020, "One million, twenty and 00/100"},
    EnglishCase{1010, "One thousand, ten and 00/100"},
    EnglishCase{11000, "Eleven thousand and 00/100"},
    EnglishCase{20000, "Twenty thousand and 00/100"},
    EnglishCase{0.07, "Zero and 07/100"},
    EnglishCase{0.999, "One and 00/100"},
    EnglishCase{999999999999999, "Nine hundred ninety-nine trillion, nine hundred ninety-nine billion, nine hundred "
                                 "ninety-nine million, nine hundred ninety-nine thousand, nine hundred ninety-nine and "
                                 "00/100"},
    EnglishCase{-1234.5, "Minus one thousand, two hundred thirty-four and 50/100"},
    EnglishCase{1e15, "#Error#"},
    EnglishCase{-1e15, "#Error#"},
    EnglishCase{qQNaN(), "#Error#"}));

struct LabelCase {
    const char* caption;
    const char* expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.caption; }

class EnglishOfTotalLabel : public testing::TestWithParam<LabelCase> {};

TEST_P(EnglishOfTotalLabel, ReadsTheNumberTheLabelShows)
{
    EXPECT_EQ(EnglishAmountOfTotalLabel(QString::fromUtf8(GetParam().caption)).toStdString(), GetParam().expected);
}

// Captions may hold group commas, leading spaces or an exponent. Half cents go to the even cent:
// 12.125 gives 12 and 12.135 gives 14. Text with no number reads as zero, while a number out of
// range gives "#Error#".
INSTANTIATE_TEST_SUITE_P(Table, EnglishOfTotalLabel, testing::Values(
    LabelCase{"1,234,567.50", "One million, two hundred thirty-four thousand, five hundred sixty-seven and 50/100"},
    LabelCase{"  12.125", "Twelve and 12/100"},
    LabelCase{"12.135", "Twelve and 14/100"},
    LabelCase{"1.5E+03", "One thousand, five hundred and 00/100"},
    LabelCase{"0.3333333", "Zero and 33/100"},
    LabelCase{"-8.00", "Minus eight and 00/100"},
    LabelCase{"abc", "Zero and 00/100"},
    LabelCase{"1E+20", "#Error#"}));

} // namespace
