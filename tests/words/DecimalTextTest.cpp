/*
 * Checks decimal rounding and number parsing where binary doubles and written digits can disagree.
 * Table-driven cases round digit strings, while plain tests cover formatting of doubles and
 * reading a number from the start of a text.
 */
#include "DecimalText.h"

#include <gtest/gtest.h>

namespace {

using DecimalText::Half;

// The digits are passed as text, so a half such as 2.675 is a true half here, unlike the double of
// that name.
struct RoundCase {
    const char* digits;
    int places;
    Half half;
    const char* expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.digits << " to " << c.places; }

class DecimalRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, RoundsOnTheDigits)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(DecimalText::round(c.digits, c.places, c.half).toStdString(), c.expected);
}

// To even, 2.665 stays at 2.66, but 2.66501 is past the half and rises to 2.67. A carry may
// lengthen the integer part, as 9.995 becomes 10.00.
INSTANTIATE_TEST_SUITE_P(Table, DecimalRounding, testing::Values(
    RoundCase{"2.675", 2, Half::AwayFromZero, "2.68"},
    RoundCase{"2.665", 2, Half::ToEven, "2.66"},
    RoundCase{"2.675", 2, Half::ToEven, "2.68"},
    RoundCase{"2.66501", 2, Half::ToEven, "2.67"},
    RoundCase{"9.995", 2, Half::AwayFromZero, "10.00"},
    RoundCase{"99.5", 0, Half::ToEven, "100"},
    RoundCase{".5", 2, Half::ToEven, "0.50"},
    RoundCase{"7", 2, Half::ToEven, "7.00"},
    RoundCase{"0.004", 2, Half::AwayFromZero, "0.00"}));

TEST(HashDot00, HasNoLeadingZeroAndNoNegativeZero)
{
    EXPECT_EQ(DecimalText::hashDot00(0.5).toStdString(), ".50");
    EXPECT_EQ(DecimalText::hashDot00(0).toStdString(), ".00");
    EXPECT_EQ(DecimalText::hashDot00(-12).toStdString(), "-12.00");
    // Rounding leaves nothing but zeros, so the minus sign is dropped too.
    EXPECT_EQ(DecimalText::hashDot00(-0.001).toStdString(), ".00");
    EXPECT_EQ(DecimalText::hashDot00(1e20).toStdString(), "100000000000000000000.00");
}

TEST(ExactFixed, WritesEveryDigitTheDoubleHolds)
{
    EXPECT_EQ(DecimalText::exactFixed(0.1).toStdString(), "0.1000000000000000055511151231257827021181583404541015625");
    // The sign is not written: the result holds the magnitude only.
    EXPECT_EQ(DecimalText::exactFixed(-2.5).toStdString(), "2.5");
    EXPECT_EQ(DecimalText::exactFixed(281474976710656.125).toStdString(), "281474976710656.125");
    EXPECT_EQ(DecimalText::exactFixed(1e20).toStdString(), "100000000000000000000");
    EXPECT_EQ(DecimalText::roundedFixed(2.675, 2, Half::AwayFromZero).toStdString(), "2.67"); // just below the half
    // 0.125 is exact in binary, so here the half rule alone decides between 0.12 and 0.13.
    EXPECT_EQ(DecimalText::roundedFixed(0.125, 2, Half::ToEven).toStdString(), "0.12");
    EXPECT_EQ(DecimalText::roundedFixed(0.125, 2, Half::AwayFromZero).toStdString(), "0.13");
}

TEST(LeadingNumber, StopsAtTheFirstCharacterThatIsNoPartOfANumber)
{
    EXPECT_DOUBLE_EQ(DecimalText::leadingNumber("  -12.5abc"), -12.5);
    EXPECT_DOUBLE_EQ(DecimalText::leadingNumber("1.5E+03 x"), 1500);
    EXPECT_DOUBLE_EQ(DecimalText::leadingNumber(".25"), 0.25);
    // Text that does not begin with a number yields 0, as does empty text.
    EXPECT_DOUBLE_EQ(DecimalText::leadingNumber("x12"), 0);
    EXPECT_DOUBLE_EQ(DecimalText::leadingNumber(""), 0);
}

TEST(LeadingDecimal, KeepsTheDigitsAsWrittenWithTheExponentWorkedIn)
{
    // Trailing zeros survive and surplus leading zeros go. Too large an exponent gives an empty
    // text, whereas a hugely negative one gives 0.
    const std::pair<const char*, const char*> cases[] = {
        {"  -12.50abc", "-12.50"}, {"1.5E+03 x", "1500"}, {"1.25e-3", "0.00125"}, {".25", "0.25"},
        {"007.10", "7.10"},        {"+3", "3"},           {"x12", "0"},           {"", "0"},
        {"1E+401", ""},            {"1E-999999999999", "0"}, {"281474976710656.13", "281474976710656.13"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DecimalText::leadingDecimal(QString::fromLatin1(text)).toStdString(), expected) << text;
}

} // namespace
