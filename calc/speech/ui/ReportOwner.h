#pragma once

// What the report window needs of the main window whose tape it mirrors.
class ReportOwner {
public:
    virtual ~ReportOwner() = default;
    // The reading style: Option1 "朗读数值" (true) or Option2 "朗读数字".
    virtual bool readsValues() const = 0;
    // Selects tape record `row` (1-based, as the report numbers it) and scrolls it into view.
    virtual void selectTapeRecord(int row) = 0;
};
