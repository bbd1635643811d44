// Any double in every display form, in each kind of locale; any text read back as a number.
#include "FuzzSupport.h"
#include "NumberFormats.h"

#include <cmath>

namespace {

// A finite value written in the general form reads back as the value that form writes;
// above the largest double that 15 digits round to, the text is beyond every double.
void checkGeneralReadsBack(double x, const QLocale& locale)
{
    if (!std::isfinite(x) || std::fabs(x) > 1.79769313486231e308)
        return;
    const QString text = NumberFormats::general(x, locale);
    const std::optional<double> back = NumberFormats::readNumber(text, locale);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(NumberFormats::general(*back, locale) == text);
}

// The fixed forms write the same digits, one with the locale's separators and one without.
void checkGroupingOnlyAddsSeparators(double x, int decimals, const QLocale& locale)
{
    QString grouped = NumberFormats::fixedGrouped(x, decimals, locale);
    if (!locale.groupSeparator().isEmpty())
        grouped.remove(locale.groupSeparator());
    FUZZ_CHECK(grouped == NumberFormats::fixed(x, decimals, locale));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const QLocale locale = fuzz::locale(in);
    const double x = fuzz::anyDouble(in);
    const int decimals = in.ConsumeIntegralInRange(0, 20);
    const auto negatives = in.ConsumeBool() ? NumberFormats::Negatives::Brackets : NumberFormats::Negatives::Minus;

    NumberFormats::fixed(x, decimals, locale);
    NumberFormats::generalSingle(x, locale);
    NumberFormats::fixedGroupedSignificant(x, decimals, negatives, locale);
    NumberFormats::scientificShort(x, decimals, locale);
    checkGeneralReadsBack(x, locale);
    checkGroupingOnlyAddsSeparators(x, decimals, locale);

    QLocale::setDefault(locale);
    for (const FormatStyle style : {FormatStyle::General, FormatStyle::Scientific, FormatStyle::Thousands}) {
        DisplayForms::revealed(x, decimals, style);
        DisplayForms::total(x, decimals, style);
    }
    DisplayForms::tapeResult(x, decimals);
    DisplayForms::spoken(x, decimals);

    const std::optional<double> read = NumberFormats::readNumber(fuzz::rest(in), locale);
    if (read)
        checkGeneralReadsBack(*read, locale);
    return 0;
}
