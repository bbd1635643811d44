#pragma once
#include <QPointer>
#include <QWidget>

// The keyboard focus drawn around the focused control of any window: two bands outside it,
// black against the control and yellow around that, so one band stands out by
// far more than 3:1 from whatever lies there (the light background picture, a black label,
// a white list, a dark neighbour one pixel away). It shows once the keyboard moves the focus (Tab, Shift+Tab, a shortcut)
// and goes when the mouse takes it, as a focus that only follows a click needs no frame.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    // The black band is a pixel wider: where the control's own dark edge takes one of its
    // pixels, two still stand out from a light ground.
    static constexpr int kBlackBand = 3;
    static constexpr int kYellowBand = 2;

    // Follows the focus in every window of the application from now on; once is enough.
    static void install();
    // The ring, while one has been made (tests look at it).
    static FocusRing* instance();
    QWidget* target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* parent);
    static void focusMoved(QWidget* widget, Qt::FocusReason reason);
    void surround(QWidget* target);
    void followTarget();

    QPointer<QWidget> m_target;
    bool m_keyboard = false;
};
