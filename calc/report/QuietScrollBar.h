#pragma once
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <tuple>

// A scroll bar that draws itself only when its look changes, and otherwise puts back the
// picture of its last look. Each record grows the range and scrolls to the new end, and the
// list then lays its scroll bars out again, which makes Qt repaint them; on a long tape the
// slider already sits at its least length at the bottom. The drawing cost an Enter a third of
// its time: Qt hands each fill taller than 96 rows to its thread pool and waits for it.
class QuietScrollBar final : public QScrollBar {
public:
    explicit QuietScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    // A new range or value repaints only when the slider is no longer where it was drawn.
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;
    // Follows the part under the mouse and the part pressed, as QScrollBar does for its own
    // drawing, so the picture shows them.
    bool event(QEvent* event) override;

private:
    // What a change of range or value can alter: the slider's place and length, and whether
    // there is anything to scroll.
    using Slider = std::pair<QRect, bool>;
    // All the picture shows: the slider, the size, the state, the part lit or pressed, the
    // palette, the direction, and the place in the window (the backdrop under its edges).
    using Look = std::tuple<Slider, QSize, int, int, qint64, bool, QPoint>;

    QStyleOptionSlider plainOption() const;
    QStyleOptionSlider paintOption() const;
    Slider slider() const;
    Look look(const QStyleOptionSlider& option) const;
    QStyle::SubControl partAt(const QPoint& position) const;
    void drawPicture(const QStyleOptionSlider& option);

    QStyle::SubControl m_hovered = QStyle::SC_None;
    QStyle::SubControl m_pressed = QStyle::SC_None;
    bool m_pointerOutsidePressed = false;
    QPixmap m_picture;
    Look m_pictured;
};
