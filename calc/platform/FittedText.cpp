/*
 * Shrinks label fonts until their text fits, in two independent ways. shrinkToFit steps down in
 * points and measures the laid-out text in both directions, while setOneLine steps down in pixels
 * and measures width alone. The latter keeps the label's first font in a property, so repeated
 * calls start from it and not from an already reduced size.
 */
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

int lineRoom(const QLabel* label) { return label->contentsRect().width() - 2 * label->margin() - 4; }

// The base font, made smaller until `text` fits the label's width or the smallest size is reached.
QFont fittedLineFont(const QLabel* label, const QFont& base, const QString& text)
{
    QFont font = base;
    // QFontInfo gives the resolved pixel size; QFont::pixelSize would be -1 for a font set in
    // points.
    int pixels = QFontInfo(font).pixelSize();
    while (QFontMetrics(font).horizontalAdvance(text) > lineRoom(label) && pixels > kSmallestPixelSize)
        font.setPixelSize(--pixels);
    return font;
}

} // namespace

namespace FittedText {

bool fits(const QLabel& label, const QFont& font)
{
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    int flags = int(label.alignment());
    if (label.wordWrap())
        flags |= Qt::TextWordWrap;
    return room.contains(QFontMetrics(font).boundingRect(room, flags, label.text()));
}

bool shrinkToFit(QLabel& label, const QFont& font, double smallest)
{
    QFont sized = font;
    // From 10 down to 8 this tries 10, 9.5, 9 and 8.5; 8 itself is handled after the loop.
    for (double size = font.pointSizeF(); size > smallest; size -= 0.5) {
        sized.setPointSizeF(size);
        if (fits(label, sized)) {
            label.setFont(sized);
            return true;
        }
    }
    sized.setPointSizeF(smallest);
    label.setFont(sized);
    return fits(label, sized);
}

void setOneLine(QLabel* label, const QString& text) { setOneLine(label, QStringList{text}); }

void setOneLine(QLabel* label, const QStringList& forms)
{
    if (forms.isEmpty())
        return;
    const QFont base = baseFontOf(label);
    for (const QString& text : forms) {
        const QFont font = fittedLineFont(label, base, text);
        // Comparing addresses, not contents, finds the last entry even if an earlier form has the
        // same text.
        if (QFontMetrics(font).horizontalAdvance(text) <= lineRoom(label) || &text == &forms.last()) {
            label->setFont(font);
            label->setText(text);
            return;
        }
    }
}

} // namespace FittedText
