/*
 * Works out sizes, places and colours for the window's modes, in twips and without touching a
 * widget: the caller passes in the present state and applies the returned values.
 */
#include "WindowModes.h"

namespace WindowModes {
namespace {
constexpr int kSmallLeft = 300;
constexpr int kSmallTop = 0;
constexpr QPoint kLargeEntry(400, 500);
constexpr QPoint kLargeResult(615, 810);
} // namespace

SizeState sizeState(QSize twipsSize)
{
    // Height decides first; width only tells the other two states apart.
    if (isSmall(twipsSize.height()))
        return SizeState::Small;
    return twipsSize.width() >= kLargeWidth ? SizeState::Large : SizeState::RecordClosed;
}

RecordToggle recordToggle(int widthTwips)
{
    const int next = widthTwips >= kLargeWidth ? kRecordClosedWidth : kLargeWidth;
    return {next, recordGlyph(next)};
}

QString recordGlyph(int widthTwips) { return widthTwips >= kLargeWidth ? QStringLiteral("3") : QStringLiteral("4"); }

SmallWindow smallWindow(int entryWidth, int resultWidth)
{
    // Entry and result sit side by side: widths 3000 and 2000 give a window 5000 wide with the
    // result at x 3000.
    return {QRect(kSmallLeft, kSmallTop, entryWidth + resultWidth, kSmallHeight), QPoint(0, 0), QPoint(entryWidth, 0),
            ResultLook{QStringLiteral("arial"), 10, kTeal, kCyan}};
}

LargeWindow largeWindow()
{
    return {QSize(kLargeWidth, kLargeHeight), kLargeEntry, kLargeResult,
            ResultLook{QStringLiteral("impact"), 16, std::nullopt, Qt::black}};
}

BackgroundSwitch backgroundSwitch(bool panelVisibleNow)
{
    if (panelVisibleNow)
        return {false, kGreen, QColor(Qt::black)};
    // No result colour here: the caller then leaves the result's as it is.
    return {true, kCyan, std::nullopt};
}

QRect hoverRectOver(const QRect& rectNow, const QRect& label)
{
    if (rectNow.left() == label.left())
        return rectNow;
    // The frame takes the label's place and width but keeps its own height.
    return QRect(label.left(), label.top(), label.width(), rectNow.height());
}

} // namespace WindowModes
