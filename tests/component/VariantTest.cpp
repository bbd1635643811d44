/*
 * Checks how a Variant holding nothing, a 16-bit integer, a bool or a string converts to the other
 * kinds. Conversions that can fail return an optional, so unusable text is told apart from a
 * genuine zero or false. An empty Variant is not a failure: it converts to 0, false or an empty
 * string.
 */
#include <Variant.h>

#include <gtest/gtest.h>

using component::Variant;

namespace {

struct ToInt16Case {
    Variant value;
    std::optional<std::int16_t> expected;
};

class VariantToInt16 : public ::testing::TestWithParam<ToInt16Case> {};

TEST_P(VariantToInt16, ConvertsAsAHostExpects)
{
    EXPECT_EQ(GetParam().value.toInt16(), GetParam().expected) << GetParam().value.toString().toStdString();
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Spaces around a number are
// ignored, 32768 is one past the range and yields nothing, and true becomes -1, not 1. An empty
// string yields nothing, while an empty Variant yields 0.
INSTANTIATE_TEST_SUITE_P(
    Table, VariantToInt16,
    ::testing::Values(ToInt16Case{Variant(QStringLiteral("05")), 5}, ToInt16Case{Variant(QStringLiteral(" 12 ")), 12},
                      ToInt16Case{Variant(QStringLiteral("2024")), 2024}, ToInt16Case{Variant(QStringLiteral("-7")), -7},
                      ToInt16Case{Variant(QStringLiteral("2.5")), 2}, ToInt16Case{Variant(QStringLiteral("3.5")), 4},
                      ToInt16Case{Variant(QStringLiteral("32767")), 32767},
                      ToInt16Case{Variant(QStringLiteral("32768")), std::nullopt},
                      ToInt16Case{Variant(QStringLiteral("-32769")), std::nullopt},
                      ToInt16Case{Variant(QStringLiteral("abc")), std::nullopt},
                      ToInt16Case{Variant(QStringLiteral("")), std::nullopt},
                      ToInt16Case{Variant(QStringLiteral("inf")), std::nullopt}, ToInt16Case{Variant(true), -1},
                      ToInt16Case{Variant(false), 0}, ToInt16Case{Variant(), 0},
                      ToInt16Case{Variant(std::int16_t(-300)), -300}));

TEST(Variant, BoolAndStringConversions)
{
    EXPECT_EQ(Variant(QStringLiteral("TRUE")).toBool(), true);
    EXPECT_EQ(Variant(QStringLiteral("false")).toBool(), false);
    EXPECT_EQ(Variant(QStringLiteral("0")).toBool(), false);
    EXPECT_EQ(Variant(QStringLiteral("-1")).toBool(), true);
    EXPECT_EQ(Variant(QStringLiteral("maybe")).toBool(), std::nullopt);
    EXPECT_EQ(Variant(std::int16_t(3)).toBool(), true);
    EXPECT_EQ(Variant().toBool(), false);

    EXPECT_EQ(Variant(std::int16_t(-5)).toString(), QStringLiteral("-5"));
    EXPECT_EQ(Variant(true).toString(), QStringLiteral("True"));
    EXPECT_EQ(Variant().toString(), QString());
    EXPECT_EQ(Variant(QStringLiteral("庚子")).toString(), QStringLiteral("庚子"));
}

TEST(Variant, KeepsItsType)
{
    EXPECT_EQ(Variant().type(), Variant::Type::Empty);
    EXPECT_EQ(Variant(std::int16_t(1)).type(), Variant::Type::Int16);
    EXPECT_EQ(Variant(true).type(), Variant::Type::Bool);
    // A null QString still makes a String, not an Empty.
    EXPECT_EQ(Variant(QString()).type(), Variant::Type::String);
    // Equality includes the type, even though both values convert to true.
    EXPECT_NE(Variant(std::int16_t(1)), Variant(true));
}

} // namespace
