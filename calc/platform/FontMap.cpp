#include "FontMap.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace FontMap {
namespace {

const QStringList kChineseFamilies = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")};

// The first Chinese family installed, alone, once the font list can be read. It has every
// character the interface writes. A font of several families costs more: Qt asks fontconfig
// for fallbacks of each family and script it draws, a sort of every installed font each time.
QStringList chineseFamilies()
{
    // Qt's font list needs the application; without one the list goes to Qt whole.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kChineseFamilies;
    static const QStringList installed = [] {
        const QStringList families = QFontDatabase::families();
        for (const QString& family : kChineseFamilies)
            if (families.contains(family, Qt::CaseInsensitive))
                return QStringList{family};
        return kChineseFamilies;
    }();
    return installed;
}

QStringList familiesFor(const QString& windowsFamily)
{
    const QString f = windowsFamily.toLower();
    QStringList families;
    if (f == u"宋体") // the Simplified Song face, one small file; the Ming faces where it is missing
        families << QStringLiteral("AR PL SungtiL GB") << QStringLiteral("AR PL UMing CN");
    else
        families << QStringLiteral("Liberation Sans"); // Arial, Arial Black, Impact, symbol fonts
    // Latin labels write dates and times in the user's language: Chinese falls back to the
    // Chinese fonts, in their order, so its glyphs take the Simplified forms.
    return families + kChineseFamilies;
}

} // namespace

QFont font(const QString& windowsFamily, double pointSize, bool bold)
{
    QFont f;
    f.setFamilies(familiesFor(windowsFamily));
    f.setPointSizeF(pointSize);
    const QString lower = windowsFamily.toLower();
    if (lower == QLatin1String("arial black") || lower == QLatin1String("impact"))
        f.setWeight(QFont::Black);
    else if (bold)
        f.setWeight(QFont::Bold);
    if (lower == QLatin1String("impact"))
        f.setStretch(QFont::SemiCondensed);
    return f;
}

QFont chinese(double pointSize, bool bold)
{
    QFont f;
    f.setFamilies(chineseFamilies());
    f.setPointSizeF(pointSize);
    if (bold)
        f.setWeight(QFont::Bold);
    return f;
}

bool isSymbolFont(const QString& windowsFamily)
{
    const QString f = windowsFamily.toLower();
    return f == QLatin1String("marlett") || f == QLatin1String("wingdings") || f == QLatin1String("webdings");
}

void loadSystemFontConfiguration()
{
    FcInit();
}

} // namespace FontMap
