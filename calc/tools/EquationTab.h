#pragma once
#include "Dialogs.h"
#include "EquationSolver.h"

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>

// The equation tab's state and handlers: the equations entered so far, the solution texts
// and the frame caption. The window shows these texts; nbx3 prints them.
class EquationTab {
public:
    using Boxes = std::array<QString, 4>; // textInput 1 to 4

    explicit EquationTab(Dialogs& dialogs, const QLocale& locale = QLocale());

    // fmuOption1 / fmuOption2: the mode only; the count, rows and boxes stay.
    void selectThreeUnknowns() { mThreeUnknowns = true; }
    void selectTwoUnknowns() { mThreeUnknowns = false; }
    bool threeUnknowns() const { return mThreeUnknowns; }

    // fmuBtnAdd: true when the equation was taken (the four boxes are then emptied).
    bool add(const Boxes& boxes);
    // fmuBtnEvalu.
    void SolveEquations();
    // fmuBtnClear: rows to zero and the labels emptied; the frame caption stays.
    void clear();

    int16_t mEqCount = 0;
    EquationSolver::Rows mRows{};

    // The texts of fmuLabel4 to fmuLabel7 and fmuFrame1's caption.
    QString fmuLabel4;
    QString fmuLabel5 = QStringLiteral(" x =");
    QString fmuLabel6 = QStringLiteral(" y =");
    QString fmuLabel7 = QStringLiteral(" z =");
    QString frameCaption = QStringLiteral("方程式 1");

    // The source the error box names: the program, as the runtime names it.
    static constexpr const char* ErrorSource = "numbrix3";

private:
    bool boxesNumeric(const Boxes& boxes);
    QString equationText(const std::array<double, 4>& values) const;
    void show(const EquationSolver::Solution& s);
    void showError(const EquationSolver::ArithmeticError& error);
    void say(const QString& text);
    bool systemComplete() const;

    Dialogs& mDialogs;
    QLocale mLocale;
    bool mThreeUnknowns = true;
};
