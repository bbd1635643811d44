#include "ChineseAmount.h"

#include <gtest/gtest.h>

namespace {

// A text routine of this library, with the SpeechMode its caller gives it.
using TextRoutine = QString (*)(const QString&);
QString readingInSpeechMode(const QString& digits) { return ReadingSplit(digits, true); }
QString groupsOfAmount(const QString& number) { return ChineseGroups(number, false); }

struct TextCase {
    TextRoutine routine;
    const char* input;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.input; }

// mnuConvertC: the total as Label2 shows it.
struct TotalCase {
    double total;
    const char* expected;
};

void PrintTo(const TotalCase& c, std::ostream* os) { *os << c.total; }

class CapitalOfTotal : public testing::TestWithParam<TotalCase> {};

TEST_P(CapitalOfTotal, WritesTheAmountInCapitals)
{
    bool speechMode = true;
    const std::optional<QString> text = CapitalAmountOfTotal(GetParam().total, speechMode);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->toStdString(), GetParam().expected);
    EXPECT_FALSE(speechMode);
}

INSTANTIATE_TEST_SUITE_P(Table, CapitalOfTotal, testing::Values(
    TotalCase{12, "壹拾贰元零分"},
    TotalCase{12.5, "壹拾贰元伍角零分"},
    TotalCase{12.05, "壹拾贰元伍分"},
    TotalCase{0.5, "伍角零分"},
    TotalCase{0, ""},
    TotalCase{100, "壹佰元零分"},
    TotalCase{101, "壹佰零壹元零分"},
    TotalCase{1010, "壹仟零壹拾元零分"},
    TotalCase{10000, "壹万元零分"},
    TotalCase{100100, "壹拾万零壹佰元零分"},
    TotalCase{1000001, "壹佰万零壹元零分"},
    TotalCase{20000000, "贰仟万元零分"},
    TotalCase{123456789.12, "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元壹角贰分"},
    TotalCase{100000001, "壹亿零壹元零分"},
    TotalCase{-12, "负壹拾贰元"},
    TotalCase{-1234.56, "负壹仟贰佰叁拾肆元伍角陆分"},
    // 元 follows 亿 when nothing below 亿 carries it.
    TotalCase{100000000, "壹亿元零分"},
    TotalCase{100000000.5, "壹亿元伍角零分"},
    TotalCase{200000000.05, "贰亿元伍分"},
    TotalCase{100010000, "壹亿零壹万元零分"},
    // "#.00" rounds the value itself, as the tape does: 2.675 lies just below the half.
    TotalCase{2.675, "贰元陆角柒分"},
    TotalCase{0.125, "壹角叁分"},
    TotalCase{0.004, ""},
    // A negative total of eight integer digits: the sign alone above them, no 亿.
    TotalCase{-12345678, "负壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元"},
    TotalCase{-123456789.5, "负壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元伍角零分"},
    // Beyond sixteen digits the part above 亿 splits again.
    TotalCase{1e16, "壹亿亿元零分"},
    TotalCase{-1.2e17, "负壹拾贰亿亿元零分"}));

TEST(CapitalOfTotal, AboveTenToTheSixteenIsRefused)
{
    bool speechMode = true;
    EXPECT_FALSE(CapitalAmountOfTotal(2e16, speechMode).has_value());
    EXPECT_FALSE(CapitalAmountOfTotal(qInf(), speechMode).has_value());
    EXPECT_TRUE(speechMode) << "a refused conversion changes nothing";
    EXPECT_EQ(kCapitalTooLargeMessage.toStdString(), "只能转换16位以下的数值。");
}

class CapitalText : public testing::TestWithParam<TextCase> {};

TEST_P(CapitalText, MatchesTheTable)
{
    EXPECT_EQ(GetParam().routine(QString::fromUtf8(GetParam().input)).toStdString(), GetParam().expected);
}

// The digit run read as one number.
INSTANTIATE_TEST_SUITE_P(ReadingSplit, CapitalText, testing::Values(
    TextCase{readingInSpeechMode, "1010", "壹仟零壹拾"},
    TextCase{readingInSpeechMode, "007", "柒"},
    TextCase{readingInSpeechMode, "0", ""},
    TextCase{readingInSpeechMode, "", ""},
    TextCase{readingInSpeechMode, "123456789", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖"},
    TextCase{readingInSpeechMode, "100000000", "壹亿"},
    // 零 between 亿 and a low part that begins with 0.
    TextCase{readingInSpeechMode, "100000001", "壹亿零壹"},
    TextCase{readingInSpeechMode, "100010000", "壹亿零壹万"},
    TextCase{readingInSpeechMode, "110000000", "壹亿壹仟万"},
    TextCase{readingInSpeechMode, "000000001", "壹"},
    TextCase{readingInSpeechMode, "12345678901234567", "壹亿贰仟叁佰肆拾伍万陆仟柒佰捌拾玖亿零壹佰贰拾叁万肆仟伍佰陆拾柒"},
    TextCase{readingInSpeechMode, "1000000000000000001", "壹佰亿亿零壹"}));

TEST(ReadingSplit, CarriesYuanOnlyOutsideSpeechMode)
{
    EXPECT_EQ(ReadingSplit("12", false).toStdString(), "壹拾贰元");
    EXPECT_EQ(ReadingSplit("12", true).toStdString(), "壹拾贰");
}

// A text read digit by digit as written: up to eight integer digits and two decimals.
INSTANTIATE_TEST_SUITE_P(ChineseGroups, CapitalText, testing::Values(
    TextCase{groupsOfAmount, "1010.5", "壹仟零壹拾元伍角"},
    TextCase{groupsOfAmount, "100100", "壹拾万零壹佰元"},
    TextCase{groupsOfAmount, " 12.345 ", "壹拾贰元叁角肆分"},
    TextCase{groupsOfAmount, "12.05", "壹拾贰元伍分"},
    TextCase{groupsOfAmount, "007", "零柒元"},
    TextCase{groupsOfAmount, "-12.50", "负壹拾贰元伍角"},
    TextCase{groupsOfAmount, "123456789", "贰仟叁佰肆拾伍万陆仟柒佰捌拾玖元"},
    TextCase{groupsOfAmount, "0.00", ""},
    TextCase{groupsOfAmount, "abc", ""}));

TEST(ChineseGroups, NumberIsWrittenInItsShortestText)
{
    EXPECT_EQ(ChineseGroups(1010.5, false).toStdString(), "壹仟零壹拾元伍角");
    EXPECT_EQ(ChineseGroups(-0.25, true).toStdString(), "负贰角伍分");
    EXPECT_EQ(ChineseGroups(0.0, false).toStdString(), "");
}

TEST(ChineseDigit, CoversZeroToNineOnly)
{
    const char* digits[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(ChineseDigit(d).toStdString(), digits[d]) << d;
    EXPECT_TRUE(ChineseDigit(10).isEmpty());
    EXPECT_TRUE(ChineseDigit(-1).isEmpty());
}

} // namespace
