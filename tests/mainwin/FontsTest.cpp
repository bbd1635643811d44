// Which installed family draws each kind of text the windows write.
#include "FontMap.h"

#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

#include <clocale>
#include <gtest/gtest.h>

namespace {

// A font's family as its file names it in English (the 'name' table, Windows platform,
// US English), whatever language Qt lists it in.
QString englishFamily(const QRawFont& font)
{
    const QByteArray table = font.fontTable("name");
    auto u16 = [&](qsizetype at) {
        return at + 2 <= table.size() ? qFromBigEndian<quint16>(table.constData() + at) : quint16(0);
    };
    const int count = u16(2);
    const int strings = u16(4);
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 6 + 12 * qsizetype(i);
        if (u16(record) != 3 || u16(record + 4) != 0x0409 || u16(record + 6) != 1)
            continue;
        const qsizetype length = u16(record + 8), at = strings + u16(record + 10);
        QString name;
        for (qsizetype k = 0; k + 1 < length; k += 2)
            name += QChar(u16(at + k));
        return name;
    }
    return font.familyName();
}

// The family and weight that draw the first `character` of `text` in `font`.
QString familyOf(const QFont& font, const QString& text, QChar character)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(int(text.indexOf(character)), 1);
    return runs.isEmpty() ? QString() : englishFamily(runs.first().rawFont());
}

struct FontCase {
    const char* name;
    QFont font;
    QString text;
    QChar character;
    QString family;
};

} // namespace

// These tests run under C.UTF-8 and under zh_CN.UTF-8 (the .zh_CN tests): the faces may not
// change with the language. fontconfig prefers other faces for Chinese where the language
// is Chinese, and Qt lists families by their Chinese names there.
class Fonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QByteArray lang = qgetenv("LANG");
        const char* active = std::setlocale(LC_CTYPE, nullptr);
        if (lang.startsWith("zh_CN") && !QByteArray(active ? active : "").startsWith("zh_CN"))
            GTEST_SKIP() << "the locale " << lang.constData() << " is not installed (scripts/setup.sh generates it)";
    }
};

TEST_F(Fonts, TheChosenFamiliesAreTheSameInEveryLanguage)
{
    EXPECT_EQ(FontMap::chinese(9).families(), QStringList{QStringLiteral("WenQuanYi Micro Hei")});
    EXPECT_EQ(FontMap::chinese(9, true).weight(), QFont::Bold);
    EXPECT_EQ(FontMap::font(QStringLiteral("宋体"), 9).families(), QStringList{QStringLiteral("AR PL SungtiL GB")});
    EXPECT_EQ(FontMap::font(QStringLiteral("Arial"), 9).families().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontMap::font(QStringLiteral("Arial"), 9).families().value(1), QStringLiteral("WenQuanYi Micro Hei"));
}

// The Chinese interface font and, within Latin labels (the clock writes the date in the
// user's language), Chinese characters take the Simplified Chinese family set up with the
// program; Latin text stays in the Latin family.
TEST_F(Fonts, EachKindOfTextTakesItsFamily)
{
    const QString chinese = QStringLiteral("WenQuanYi Micro Hei");
    const QString latin = QStringLiteral("Liberation Sans");
    const FontCase cases[] = {
        {"interface text", FontMap::chinese(9), QStringLiteral("小数位:2"), u'数', chinese},
        {"bold interface text", FontMap::chinese(9, true), QStringLiteral("结果"), u'结', chinese},
        {"a Chinese date in a Latin label", FontMap::font(QStringLiteral("Arial"), 8),
         QStringLiteral("2026/12/22 星期二 12:00:00"), u'期', chinese},
        {"the digits of that date", FontMap::font(QStringLiteral("Arial"), 8),
         QStringLiteral("2026/12/22 星期二 12:00:00"), u'6', latin},
        {"the result", FontMap::font(QStringLiteral("Impact"), 15.75), QStringLiteral("1,234.50"), u'4', latin},
        {"Chinese in the Song label font", FontMap::font(QStringLiteral("宋体"), 9), QStringLiteral("合计"), u'合',
         QStringLiteral("AR PL SungtiL GB")},
    };
    for (const FontCase& c : cases)
        EXPECT_EQ(familyOf(c.font, c.text, c.character).toStdString(), c.family.toStdString()) << c.name;
}
