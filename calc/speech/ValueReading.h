#pragma once
#include <QString>
#include <functional>

// The value reading: every run of digits of a text becomes Chinese number words with units,
// the digits after a decimal point stay digits, every other character stays as it is.
// 12+3.5=15.5 becomes 壹拾贰+叁.5=壹拾伍.5. `letEventsRun` is called after each run.
QString BuildValueReading(const QString& text, const std::function<void()>& letEventsRun = {});
