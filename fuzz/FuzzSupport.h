#pragma once
// What every fuzz target shares: texts and locales drawn from the input, a checked
// invariant that aborts (so libFuzzer keeps the input), and scripted dialogs.
#include "Dialogs.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLocale>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

// An invariant of the code under test; a violation is a finding like a crash.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

// A text of up to `maxBytes` bytes of the input, read as UTF-8 (invalid bytes become U+FFFD).
inline QString text(FuzzedDataProvider& in, size_t maxBytes = 256)
{
    return QString::fromStdString(in.ConsumeRandomLengthString(maxBytes));
}

// The rest of the input as a text.
inline QString rest(FuzzedDataProvider& in) { return QString::fromStdString(in.ConsumeRemainingBytesAsString()); }

// The locales whose separators differ in kind: none (C), ",", "." grouping with "," decimals,
// a no-break space, and Chinese.
inline QLocale locale(FuzzedDataProvider& in)
{
    static const QLocale kLocales[] = {
        QLocale::c(),
        QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::French, QLocale::France),
        QLocale(QLocale::Chinese, QLocale::China),
    };
    return kLocales[in.ConsumeIntegralInRange<size_t>(0, std::size(kLocales) - 1)];
}

// Any double, non-finite ones and subnormals included.
inline double anyDouble(FuzzedDataProvider& in)
{
    double d = 0;
    const auto bytes = in.ConsumeBytes<unsigned char>(sizeof d);
    if (!bytes.empty())
        std::memcpy(&d, bytes.data(), bytes.size());
    return d;
}

// Answers every box from the input: a message box gets one of its buttons' answers, an input
// box a text or a cancel. Once the input runs out every input box is cancelled, so a
// routine that asks again and again comes to an end.
class ScriptedDialogs final : public Dialogs {
public:
    explicit ScriptedDialogs(FuzzedDataProvider& in) : m_in(in) {}

    MsgAnswer message(const QString&, const QString&, MsgIcon, MsgButtons buttons) override
    {
        ++shown;
        const bool first = m_in.remaining_bytes() == 0 || m_in.ConsumeBool();
        switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::OkCancel: return first ? MsgAnswer::Ok : MsgAnswer::Cancel;
        case MsgButtons::YesNo: return first ? MsgAnswer::Yes : MsgAnswer::No;
        }
        return MsgAnswer::Ok;
    }

    std::optional<QString> input(const QString&, const QString&, const QString&) override
    {
        ++asked;
        if (m_in.remaining_bytes() == 0 || m_in.ConsumeIntegralInRange<int>(0, 15) == 0)
            return std::nullopt;
        return text(m_in, 64);
    }

    int shown = 0;
    int asked = 0;

private:
    FuzzedDataProvider& m_in;
};

} // namespace fuzz
