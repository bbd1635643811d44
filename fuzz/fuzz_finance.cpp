// Each financial routine over answers drawn from the input: any text or a cancel in every
// input box, either button in every question. It must end, never crash, and never show a
// figure that is not one ("inf", "nan").
#include "FuzzSupport.h"
#include "clsAssets.h"

namespace {

// The scripted answers, with every box's text looked at on its way.
class FigureCheckingDialogs final : public Dialogs {
public:
    explicit FigureCheckingDialogs(Dialogs& answers) : m_answers(answers) {}
    MsgAnswer message(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons) override
    {
        FUZZ_CHECK(!text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
        FUZZ_CHECK(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
        return m_answers.message(text, title, icon, buttons);
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return m_answers.input(prompt, title, defaultText);
    }

private:
    Dialogs& m_answers;
};

} // namespace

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
    FigureCheckingDialogs checked(dialogs);
    clsAssets assets(checked);
    FUZZ_CHECK(assets.run(routine));
    // The routines ask a bounded number of questions: each asks again only for a new answer.
    FUZZ_CHECK(dialogs.asked <= int(size) + 32);
    return 0;
}
