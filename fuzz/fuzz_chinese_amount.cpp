// Any text as an amount; any double as the tape's total converted to capital numerals.
#include "ChineseAmount.h"
#include "FuzzSupport.h"

#include <cmath>

namespace {

// Capital digits, their units, the sign and the money units: nothing else.
bool onlyCapitalNumerals(const QString& text)
{
    static const QString kAllowed = QStringLiteral("零壹贰叁肆伍陆柒捌玖拾佰仟万亿负元角分");
    for (const QChar c : text)
        if (!kAllowed.contains(c))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const double total = fuzz::anyDouble(in);
    bool speechMode = true;
    const std::optional<QString> capital = CapitalAmountOfTotal(total, speechMode);
    if (std::isfinite(total) && total <= 1e16) {
        FUZZ_CHECK(capital.has_value());
        FUZZ_CHECK(!speechMode);
        FUZZ_CHECK(onlyCapitalNumerals(*capital));
        // A whole cent or more is never read as nothing.
        if (std::fabs(total) >= 0.01)
            FUZZ_CHECK(!capital->isEmpty());
    } else {
        FUZZ_CHECK(!capital.has_value());
    }

    const QString amount = fuzz::rest(in);
    ChineseAmount(amount);
    ChineseGroups(amount, false);
    return 0;
}
