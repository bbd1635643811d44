// Any six 32-bit integers to both calendar conversions: the messages may say the input is
// wrong, the result must still be a date the tables hold, with names in range.
#include "FuzzSupport.h"
#include "LunarCalendar.h"

namespace {

void checkResult(const lunavex::CalendarResult& r)
{
    FUZZ_CHECK(r.weekDay >= 0 && r.weekDay < 7);
    for (int p = lunavex::YearPillar; p <= lunavex::HourPillar; ++p) {
        FUZZ_CHECK(r.stems[p] >= 0 && r.stems[p] < 10);
        FUZZ_CHECK(r.branches[p] >= 0 && r.branches[p] < 12);
        r.pillarName(lunavex::Pillar(p));
    }
    r.weekDayName();
    r.animalName();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    int v[6];
    for (int& x : v)
        x = in.ConsumeIntegral<int32_t>();
    int messages = 0;
    lunavex::LunarCalendar calendar([&messages](const QString&) { ++messages; });

    checkResult(calendar.ConvertSolarToLunar(v[0], v[1], v[2], v[3]));
    if (const auto solar = calendar.ConvertLunarToSolar(v[0], v[1], v[2], v[4] & 1, v[5]))
        checkResult(*solar);
    return 0;
}
