#pragma once
#include <QString>

// English cheque wording: "One thousand, two hundred thirty-four and 50/100".

inline const QString kEnglishError = QStringLiteral("#Error#");

// Meant for 0 up to below 10^15; from 16 integer digits on, and for a value that is no
// number, the text is kEnglishError. A negative amount reads "Minus " and the words of its
// absolute value.
// The cents are the amount's exact value rounded half away from zero, so they agree with
// the tape's fixed form of it.
QString NumberToEnglish(double amount);
// As NumberToEnglish, with the cents rounded halves to even.
QString NumberToEnglishToEven(double amount);

// What mnuConvertE writes into Label2, from the caption of the total's label Label5: the
// number at its start (separators removed), rounded to cents as written, halves to even.
QString EnglishAmountOfTotalLabel(const QString& label5Caption);
