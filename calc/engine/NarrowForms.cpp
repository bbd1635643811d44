/*
 * Replaces full-width ASCII forms and the ideographic space with their plain ASCII characters and
 * leaves other characters as they are. Text without such forms is returned unchanged.
 */
#include "NarrowForms.h"

#include <algorithm>

namespace NarrowForms {
namespace {

constexpr char16_t kFirstWide = 0xFF01;     // ！
constexpr char16_t kLastWide = 0xFF5E;      // ～
constexpr char16_t kWideOffset = 0xFF01 - u'!';
constexpr char16_t kIdeographicSpace = 0x3000;

bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= kFirstWide && u <= kLastWide) || u == kIdeographicSpace;
}

QChar narrow(QChar c)
{
    const char16_t u = c.unicode();
    if (u == kIdeographicSpace)
        return u' ';
    // Both ranges run in the same order, so one subtraction fits all: U+FF11 less 0xFEE0 is
    // U+0031, the digit 1.
    if (u >= kFirstWide && u <= kLastWide)
        return QChar(char16_t(u - kWideOffset));
    return c;
}

} // namespace

bool hasWideForms(const QString& text) { return std::any_of(text.begin(), text.end(), isWide); }

QString narrowed(const QString& text)
{
    if (!hasWideForms(text))
        return text;
    QString result = text;
    std::transform(result.begin(), result.end(), result.begin(), narrow);
    return result;
}

} // namespace NarrowForms
