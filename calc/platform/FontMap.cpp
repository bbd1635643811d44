#include "FontMap.h"

#include <QByteArray>
#include <QStringList>

#include <fontconfig/fontconfig.h>

namespace FontMap {
namespace {

const QStringList kChineseFamilies = {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                      QStringLiteral("AR PL UMing CN"), QStringLiteral("Droid Sans Fallback")};

const QStringList kSongFamilies = QStringList{QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL UMing CN")} +
                                  kChineseFamilies;

const QStringList kFixedWidthFamilies = {QStringLiteral("AR PL SungtiL GB"), QStringLiteral("AR PL UMing CN"),
                                         QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};

// Whether a font of this family is installed, by any of its names. Qt's font list names a
// family in the user's language where the font has such a name ("文泉驿微米黑" under zh_CN),
// so it is asked of fontconfig, which knows them all.
bool installed(const QString& family)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    const bool found = fonts && fonts->nfont > 0;
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

// The first of `preferred` that is installed, alone; the list whole if none is. A font of
// several families costs more: Qt asks fontconfig for fallbacks of each family and script it
// draws, a sort of every installed font each time. The same in every locale: the family
// found does not depend on the language the names are listed in.
QStringList firstInstalled(const QStringList& preferred)
{
    for (const QString& family : preferred)
        if (installed(family))
            return {family};
    return preferred;
}

// `Preferred` resolved once: the Chinese interface font, whose first family has every
// character the interface writes, and 宋体, the Simplified Song face, one small file, with
// the Ming faces where it is missing.
template <const QStringList& Preferred> QStringList resolved()
{
    static const QStringList first = firstInstalled(Preferred);
    return first;
}

QStringList familiesFor(const QString& windowsFamily)
{
    if (windowsFamily == u"宋体")
        return resolved<kSongFamilies>();
    // Arial, Arial Black, Impact and the symbol fonts. Latin labels write dates and times in
    // the user's language: Chinese falls back to the Chinese fonts, in their order, so its
    // glyphs take the Simplified forms.
    return QStringList{QStringLiteral("Liberation Sans")} + kChineseFamilies;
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
    f.setFamilies(resolved<kChineseFamilies>());
    f.setPointSizeF(pointSize);
    if (bold)
        f.setWeight(QFont::Bold);
    return f;
}

QFont fixedWidth(double pointSize)
{
    QFont f;
    f.setFamilies(resolved<kFixedWidthFamilies>());
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(pointSize);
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
