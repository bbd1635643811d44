#pragma once
#include <QDateTime>
#include <QStringView>
#include <optional>

// The daytime reply: one line whose first ":" follows the hour of "YY-MM-DD HH:MM:SS", in UTC.
namespace TimeReply {

// The date and time the reply carries, as UTC; none when it has no ":" or its six fields do
// not make a real date and time (year 2000 + YY).
std::optional<QDateTime> parse(QStringView reply);

} // namespace TimeReply
