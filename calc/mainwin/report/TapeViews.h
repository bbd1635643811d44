#pragma once
class QTreeView;

// What the main window's tape and the report's list share as views of one tape model.
namespace TapeViews {
// Flat rows of one height, single-row selection, Arial 9 rows under a Chinese header.
void setUp(QTreeView* view);
// Selects 1-based row `row` and scrolls it into view; a row out of range does nothing.
void selectRow(QTreeView* view, int row);
} // namespace TapeViews
