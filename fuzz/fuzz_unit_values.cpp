// Any text typed into a converter box, in each kind of locale, converted from any unit of
// any category: a number gives every other box a number, anything else changes nothing.
#include "FuzzSupport.h"
#include "UnitCatalogue.h"
#include "UnitConversion.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QLocale locale = fuzz::locale(in);
    const UnitCategory& category = UnitCatalogue::category(in.ConsumeIntegralInRange(0, UnitCatalogue::kCategoryCount - 1));
    const int source = in.ConsumeIntegralInRange(0, category.unitCount() - 1);
    const QString text = fuzz::rest(in);

    const std::optional<double> value = UnitConversion::readValue(text, locale);
    if (value)
        FUZZ_CHECK(std::isfinite(*value));

    ValueTexts boxes;
    boxes.fill(QStringLiteral("kept"));
    const bool recomputed = UnitConversion::convertTyped(category, source, text, boxes, locale);
    FUZZ_CHECK(recomputed == value.has_value());
    for (int k = 0; k < UnitCatalogue::kMaxUnits; ++k) {
        if (k == source && !text.isEmpty())
            FUZZ_CHECK(boxes[size_t(k)] == text);
        else if (!recomputed || k >= category.unitCount())
            FUZZ_CHECK(boxes[size_t(k)] == QLatin1String("kept"));
        else
            FUZZ_CHECK(boxes[size_t(k)] != QLatin1String("kept"));
    }
    return 0;
}
