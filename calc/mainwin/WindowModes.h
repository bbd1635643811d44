#pragma once
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

// The main window's shapes and looks as data, in twips: the record-window toggle, the one-line
// small window and the way back, the background switch and the hover highlighting. The window
// applies them (ExpressionFormModes.cpp); here they can be checked without one.
namespace WindowModes {

constexpr int kLargeWidth = 10440;
constexpr int kLargeHeight = 3000;
constexpr int kRecordClosedWidth = 5200;
constexpr int kSmallHeight = 300;
// Below this height the window is the small one.
constexpr int kSmallBelow = 500;

const QColor kGreen(0, 255, 0);
const QColor kMediumGreen(0, 192, 0);
const QColor kCyan(0, 255, 255);
const QColor kTeal(0, 128, 128);

enum class SizeState { Large, RecordClosed, Small };
// The size state follows from the window's size alone.
SizeState sizeState(QSize twipsSize);
inline bool isSmall(int heightTwips) { return heightTwips < kSmallBelow; }

struct RecordToggle {
    int width;
    QString glyph; // of lblGroup 12, in its symbol font
};
// From the full width to the cut one and back; any narrower width counts as cut.
RecordToggle recordToggle(int widthTwips);
// The toggle's glyph for a large window of this width: "3" while the tape shows, "4" while
// it is cut off.
QString recordGlyph(int widthTwips);

struct ResultLook {
    QString family;
    double points;
    std::optional<QColor> back; // none: transparent
    QColor fore;
};

struct SmallWindow {
    QRect window; // on the screen
    QPoint entry; // ExprText, in the window
    QPoint result; // lblResult, in the window
    ResultLook look;
};
// One line: the entry box at the left, the result beside it, at the screen's top left.
SmallWindow smallWindow(int entryWidth, int resultWidth);

struct LargeWindow {
    QSize size; // the window keeps its position
    QPoint entry;
    QPoint result;
    ResultLook look;
};
LargeWindow largeWindow();

struct BackgroundSwitch {
    bool panelVisible; // Shape1 0
    QColor entryFore; // ExprText's text
    std::optional<QColor> resultFore; // lblResult's text; none: unchanged
};
BackgroundSwitch backgroundSwitch(bool panelVisibleNow);

// Command labels lblGroup 6 to 11 carry the hover rectangle; 6 to 12 are recoloured.
constexpr int kFirstRectCommand = 6;
constexpr int kLastRectCommand = 11;
constexpr int kLastRecolouredCommand = 12;
inline bool carriesHoverRect(int index) { return index >= kFirstRectCommand && index <= kLastRectCommand; }
// lblGroup 4 and 5 take the speaker labels' pointer.
inline bool takesSpeakerPointer(int index) { return index == 4 || index == 5; }

// The hover rectangle after the mouse came over a command label: it takes the label's left,
// top and width when its left differs, and keeps its own height.
QRect hoverRectOver(const QRect& rectNow, const QRect& label);
// A label already lit is left as it is, so moving within it repaints nothing.
inline bool needsLighting(const QColor& labelFore) { return labelFore != kGreen; }

} // namespace WindowModes
