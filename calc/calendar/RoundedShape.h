#pragma once
#include <QColor>
#include <QWidget>

// A rounded rectangle with a fill and a border colour, drawn under the controls placed on
// it. Like a form's shape it takes no mouse input: the window under it sees the moves.
class RoundedShape : public QWidget {
public:
    RoundedShape(const QColor& fill, const QColor& border, QWidget* parent = nullptr);

    void setFillColor(const QColor& color);
    QColor fillColor() const { return m_fill; }
    QColor borderColor() const { return m_border; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
};
