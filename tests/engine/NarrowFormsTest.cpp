// Full-width forms read as the ASCII they stand for; everything else is left alone.
#include "NarrowForms.h"

#include <gtest/gtest.h>

namespace {

TEST(NarrowForms, FullWidthFormsBecomeTheirAsciiForms)
{
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"１２．５", "12.5"},          {"－１", "-1"},           {"＋３", "+3"},
        {"１，０００", "1,000"},       {"１ｅ３", "1e3"},        {"１Ｅ－３", "1E-3"},
        {"（１＋２）＊３／４", "(1+2)*3/4"}, {"ｓｉｎ（０）", "sin(0)"}, {"！～", "!~"},
        {"\u3000７\u3000", " 7 "},     {"12.5", "12.5"},         {"", ""},
        // Not full-width forms of ASCII: kept as they are.
        {"１２。５", "12。5"},         {"一二", "一二"},          {"￥", "￥"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(NarrowForms::narrowed(typed).toStdString(), c.read) << c.typed;
        EXPECT_EQ(NarrowForms::narrowed(typed).size(), typed.size()) << c.typed;
        EXPECT_EQ(NarrowForms::hasWideForms(typed), std::string(c.typed) != c.read) << c.typed;
    }
    // The whole block, U+FF01 to U+FF5E, against the ASCII it mirrors.
    for (char16_t ascii = u'!'; ascii <= u'~'; ++ascii)
        EXPECT_EQ(NarrowForms::narrowed(QString(QChar(char16_t(ascii + 0xFEE0)))), QString(QChar(ascii))) << int(ascii);
}

} // namespace
