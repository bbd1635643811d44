// Which installed family draws each kind of text the windows write.
#include "FontMap.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The family that draws the first `character` of `text` in `font`.
QString familyOf(const QFont& font, const QString& text, QChar character)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(int(text.indexOf(character)), 1);
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

struct FontCase {
    const char* name;
    QFont font;
    QString text;
    QChar character;
    QString family;
};

} // namespace

// The Chinese interface font and, within Latin labels (the clock writes the date in the
// user's language), Chinese characters take the Simplified Chinese family set up with the
// program; Latin text stays in the Latin family.
TEST(Fonts, EachKindOfTextTakesItsFamily)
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
        EXPECT_EQ(familyOf(c.font, c.text, c.character), c.family) << c.name;
}
