#include "PrintModule.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolButton>

#include <algorithm>
#include <type_traits>

extern "C" Q_DECL_EXPORT void numbrix3PaintPrintout(const PrintModule::Printout& printout, QPainter& painter,
                                                    const QRectF& page, const std::function<bool()>& newPage)
{
    static_assert(std::is_same_v<decltype(&numbrix3PaintPrintout), PrintModule::Paint>);
    painter.setFont(printout.font);
    const QFontMetricsF metrics(printout.font, painter.device());
    // Some Chinese faces give less line spacing than their characters are high.
    const qreal em = printout.font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
    const qreal line = std::max(metrics.lineSpacing(), 1.4 * em);
    const qreal headingHeight = 2 * line;
    const qsizetype perPage = std::max<qsizetype>(1, qsizetype((page.height() - headingHeight) / line));
    const qsizetype lines = printout.rows.size() + 1; // the total after the last row
    const qsizetype pages = (lines + perPage - 1) / perPage;

    // The results keep their whole width at the right; the expressions are cut short before them.
    qreal resultWidth = metrics.horizontalAdvance(printout.total);
    for (const auto& row : printout.rows)
        resultWidth = std::max(resultWidth, metrics.horizontalAdvance(row.second));
    resultWidth = std::min(resultWidth, page.width() / 2);
    const qreal gap = 2 * metrics.horizontalAdvance(u'0');
    const qreal expressionWidth = page.width() - resultWidth - gap;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

    for (qsizetype p = 0; p < pages; ++p) {
        if (p > 0 && !newPage())
            return;
        const QRectF heading(page.left(), page.top(), page.width(), line);
        painter.drawText(heading, left, printout.heading);
        painter.drawText(heading, right, QStringLiteral("第 %1 页，共 %2 页").arg(p + 1).arg(pages));
        painter.drawLine(QPointF(page.left(), page.top() + 1.5 * line), QPointF(page.right(), page.top() + 1.5 * line));
        qreal y = page.top() + headingHeight;
        const qsizetype last = std::min(lines, (p + 1) * perPage);
        for (qsizetype i = p * perPage; i < last; ++i, y += line) {
            const QRectF expression(page.left(), y, expressionWidth, line);
            const QRectF result(page.right() - resultWidth, y, resultWidth, line);
            if (i == printout.rows.size()) {
                painter.drawLine(QPointF(result.left(), y), QPointF(result.right(), y));
                painter.drawText(expression, left, QStringLiteral("∑"));
                painter.drawText(result, right, printout.total);
                break;
            }
            const auto& row = printout.rows.at(i);
            painter.drawText(expression, left, metrics.elidedText(row.first, Qt::ElideRight, expressionWidth));
            painter.drawText(result, right, row.second);
        }
    }
}

namespace {
// Qt's preview keeps its commands in a tool bar, which takes no focus, and leaves its fields
// nameless: the keyboard alone reaches every command, 打印 among them, and a screen reader
// hears what each stop is.
void reachableByKeys(QPrintPreviewDialog& preview)
{
    for (QToolButton* button : preview.findChildren<QToolButton*>()) {
        button->setFocusPolicy(Qt::TabFocus);
        if (!button->defaultAction() && button->accessibleName().isEmpty())
            button->setAccessibleName(QStringLiteral("更多命令")); // the overflow of a narrow tool bar
    }
    // A combo box is read by its text, the zoom shown; the field inside it says what it is.
    for (QComboBox* zoom : preview.findChildren<QComboBox*>())
        if (zoom->lineEdit())
            zoom->lineEdit()->setAccessibleName(QStringLiteral("缩放比例"));
    for (QLineEdit* field : preview.findChildren<QLineEdit*>())
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(QStringLiteral("页码"));
    for (QWidget* pages : preview.findChildren<QPrintPreviewWidget*>())
        pages->setAccessibleName(QStringLiteral("打印预览页面"));
    for (QGraphicsView* pages : preview.findChildren<QGraphicsView*>()) {
        pages->setAccessibleName(QStringLiteral("打印预览页面"));
        pages->viewport()->setAccessibleName(pages->accessibleName());
    }
}
} // namespace

extern "C" Q_DECL_EXPORT void numbrix3ShowPrintPreview(const PrintModule::Printout& printout, QWidget* parent)
{
    static_assert(std::is_same_v<decltype(&numbrix3ShowPrintPreview), PrintModule::ShowPreview>);
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowFlag(Qt::WindowStaysOnTopHint); // not behind the topmost calculator
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&printout](QPrinter* target) {
        // A long tape takes a moment to page.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        QPainter painter(target);
        const QRectF page(QPointF(0, 0), target->pageRect(QPrinter::DevicePixel).size());
        numbrix3PaintPrintout(printout, painter, page, [target] { return target->newPage(); });
    });
    reachableByKeys(preview);
    preview.exec();
}
