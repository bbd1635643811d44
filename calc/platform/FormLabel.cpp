#include "FormLabel.h"
#include "GlyphIcons.h"

#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent)
    : QLabel(parent)
{
    setMouseTracking(true);
    setForeColor(m_fore);
}

void FormLabel::setForeColor(const QColor& color)
{
    m_fore = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
    update();
}

void FormLabel::setBackColor(std::optional<QColor> color)
{
    m_back = color;
    setAutoFillBackground(false); // painted in paintEvent, under the border
    update();
}

void FormLabel::setBordered(bool bordered)
{
    m_bordered = bordered;
    update();
}

void FormLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter p(this);
        if (m_back)
            p.fillRect(rect(), *m_back);
        if (m_bordered) {
            p.setPen(QColor(128, 128, 128));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        if (!m_symbolFont.isEmpty()) {
            if (!text().isEmpty())
                GlyphIcons::paint(p, QRectF(rect()).adjusted(1, 1, -1, -1), m_symbolFont, text().at(0), m_fore);
            return;
        }
    }
    QLabel::paintEvent(event);
}

void FormLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    emit mousePressed(event->button(), event->globalPosition().toPoint());
    event->accept();
}

void FormLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressed = false;
    event->accept();
}

void FormLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit doubleClicked();
    event->accept();
}

void FormLabel::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}
