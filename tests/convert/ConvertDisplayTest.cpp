// The texts the converter's boxes show: plain with separators, the scientific pattern, unformatted.
#include "ConvertDisplay.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace {

using NumberFormats::Negatives;

// A fixed locale keeps the expected separators, "," between groups and "." before decimals, the
// same whatever regional settings the machine has.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Both columns hold the same number in the two styles for negatives; they differ only where the
// rounded figure is still below zero.
struct PlainCase {
    double x;
    int decimals;
    const char* brackets;
    const char* minus;
};

TEST(ConvertDisplay, PlainNotation)
{
    // Rounding starts from the 15-digit decimal text, not the binary value: 2.675 is stored
    // slightly below 2.675, so rounding the double itself would give 2.67.
    const PlainCase cases[] = {
        {1000, 2, "1,000.00", "1,000.00"},
        {0.62137, 2, "0.62", "0.62"},
        {-1234.5, 2, "(1,234.50)", "-1,234.50"},
        {-40, 2, "(40.00)", "-40.00"},
        {2.675, 2, "2.68", "2.68"},   // the 15-digit text 2.675: a half, away from zero
        {-0.125, 2, "(0.13)", "-0.13"},
        {2.5, 0, "3", "3"},
        {-2.5, 0, "(3)", "-3"},
        {-0.001, 2, "0.00", "0.00"}, // rounds to zero: no sign, no brackets
        {9.995, 2, "10.00", "10.00"},
        {999999.5, 0, "1,000,000", "1,000,000"},
        {0.004, 2, "0.00", "0.00"},
        {0.005, 2, "0.01", "0.01"},
        {0, 3, "0.000", "0.000"},
        {1.0 / 3, 20, "0.33333333333333300000", "0.33333333333333300000"}, // zeros past 15 digits
        {1e18, 2, "1,000,000,000,000,000,000.00", "1,000,000,000,000,000,000.00"},
        {1.23456789012345e20, 0, "123,456,789,012,345,000,000", "123,456,789,012,345,000,000"},
        {1e-18, 2, "0.00", "0.00"},
        {1234.5678, 32, "1,234.56780000000000000000000000000000", "1,234.56780000000000000000000000000000"},
        {std::numeric_limits<double>::infinity(), 2, "INF", "INF"},
    };
    for (const PlainCase& c : cases) {
        // Going through std::string makes gtest compare the characters with the table's const
        // char* and print both readably on failure.
        EXPECT_EQ(NumberFormats::fixedGroupedSignificant(c.x, c.decimals, Negatives::Brackets, kUs).toStdString(), c.brackets)
            << c.x << " with " << c.decimals;
        EXPECT_EQ(NumberFormats::fixedGroupedSignificant(c.x, c.decimals, Negatives::Minus, kUs).toStdString(), c.minus)
            << c.x << " with " << c.decimals;
    }
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(NumberFormats::fixedGroupedSignificant(-1234.5, 2, Negatives::Brackets, german), QStringLiteral("(1.234,50)"));
}

