/*
 * Checks how characters become sound names, the first step from a text to what is played. A table
 * drives the single-character lookup, with digits and Chinese numerals sharing a sound and unknown
 * input giving an empty name. Separate tests cover the library's list of names and the leading
 * minus, which is spoken as a negative sign and not as a subtraction.
 */
#include "Vocabulary.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct SoundCase {
    const char* character;
    const char* soundName;
};

// GoogleTest calls this to print a parameter, so a failure shows the character and not the
// struct's raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.character; }

class Vocabulary : public testing::TestWithParam<SoundCase> {};

TEST_P(Vocabulary, GivesTheSoundOfACharacter)
{
    EXPECT_EQ(GetSoundName(QString::fromUtf8(GetParam().character)).toStdString(), GetParam().soundName);
}

INSTANTIATE_TEST_SUITE_P(Table, Vocabulary, testing::Values(
    SoundCase{"零", "ling2"}, SoundCase{"0", "ling2"}, SoundCase{"壹", "yi1"},   SoundCase{"1", "yi1"},
    SoundCase{"贰", "er4"},   SoundCase{"2", "er4"},   SoundCase{"叁", "san1"},  SoundCase{"3", "san1"},
    SoundCase{"肆", "si4"},   SoundCase{"4", "si4"},   SoundCase{"伍", "wu3"},   SoundCase{"5", "wu3"},
    SoundCase{"陆", "liu4"},  SoundCase{"6", "liu4"},  SoundCase{"柒", "qi1"},   SoundCase{"7", "qi1"},
    SoundCase{"捌", "ba1"},   SoundCase{"8", "ba1"},   SoundCase{"玖", "jiu3"},  SoundCase{"9", "jiu3"},
    SoundCase{".", "dian3"},  SoundCase{"+", "jia1"},  SoundCase{"-", "jian3"},  SoundCase{"*", "cheng2"},
    SoundCase{"/", "chu2"},   SoundCase{"=", "equal"}, SoundCase{"亿", "yi4"},   SoundCase{"万", "wan4"},
    SoundCase{"仟", "qian1"}, SoundCase{"佰", "bai3"}, SoundCase{"拾", "shi2"},  SoundCase{"负", "fu4"},
    // No sound: the empty text, other characters, and more than one character.
    SoundCase{"", ""}, SoundCase{"(", ""}, SoundCase{"a", ""}, SoundCase{"元", ""}, SoundCase{"12", ""},
    SoundCase{"\b", ""}));

TEST(Vocabulary, LibraryHoldsTwentyFourDistinctSounds)
{
    const QStringList names = librarySoundNames();
    EXPECT_EQ(names.size(), 24);
    // A set drops duplicates, so equal sizes prove that no name is listed twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 24);
    EXPECT_TRUE(names.contains(QStringLiteral("error")) && names.contains(QStringLiteral("start")));
}

TEST(SpokenSign, OnlyALeadingMinusIsNegative)
{
    EXPECT_EQ(withSpokenSign("-5-3").toStdString(), "负5-3");
    EXPECT_EQ(withSpokenSign("5-3").toStdString(), "5-3");
    // The "a" has no sound but keeps its place as an empty name, hence the two spaces between yi1
    // and equal.
    EXPECT_EQ(soundNamesOfReading("-1a=").join(u' ').toStdString(), "fu4 yi1  equal");
}

} // namespace
