// Each financial routine over answers drawn from the input: any text or a cancel in every
// input box, either button in every question. It must end, and never crash.
#include "FuzzSupport.h"
#include "clsAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool pinned = [] {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }();
    (void)pinned;
    FuzzedDataProvider in(data, size);
    const int routine = in.ConsumeIntegralInRange<int>(0, int(clsAssets::routineNames().size()) - 1);
    fuzz::ScriptedDialogs dialogs(in);
    clsAssets assets(dialogs);
    FUZZ_CHECK(assets.run(routine));
    // The routines ask a bounded number of questions: each asks again only for a new answer.
    FUZZ_CHECK(dialogs.asked <= int(size) + 32);
    return 0;
}
