#pragma once
#include "NumberFormats.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

// How the converter's boxes show their full-precision texts.
namespace ConvertDisplay {

struct Options {
    bool unformatted = false; // the text itself
    bool scientific = false;  // in the scientific pattern, else plain with separators
    int decimals = 2;         // plain notation's decimal places
    QString sciPattern;       // "0.00E+" for two decimals
};

// "0." followed by `decimals` zeros and "E+"; "0E+" with no decimals.
QString sciPattern(int decimals);
// What a box shows for `valueText`; nothing when a formatted display has no number to show,
// so the box keeps what it shows.
// An overflow shows as "INF" in every display.
std::optional<QString> boxText(const QString& valueText, const Options& options, NumberFormats::Negatives negatives,
                               const QLocale& locale = QLocale());
// A form of `shown` that `fits` its box and reads as the same number: `shown` itself, else the
// value of `valueText` in the scientific form with as many of `decimals` as fit; nothing when
// no such form fits (the box then elides the text visibly).
std::optional<QString> fitted(const QString& shown, const QString& valueText, int decimals,
                              const std::function<bool(const QString&)>& fits, const QLocale& locale = QLocale());

} // namespace ConvertDisplay
