#pragma once
#include <QLocale>
#include <QString>
#include <optional>

// How the tools window reads the numbers typed into its boxes.
namespace ToolsNumbers {

// The value of a text that is numeric in the locale's sense (sign, decimal point, exponent,
// blanks around it); nothing for any other text and for values beyond the double range.
std::optional<double> numericValue(const QString& text, const QLocale& locale = QLocale());
// The longest leading decimal number (blanks, sign, digits, ".", exponent); 0 when there is none.
double leadingValue(const QString& text);

} // namespace ToolsNumbers
