// Any text typed or pasted into a converter box (full-width forms and overflows included), in
// each kind of locale, converted from any unit of any category and shown in each display: a
// number gives every other box a number or an overflow, anything else changes nothing, and
// every shown form that fits a box reads as the same number.
#include "ConvertDisplay.h"
#include "FuzzSupport.h"
#include "NarrowForms.h"
#include "UnitCatalogue.h"
#include "UnitConversion.h"

#include <cmath>

namespace {

// The shorter form a box of `room` characters shows, checked against the full one.
void checkFitted(const QString& shown, const QString& valueText, int decimals, int room, const QLocale& locale)
{
    const std::optional<QString> fitted = ConvertDisplay::fitted(
        shown, valueText, decimals, [room](const QString& t) { return t.size() <= room; }, locale);
    if (!fitted)
        return;
    FUZZ_CHECK(fitted->size() <= room);
    if (*fitted == shown)
        return;
    const std::optional<double> full = UnitConversion::readValue(valueText, locale);
    // Rounded at its first digits a figure near the largest double may pass it ("2E+308").
    const std::optional<double> shorter = UnitConversion::readTyped(*fitted, locale);
    FUZZ_CHECK(full && shorter);
    FUZZ_CHECK(std::signbit(*full) == std::signbit(*shorter) || *shorter == 0);
    if (std::isinf(*shorter)) {
        FUZZ_CHECK(std::fabs(*full) >= 1e307);
        return;
    }
    // One significant digit at least: within half a unit of the first digit, relatively.
    if (*full != 0 && std::isnormal(*full))
        FUZZ_CHECK(std::fabs(*shorter - *full) <= 0.5 * std::fabs(*full) * 1.000001);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QLocale locale = fuzz::locale(in);
    const UnitCategory& category = UnitCatalogue::category(in.ConsumeIntegralInRange(0, UnitCatalogue::kCategoryCount - 1));
    const int source = in.ConsumeIntegralInRange(0, category.unitCount() - 1);
    const int decimals = in.ConsumeIntegralInRange(0, 32);
    const int room = in.ConsumeIntegralInRange(1, 40);
    const QString text = fuzz::rest(in);

    // Full-width forms read as their ASCII forms, one unit for one.
    const QString narrow = NarrowForms::narrowed(text);
    FUZZ_CHECK(narrow.size() == text.size());
    FUZZ_CHECK(!NarrowForms::hasWideForms(narrow));
    FUZZ_CHECK(NarrowForms::hasWideForms(text) == (narrow != text));

    const std::optional<double> value = UnitConversion::readValue(text, locale);
    const std::optional<double> typed = UnitConversion::readTyped(text, locale);
    if (value)
        FUZZ_CHECK(std::isfinite(*value) && typed && *typed == *value);
    if (typed && !value)
        FUZZ_CHECK(std::isinf(*typed));
    FUZZ_CHECK(UnitConversion::readTyped(narrow, locale) == typed);

    ValueTexts boxes;
    boxes.fill(QStringLiteral("kept"));
    const bool recomputed = UnitConversion::convertTyped(category, source, text, boxes, locale);
    FUZZ_CHECK(recomputed == typed.has_value());
    const ConvertDisplay::Options displays[] = {
        {false, false, decimals, {}},
        {false, true, decimals, ConvertDisplay::sciPattern(decimals)},
        {true, false, decimals, {}},
    };
    for (int k = 0; k < UnitCatalogue::kMaxUnits; ++k) {
        const QString& kept = boxes[size_t(k)];
        if (k == source && !text.isEmpty()) {
            FUZZ_CHECK(kept == text);
            continue;
        }
        if (!recomputed || k >= category.unitCount()) {
            FUZZ_CHECK(kept == QLatin1String("kept"));
            continue;
        }
        FUZZ_CHECK(UnitConversion::isOverflowText(kept) || UnitConversion::readValue(kept, locale));
        for (const ConvertDisplay::Options& display : displays) {
            const std::optional<QString> shown = ConvertDisplay::boxText(kept, display, NumberFormats::Negatives::Brackets, locale);
            FUZZ_CHECK(shown && !shown->isEmpty());
            checkFitted(*shown, kept, decimals, room, locale);
        }
    }
    return 0;
}
