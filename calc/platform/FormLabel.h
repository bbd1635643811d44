#pragma once
#include <QLabel>
#include <optional>

// A label as the forms use it: fore colour, an optional painted back colour (none means
// transparent), an optional border, click, double click, press and move events. With a
// symbol font it draws its one-character text as an icon in the fore colour.
class FormLabel : public QLabel {
    Q_OBJECT
public:
    explicit FormLabel(QWidget* parent = nullptr);

    void setForeColor(const QColor& color);
    QColor foreColor() const { return m_fore; }
    void setBackColor(std::optional<QColor> color);
    std::optional<QColor> backColor() const { return m_back; }
    void setBordered(bool bordered);
    bool isBordered() const { return m_bordered; }
    void setSymbolFont(const QString& family) { m_symbolFont = family; update(); }
    const QString& symbolFont() const { return m_symbolFont; }

signals:
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button, QPoint globalPos);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_fore = Qt::black;
    std::optional<QColor> m_back;
    QString m_symbolFont;
    bool m_bordered = false;
    bool m_pressed = false;
};
