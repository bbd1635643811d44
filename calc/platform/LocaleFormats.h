#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

// Date and time texts in the user's locale, from the locale's own patterns, with only the
// fields the program means: no time zone, and none of the pattern letters Qt does not fill in
// (which it would copy into the text as they stand).
namespace LocaleFormats {

// The pattern without its time-zone field (and the brackets and separators that only went
// with it) and without letters Qt does not know; a day period ("B", "b") becomes AM/PM.
QString withoutZoneOrUnknownFields(const QString& pattern);

// The general date form: the short date, a space, the long time without its time zone.
QString generalDate(const QDateTime& local, const QLocale& locale);
// Shorter, for where the general form has no room: the short date and the 24-hour time
// "HH:mm:ss", in the locale's digits.
QString compactDateTime(const QDateTime& local, const QLocale& locale);

} // namespace LocaleFormats
