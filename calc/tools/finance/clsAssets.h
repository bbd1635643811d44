#pragma once
#include "Dialogs.h"

#include <QString>
#include <QStringList>

// The financial calculator's ten interactive routines. Each asks for its inputs one at a
// time through the Dialogs layer, computes and shows the result; nothing outlives a run.
class clsAssets {
public:
    explicit clsAssets(Dialogs& dialogs);

    void Saving();
    void LoanInterests();
    void CaptalGainRate();
    void LoanPeriod();
    void SYD1();
    void SLN1();
    void Pv1();
    void Ppmt1();
    void pmt1();
    void Npv1();

    // The routines' names in the order of the calculation list (index 0 is Saving).
    static const QStringList& routineNames();
    // Runs the routine at that list index, or of that name; false when there is none.
    bool run(int index);
    bool run(const QString& routineName);

private:
    Dialogs& m_dialogs;
};