TEST(ConvertDisplay, ScientificPattern)
{
    // A mantissa that rounds up to ten moves into the exponent: 9.996 with 2 places becomes 10.00
    // and so 1.00E+1, and 95 with 0 places becomes 1E+2. The exponent has a sign but no leading
    // zero.
    const struct {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        {1234.5, 2, "1.23E+3"},  {0.00012, 2, "1.20E-4"},    {1234.5, 0, "1E+3"},
        {9.996, 2, "1.00E+1"},   {0.125, 1, "1.3E-1"},       {0, 2, "0.00E+0"},
        {-1234.5, 2, "-1.23E+3"}, {1e18, 4, "1.0000E+18"},   {1e-18, 1, "1.0E-18"},
        {1.0 / 3, 16, "3.3333333333333300E-1"},              {5, 0, "5E+0"},
        {95, 0, "1E+2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormats::scientificShort(c.x, c.decimals, kUs).toStdString(), c.text) << c.x << " with " << c.decimals;
    EXPECT_EQ(ConvertDisplay::sciPattern(2), QStringLiteral("0.00E+"));
    EXPECT_EQ(ConvertDisplay::sciPattern(0), QStringLiteral("0E+"));
}

TEST(ConvertDisplay, BoxTextFollowsTheDisplayChosen)
{
    // The fields are set by position: the first flag turns formatting off, the second picks the
    // scientific form, then come the places and the pattern.
    const ConvertDisplay::Options plain{false, false, 2, {}};
    const ConvertDisplay::Options scientific{false, true, 3, ConvertDisplay::sciPattern(3)};
    const ConvertDisplay::Options unformatted{true, false, 2, {}};
    // Text that is no number gives no result in the two formatted displays but passes through
    // unformatted. Scientific negatives take a minus even though brackets are asked for, as "-INF"
    // shows.
    const struct {
        const char* valueText;
        const ConvertDisplay::Options& options;
        const char* shown; // nullptr: the box keeps what it shows
    } cases[] = {
        {"0.62137", plain, "0.62"},      {"0.62137", scientific, "6.214E-1"}, {"0.62137", unformatted, "0.62137"},
        {"-5000", plain, "(5,000.00)"},  {"1E+18", plain, "1,000,000,000,000,000,000.00"},
        {"1,234.5", plain, "1,234.50"},  {"abc", plain, nullptr},             {"", scientific, nullptr},
        {"abc", unformatted, "abc"},     {"", unformatted, ""},
        {"INF", plain, "INF"},           {"-INF", scientific, "-INF"},        {"INF", unformatted, "INF"},
    };
    for (const auto& c : cases) {
        const std::optional<QString> shown = ConvertDisplay::boxText(QString::fromUtf8(c.valueText), c.options, Negatives::Brackets, kUs);
        // The marker "<kept>" matches no row, so a missing result fails instead of passing for an
        // empty text.
        if (c.shown)
            EXPECT_EQ(shown.value_or(QStringLiteral("<kept>")).toStdString(), c.shown) << c.valueText;
        else
            EXPECT_FALSE(shown) << c.valueText;
    }
}

// A box that holds `room` characters, as the window measures its width.
std::function<bool(const QString&)> holding(int room)
{
    // The limit is captured by value, because the returned function outlives this call.
    return [room](const QString& text) { return text.size() <= room; };
}

TEST(ConvertDisplay, AFigureTooWideForItsBoxTakesAShorterFormOfTheSameNumber)
{
    // 1E+18 in full with 2 places takes 28 characters, so a room of 20 forces 1.00E+18. With 32
    // places the trailing zeros go first (19 characters fit 20), then digits are rounded off until
    // 1.23457E+3 exactly fills a room of 10.
    const struct {
        const char* shown;
        const char* valueText;
        int decimals;
        int room;
        const char* fitted; // nullptr: no form fits, the box elides
    } cases[] = {
        {"1,000.00", "1000", 2, 12, "1,000.00"},
        {"1,000,000,000,000,000,000.00", "1E+18", 2, 20, "1.00E+18"},
        {"1,000,000,000,000,000,000", "1E+18", 0, 20, "1E+18"},
        {"(123,456,789,012.35)", "-123456789012.345", 2, 12, "-1.23E+11"},
        {"1.23456789012345000000000000000000E+3", "1234.56789012345", 32, 20, "1.23456789012345E+3"},
        {"1.23456789012345000000000000000000E+3", "1234.56789012345", 32, 10, "1.23457E+3"},
        {"-1.23456789012345E-100", "-1.23456789012345E-100", 2, 10, "-1.23E-100"},
        {"6.21371192237334E+307", "6.21371192237334E+307", 2, 4, nullptr},
        {"abcdefghijk", "abcdefghijk", 2, 5, nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> fitted = ConvertDisplay::fitted(QString::fromUtf8(c.shown), QString::fromUtf8(c.valueText),
                                                                     c.decimals, holding(c.room), kUs);
        if (c.fitted)
            EXPECT_EQ(fitted.value_or(QStringLiteral("<none>")).toStdString(), c.fitted) << c.shown;
        else
            EXPECT_FALSE(fitted) << c.shown;
    }
}

} // namespace
