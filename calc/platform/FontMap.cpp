#include "FontMap.h"

#include <QFontDatabase>
#include <QGuiApplication>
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

// Qt's font list needs the application; without one a list of families goes to Qt whole.
bool fontListReadable() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

// The first of `preferred` that is installed, alone; the list whole if none is. A font of
// several families costs more: Qt asks fontconfig for fallbacks of each family and script it
// draws, a sort of every installed font each time.
QStringList firstInstalled(const QStringList& preferred)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : preferred)
        if (installed.contains(family, Qt::CaseInsensitive))
            return {family};
    return preferred;
}

// `Preferred` resolved once: the Chinese interface font, whose first family has every
// character the interface writes, and 宋体, the Simplified Song face, one small file, with
// the Ming faces where it is missing.
template <const QStringList& Preferred> QStringList resolved()
{
    if (!fontListReadable())
        return Preferred;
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
