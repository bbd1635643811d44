#include "TapeViews.h"
#include "FontMap.h"
#include "QuietScrollBar.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {

// Column headers measured in the font they are drawn in. Qt measures every header in bold,
// for the bold it draws a highlighted section in; these never highlight, and the bold font
// would be loaded for the measure alone.
// Their labels start as the layout expects: after a text margin of 6 pixels and the text's
// leading blanks at the width of the list's own font. The hint picture over the tape's first
// header sits in those blanks; the style's narrower margin put the first character under it.
class TapeHeader : public QHeaderView {
public:
    TapeHeader(QWidget* parent, int blankWidth)
        : QHeaderView(Qt::Horizontal, parent), m_blankWidth(blankWidth)
    {
        setHighlightSections(false);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QAbstractItemModel* columns = model();
        if (!columns)
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.fontMetrics = fontMetrics();
        option.text = columns->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }

    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        if (!rect.isValid())
            return;
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        qsizetype blanks = 0;
        while (blanks < option.text.size() && option.text.at(blanks) == u' ')
            ++blanks;
        option.text.remove(0, blanks);
        option.rect = rect.adjusted(kTextMargin + int(blanks) * m_blankWidth, 0, -kTextMargin, 0);
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }

private:
    static constexpr int kTextMargin = 6;
    int m_blankWidth;
};

} // namespace

TapeView::TapeView(QWidget* parent)
    : QTableView(parent)
{
    setFont(FontMap::font(QStringLiteral("Arial"), 9));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A list of rows: the arrows move between them, Tab leaves the list instead of trapping
    // the keyboard in its cells.
    setTabKeyNavigation(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 2);
    auto* columns = new TapeHeader(this, fontMetrics().horizontalAdvance(u' '));
    setHorizontalHeader(columns);
    columns->setFont(FontMap::chinese(9));
    columns->setSectionsClickable(true);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setVerticalScrollBar(new QuietScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new QuietScrollBar(Qt::Horizontal));
    // They fill their whole rectangles: their repaints need nothing behind them repainted.
    // (Set once they are in place: taking a scroll bar in resets the attribute.)
    verticalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void TapeView::selectRow1(int row)
{
    QAbstractItemModel* rows = model();
    if (!rows || row < 1 || row > rows->rowCount())
        return;
    const QModelIndex index = rows->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void TapeView::cancelEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()))
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TapeView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == model()->rowCount() - 1)
        scrollTo(current);
}
