#pragma once
#include <QLabel>
#include <optional>

// A label as the forms use it: fore colour, an optional painted back colour (none means
// transparent), an optional border, click, double click, press and move events. With a
// symbol font it draws its one-character text as an icon in the fore colour.
// A clickable label is a button to the keyboard and to screen readers (FormLabelAccessible);
// the focus shows around it as around every control (FocusRing).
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

    // Reached with Tab, pressed with Space or Enter, a button to screen readers.
    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    // What a click with the left button does, for the keyboard and for screen readers.
    void press();
    // A label whose command is its double click (the small window's way back): the keyboard
    // and screen readers press that instead.
    void setPressedAsDoubleClick(bool asDoubleClick) { m_pressAsDoubleClick = asDoubleClick; }

    // A button that switches something on and off shows its state to screen readers too.
    void setToggleState(std::optional<bool> on);
    std::optional<bool> toggleState() const { return m_toggle; }

    // A label whose text is news (a result, a total): screen readers hear its accessible
    // name followed by its text, once announce() says the text is final, not at each setText.
    // A clickable one is named by what it does; its text follows its description.
    void setLive(bool live);
    bool isLive() const { return m_live; }
    void announce();

signals:
    void clicked();
    void doubleClicked();
    void mousePressed(Qt::MouseButton button, QPoint globalPos);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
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
    bool m_clickable = false;
    bool m_pressAsDoubleClick = false;
    bool m_live = false;
    std::optional<bool> m_toggle;
};

// The keys that press a focused clickable label.
bool isLabelPressKey(int key);
