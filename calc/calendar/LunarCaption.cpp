/*
 * Turns a solar date into the three-line lunar caption by way of a calendar control reached
 * through dispatch ids. convert writes day, month and year as text, checks the year the control
 * then reports, and only for a year in range calls the conversion and reads the results back.
 * captionOf is kept apart from the control, so the layout can be used with any LunarDate.
 */
#include "LunarCaption.h"

#include <DispatchCalls.h>
#include <LunavexIds.h>

using namespace component;
namespace dispid = lunavex::dispid;

namespace LunarCaption {
namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

Variant read(IDispatch* control, DispId id)
{
    Variant v;
    getProperty(control, id, &v);
    return v;
}

// A value that does not convert to a 16-bit number counts as 0. For the solar year, 0 is below
// kFirstYear, so convert then answers with the out-of-range text.
int readNumber(IDispatch* control, DispId id) { return read(control, id).toInt16().value_or(0); }
QString readText(IDispatch* control, DispId id) { return read(control, id).toString(); }

LunarDate readLunarDate(IDispatch* control)
{
    return LunarDate{readText(control, dispid::Animal),   readNumber(control, dispid::LunarYear),
                     readNumber(control, dispid::LunarMonth), readNumber(control, dispid::LunarDay),
                     readText(control, dispid::GzYear),   readText(control, dispid::GzMonth),
                     readText(control, dispid::GzDay)};
}

} // namespace

bool isConvertible(int solarYear) { return solarYear >= kFirstYear && solarYear <= kLastYear; }

QString outOfRangeText() { return QStringLiteral("农历转换超限.(1901-2049)"); }

QString controlMissingText() { return QStringLiteral("农历控件不可用\r\n(未注册或文件缺失)"); }

// Month and day are padded, the year is not: 2024, 1, 1 gives "2024年01月01日" as the second line.
QString captionOf(const LunarDate& date)
{
    const QString line1 = QStringLiteral(" 农历  (") + date.animal + QStringLiteral(")年");
    const QString line2 = QString::number(date.year) + QStringLiteral("年") + twoDigits(date.month) +
                          QStringLiteral("月") + twoDigits(date.day) + QStringLiteral("日");
    const QString line3 = date.gzYear + QLatin1Char(' ') + date.gzMonth + QLatin1Char(' ') + date.gzDay;
    return line1 + QStringLiteral("\r\n") + line2 + QStringLiteral("\r\n") + line3;
}

QString convert(IDispatch* control, QDate selected)
{
    // The control takes the date as text, day first, as its host's text boxes would give it.
    putProperty(control, dispid::SolarDay, Variant(twoDigits(selected.day())));
    putProperty(control, dispid::SolarMonth, Variant(twoDigits(selected.month())));
    putProperty(control, dispid::SolarYear, Variant(QStringLiteral("%1").arg(selected.year(), 4, 10, QLatin1Char('0'))));
    // Tests the year read back from the control, not the one in `selected`, so the check applies
    // to what the control really holds.
    if (!isConvertible(readNumber(control, dispid::SolarYear)))
        return outOfRangeText();
    // Must come after the three solar properties are set and before the lunar ones are read, since
    // those are its results.
    callMethod(control, dispid::SolarToLunar);
    return captionOf(readLunarDate(control));
}

} // namespace LunarCaption
