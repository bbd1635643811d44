#include "FittedText.h"

#include <QFontMetrics>
#include <QLabel>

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

} // namespace FittedText
