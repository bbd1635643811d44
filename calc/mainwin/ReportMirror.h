#pragma once
#include <QString>

// The report window's list as the tape sees it: it mirrors the tape row for row.
class ReportMirror {
public:
    virtual ~ReportMirror() = default;
    virtual int rowCount() const = 0;
    virtual void appendRow(int number, const QString& expression, const QString& result) = 0;
    // Refills the list from the tape.
    virtual void refreshFromTape() = 0;
    virtual void clearRows() = 0;
};

// Creates the report window on first reference.
class ReportProvider {
public:
    virtual ~ReportProvider() = default;
    // The report, created (and filled from the tape) when it did not exist; createdNow says which.
    virtual ReportMirror* report(bool& createdNow) = 0;
    // The report if it exists, without creating it.
    virtual ReportMirror* existingReport() = 0;
};
