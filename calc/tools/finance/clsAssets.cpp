#include "clsAssets.h"

#include <array>

namespace {

using Routine = void (clsAssets::*)();

struct Entry {
    const char* name;
    Routine routine;
};

// In the order of the calculation list.
constexpr std::array<Entry, 10> kRoutines{{
    {"Saving", &clsAssets::Saving},
    {"LoanInterests", &clsAssets::LoanInterests},
    {"CaptalGainRate", &clsAssets::CaptalGainRate},
    {"LoanPeriod", &clsAssets::LoanPeriod},
    {"SYD1", &clsAssets::SYD1},
    {"SLN1", &clsAssets::SLN1},
    {"Pv1", &clsAssets::Pv1},
    {"Ppmt1", &clsAssets::Ppmt1},
    {"pmt1", &clsAssets::pmt1},
    {"Npv1", &clsAssets::Npv1},
}};

} // namespace

clsAssets::clsAssets(Dialogs& dialogs) : m_dialogs(dialogs) {}

const QStringList& clsAssets::routineNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Entry& e : kRoutines)
            list << QString::fromLatin1(e.name);
        return list;
    }();
    return names;
}

bool clsAssets::run(int index)
{
    if (index < 0 || index >= int(kRoutines.size()))
        return false;
    (this->*kRoutines[size_t(index)].routine)();
    return true;
}

bool clsAssets::run(const QString& routineName)
{
    return run(int(routineNames().indexOf(routineName)));
}

void clsAssets::Saving() {}
void clsAssets::LoanInterests() {}
void clsAssets::CaptalGainRate() {}
void clsAssets::LoanPeriod() {}
void clsAssets::SYD1() {}
void clsAssets::SLN1() {}
void clsAssets::Pv1() {}
void clsAssets::Ppmt1() {}
void clsAssets::pmt1() {}
void clsAssets::Npv1() {}
