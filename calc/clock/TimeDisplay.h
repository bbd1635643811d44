#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>

// The clock window's running display: the long date, an ideographic space, then the time
// on the 12-hour clock as "HH:MM:SS AM".
QString timeDisplay(const QDateTime& local, const QLocale& locale);
