#pragma once
#include <Component.h>

#include <QDate>
#include <QString>

// The three lines under the month grid: the lunar year's animal, the lunar date and the
// stem-and-branch names of year, month and day, as the calendar control computes them.
namespace LunarCaption {

// The solar years the window lets through to the control.
inline constexpr int kFirstYear = 1901;
inline constexpr int kLastYear = 2049;
bool isConvertible(int solarYear);

QString outOfRangeText();
// Shown when the window could not create its calendar control.
QString controlMissingText();

struct LunarDate {
    QString animal;
    int year = 0;
    int month = 0;
    int day = 0;
    QString gzYear, gzMonth, gzDay;
};
QString captionOf(const LunarDate& date);

// Hands `selected` to the control by dispatch id (day, month and year written as text),
// converts, and builds the caption from the control's result properties.
QString convert(component::IDispatch* control, QDate selected);

} // namespace LunarCaption
