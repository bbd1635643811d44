#pragma once
#include <QString>
#include <optional>

// Chinese capital numerals (大写) for amounts of money and for spoken numbers.
// `speechMode` is the program-wide SpeechMode: while set, the integer text gets no 元.

// The capital digit 零..玖 for 0..9; the empty text for any other value.
QString ChineseDigit(int digit);

// Up to eight integer digits (in a 万 group and a ones group) and two decimals (角, 分).
// A text is read digit by digit as written, leading zeros included; 0 gives the empty text
// and a negative value 负 followed by the text of its absolute value.
QString ChineseGroups(const QString& number, bool speechMode);
QString ChineseGroups(double number, bool speechMode);

// An amount written with a decimal point ("123456789.12"); nine or more integer digits are
// split at 亿. The part above 亿 never carries 元; an amount with no 元 below 亿 gets it
// right after 亿 (壹亿元零分).
QString ChineseAmount(const QString& amount);

// A run of decimal digits read as a whole number, split at 亿 from nine digits on (亿亿
// from seventeen). A low part that begins with 0 is joined by 零 (壹亿零壹); a high part of
// 0 is left out. 0 gives the empty text.
QString ReadingSplit(const QString& digits, bool speechMode);

// The message mnuConvertC shows for a total it cannot convert.
inline const QString kCapitalTooLargeMessage = QStringLiteral("只能转换16位以下的数值。");

// What mnuConvertC writes into Label2 for the total TotalValue, or nothing when the total
// is above 10^16 (the window then shows kCapitalTooLargeMessage). Clears SpeechMode.
std::optional<QString> CapitalAmountOfTotal(double TotalValue, bool& SpeechMode);
