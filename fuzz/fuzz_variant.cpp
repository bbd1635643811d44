// Any value across a dispatch call: each conversion of an integer, a Boolean or any text,
// and what a host relies on when it writes a value back as text.
#include "FuzzSupport.h"
#include "Variant.h"

using component::Variant;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const auto number = in.ConsumeIntegral<std::int16_t>();
    const Variant integer(number);
    FUZZ_CHECK(integer.toInt16() == number);
    FUZZ_CHECK(integer.toBool() == (number != 0));
    FUZZ_CHECK(Variant(integer.toString()).toInt16() == number);

    const bool flag = in.ConsumeBool();
    FUZZ_CHECK(Variant(Variant(flag).toString()).toBool() == flag);
    FUZZ_CHECK(Variant(flag).toInt16() == (flag ? -1 : 0));

    const Variant text(fuzz::rest(in));
    if (const std::optional<std::int16_t> n = text.toInt16()) {
        // A text that is a number is also a Boolean; the integer it gave reads back as itself.
        FUZZ_CHECK(text.toBool().has_value());
        FUZZ_CHECK(Variant(Variant(*n).toString()).toInt16() == n);
    }
    FUZZ_CHECK(Variant().toInt16() == std::int16_t(0) && Variant().toString().isEmpty());
    return 0;
}
