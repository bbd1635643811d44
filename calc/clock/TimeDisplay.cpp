#include "TimeDisplay.h"

QString timeDisplay(const QDateTime& local, const QLocale& locale)
{
    // QTime's own format, not the locale's: the AM/PM marker stays "AM"/"PM" in every language.
    return locale.toString(local.date(), QLocale::LongFormat) + QChar(0x3000) +
           local.time().toString(QStringLiteral("hh:mm:ss AP"));
}
