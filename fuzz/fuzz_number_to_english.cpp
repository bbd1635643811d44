// Any double in cheque words, both roundings; any text as the total's label.
#include "FuzzSupport.h"
#include "NumberToEnglish.h"

#include <cmath>

namespace {

void checkWords(double amount, const QString& words)
{
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e15) // meant for 15 integer digits at most
        return;
    FUZZ_CHECK(words != kEnglishError);
    FUZZ_CHECK(words.endsWith(QStringLiteral("/100")));
    FUZZ_CHECK(words.startsWith(QStringLiteral("Minus ")) == (amount < 0 && !words.contains(QStringLiteral("Zero and 00"))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const double amount = fuzz::anyDouble(in);
    checkWords(amount, NumberToEnglish(amount));
    checkWords(amount, NumberToEnglishToEven(amount));
    const QString label = EnglishAmountOfTotalLabel(fuzz::rest(in));
    FUZZ_CHECK(!label.isEmpty());
    return 0;
}
