#pragma once
#include <QTableView>

// A view of the tape as a flat list in details view: rows of one height under clickable
// column headers, one row selected at a time. A table view, since a tree view lays out
// every row again on each insert, and the tape only grows at its end.
class TapeView : public QTableView {
    Q_OBJECT
public:
    explicit TapeView(QWidget* parent = nullptr);

    QHeaderView* header() const { return horizontalHeader(); }
    // Selects 1-based row `row` and scrolls it into view; a row out of range does nothing.
    void selectRow1(int row);
    // Closes an open in-place editor as Escape does, keeping the row's old text; the editor
    // goes once control is back in the event loop.
    void cancelEdit();

protected:
    // The scroll bars appear after the row that needed them was scrolled to, and take the
    // room it was shown in: a newest row that was current is scrolled to again.
    void resizeEvent(QResizeEvent* event) override;
};
