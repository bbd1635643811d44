/*
 * Checks how doubles become display text and how such text is read back. Tables of inputs run
 * through the fixed, general and single-precision forms, each call given its locale so that the
 * default one plays no part. The last test covers DisplayForms, whose calls take no locale, so it
 * sets the default before anything else.
 */
#include "NumberFormats.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

const QLocale kUs(QLocale::English, QLocale::UnitedStates);

struct FixedCase {
    double x;
    int places;
    const char* fixed;
    const char* grouped;
};

// 2.5 gives 3 where rounding to even would give 2. The sign goes only when every digit left is
// zero: -0.001 at two places loses it, -0.5 keeps it. 1e20 is written out in full, never with an
// exponent.
const FixedCase kFixed[] = {
    {36, 2, "36.00", "36.00"},
    {2.5, 0, "3", "3"},       // exact halves round away from zero, as on paper
    {-2.5, 0, "-3", "-3"},
    {0.25, 1, "0.3", "0.3"},
    {2.675, 2, "2.67", "2.67"}, // not a half in binary
    {-0.5, 2, "-0.50", "-0.50"},
    {-0.001, 2, "0.00", "0.00"}, // no "-0.00"
    {1234567.5, 2, "1234567.50", "1,234,567.50"},
    {-1234.5, 4, "-1234.5000", "-1,234.5000"},
    {0.1 + 0.2, 8, "0.30000000", "0.30000000"},
    {1e20, 2, "100000000000000000000.00", "100,000,000,000,000,000,000.00"},
};

TEST(NumberFormats, FixedForms)
{
    for (const auto& c : kFixed) {
        EXPECT_EQ(NumberFormats::fixed(c.x, c.places, kUs).toStdString(), c.fixed) << c.x;
        EXPECT_EQ(NumberFormats::fixedGrouped(c.x, c.places, kUs).toStdString(), c.grouped) << c.x;
    }
}

// The general form carries up to fifteen significant digits and the single one seven, so 123456789
// stays whole in the first and becomes 1.234568E+08 in the second.
struct GeneralCase {
    double x;
    const char* general;
    const char* single;
};

// 999999999999999 just fits fifteen digits, while 1e15 needs sixteen and takes an exponent. At the
// small end 0.0001 stays plain and 1.5e-5 does not.
const GeneralCase kGeneral[] = {
    {1244.5, "1244.5", "1244.5"},
    {0.1 + 0.2, "0.3", "0.3"},
    {1.0 / 3, "0.333333333333333", "0.3333333"},
    {123456789, "123456789", "1.234568E+08"},
    {1e15, "1E+15", "1E+15"},
    {999999999999999, "999999999999999", "1E+15"},
    {1.5e-5, "1.5E-05", "1.5E-05"},
    {0.0001, "0.0001", "0.0001"},
    {1e20, "1E+20", "1E+20"},
    {-2.5, "-2.5", "-2.5"},
    {0, "0", "0"},
    {-0.0, "0", "0"},
    {1e300, "1E+300", "1E+300"}, // beyond single precision: the double's form, not an infinity
};

TEST(NumberFormats, GeneralForms)
{
    for (const auto& c : kGeneral) {
        EXPECT_EQ(NumberFormats::general(c.x, kUs).toStdString(), c.general) << c.x;
        EXPECT_EQ(NumberFormats::generalSingle(c.x, kUs).toStdString(), c.single) << c.x;
    }
}

TEST(NumberFormats, LocaleDecidesPointAndSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(NumberFormats::fixedGrouped(1234.5, 2, german), QStringLiteral("1.234,50"));
    EXPECT_EQ(NumberFormats::general(1.5, german), QStringLiteral("1,5"));
    EXPECT_EQ(NumberFormats::readNumber(QStringLiteral("1.234,50"), german), 1234.5);
}

TEST(NumberFormats, ReadNumberAcceptsSeparatorsAndRejectsSubtotals)
{
    EXPECT_EQ(NumberFormats::readNumber(QStringLiteral("1,234.50"), kUs), 1234.5);
    EXPECT_EQ(NumberFormats::readNumber(QStringLiteral("-0.50"), kUs), -0.5);
    // A subtotal's text is refused as a whole; the 1244.5 inside it must not be picked out as a
    // record's value.
    EXPECT_FALSE(NumberFormats::readNumber(QStringLiteral("St1=1244.5"), kUs));
    EXPECT_FALSE(NumberFormats::readNumber(QString(), kUs));
}

struct PlaceCase {
    FormatStyle style;
    double x;
    const char* revealed;
    const char* total;
};

TEST(DisplayForms, EachPlaceUsesItsForm)
{
    QLocale::setDefault(kUs);
    // Two places are asked for throughout, but the Scientific style ignores them: 1234567.5 is
    // revealed with seven digits as 1234568, while the total keeps the half.
    const PlaceCase cases[] = {
        {FormatStyle::General, 1234567.5, "1234567.50", "1234567.50"},
        {FormatStyle::Scientific, 1234567.5, "1234568", "1234567.5"},
        {FormatStyle::Scientific, 123456789, "1.234568E+08", "123456789"},
        {FormatStyle::Scientific, 1.0 / 3, "0.3333333", "0.333333333333333"},
        {FormatStyle::Thousands, 1234567.5, "1,234,567.50", "1,234,567.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayForms::revealed(c.x, 2, c.style).toStdString(), c.revealed) << c.x;
        EXPECT_EQ(DisplayForms::total(c.x, 2, c.style).toStdString(), c.total) << c.x;
        EXPECT_EQ(DisplayForms::tapeResult(c.x, 2), NumberFormats::fixedGrouped(c.x, 2)) << "every style";
        EXPECT_EQ(DisplayForms::spoken(c.x, 2), NumberFormats::fixed(c.x, 2));
    }
}

} // namespace
