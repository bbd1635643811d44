#include "FittedText.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace {

constexpr int kSmallestPixelSize = 8;
const char* const kBaseFontProperty = "fittedTextBaseFont";

QFont baseFontOf(QLabel* label)
{
    QVariant base = label->property(kBaseFontProperty);
    if (!base.isValid()) {
        base = label->font();
        label->setProperty(kBaseFontProperty, base);
    }
    return base.value<QFont>();
}

// The base font, made smaller until `text` fits the label's width or the smallest size is reached.
QFont fittedFont(const QLabel* label, const QFont& base, const QString& text)
{
    QFont font = base;
    const int room = label->contentsRect().width() - 2 * label->margin() - 4;
    int pixels = QFontInfo(font).pixelSize();
    while (QFontMetrics(font).horizontalAdvance(text) > room && pixels > kSmallestPixelSize)
        font.setPixelSize(--pixels);
    return font;
}

bool fits(const QLabel* label, const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text) <= label->contentsRect().width() - 2 * label->margin() - 4;
}

} // namespace

void setFittedText(QLabel* label, const QString& text) { setFittedText(label, QStringList{text}); }

void setFittedText(QLabel* label, const QStringList& forms)
{
    if (forms.isEmpty())
        return;
    const QFont base = baseFontOf(label);
    for (const QString& text : forms) {
        const QFont font = fittedFont(label, base, text);
        if (fits(label, font, text) || &text == &forms.last()) {
            label->setFont(font);
            label->setText(text);
            return;
        }
    }
}
