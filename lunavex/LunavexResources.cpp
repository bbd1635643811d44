#include "LunavexResources.h"

#include <QPainter>

namespace lunavex {

QString loadString(StringId id)
{
    switch (id) {
    case IDS_LUNAVEX:
        return QStringLiteral("Lunavex Control");
    case IDS_LUNAVEX_PPG:
        return QStringLiteral("Lunavex Property Page");
    case IDS_LUNAVEX_PPG_CAPTION:
        return QStringLiteral("属性");
    }
    return QString();
}

QFont songFont(int pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("AR PL UMing TW MBE"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSize(pointSize);
    return font;
}

namespace {

QPixmap drawGlyph(int size, const QColor& background)
{
    QPixmap pixmap(size, size);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0, 0, 128));
    QFont font = songFont(10);
    font.setPixelSize(size - 2);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("历"));
    return pixmap;
}

} // namespace

QPixmap loadIcon(IconId) { return drawGlyph(32, QColor(255, 255, 224)); }
QPixmap loadBitmap(BitmapId) { return drawGlyph(16, Qt::lightGray); }

} // namespace lunavex
