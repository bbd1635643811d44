/*
 * Collects equations from four text boxes, passes their rows to the solver and turns the answer
 * into label texts or a message. mEqCount is both the number of equations taken and the index of
 * the next row. Showing the solution of a complete system sets it back to 0, so the next add
 * starts a new list. The mode decides how many equations are needed and whether the z box is
 * checked.
 */
#include "EquationTab.h"
#include "NumberFormats.h"
#include "ToolsNumbers.h"

#include <cmath>
#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Joins several lambdas into one callable, so std::visit can pick the one that matches the type a
// variant holds. The guide below deduces the lambda types.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

EquationTab::EquationTab(Dialogs& dialogs, const QLocale& locale) : mDialogs(dialogs), mLocale(locale) {}

void EquationTab::say(const QString& text) { mDialogs.message(text, AppTitle, MsgIcon::None, MsgButtons::Ok); }

bool EquationTab::boxesNumeric(const Boxes& boxes)
{
    // Stops at the first bad box, so the user gets one message however many are wrong.
    for (int i = 0; i < 4; ++i) {
        if (i == 2 && !mThreeUnknowns)
            continue; // the hidden z box
        const auto value = ToolsNumbers::numericValue(boxes[size_t(i)], mLocale);
        // A value beyond the single range could not be stored: bad data too.
        if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max())) {
            say(QStringLiteral("请检查输入的数据！"));
            return false;
        }
    }
    return true;
}

QString EquationTab::equationText(const std::array<double, 4>& values) const
{
    const QString names[4] = {QStringLiteral("x"), QStringLiteral("y"),
                              mThreeUnknowns ? QStringLiteral("z =") : QStringLiteral("="), QString()};
    QString s;
    // Builds the line term by term: 1, -2, 3, 4 with three unknowns gives "x-2y+3z =4". A plus
    // sign is dropped at the start and after the equals sign.
    for (int i = 0; i < 4; ++i) {
        const double v = values[size_t(i)];
        QString sign = v < 0 ? QStringLiteral("-") : QStringLiteral("+");
        if ((i == 0 || i == 3) && sign == u'+')
            sign.clear();
        if (i == 2 && !mThreeUnknowns) {
            s += names[i]; // sign 3 is always empty here
            continue;
        }
        s += sign;
        // A coefficient of 1 or -1 shows just its sign and name. The right side has no name after
        // it, so its 1 must be written.
        if (std::fabs(v) != 1 || i == 3)
            s += NumberFormats::general(std::fabs(v), mLocale);
        s += names[i];
    }
    return s;
}

bool EquationTab::add(const Boxes& boxes)
{
    // A count of 0 means a new system, so the old equations are cleared from the label, even if
    // the boxes are refused below.
    if (mEqCount == 0)
        fmuLabel4.clear();
    if ((mEqCount == 3 && mThreeUnknowns) || (mEqCount == 2 && !mThreeUnknowns)) {
        say(QStringLiteral("天啊，还要添加什么呀！？"));
        return false;
    }
    if (!boxesNumeric(boxes))
        return false;
    // The text is made from the double values, while mRows keeps them rounded to float for the
    // solver.
    std::array<double, 4> values{};
    for (size_t i = 0; i < 4; ++i) {
        const auto numeric = ToolsNumbers::numericValue(boxes[i], mLocale);
        values[i] = numeric ? *numeric : ToolsNumbers::leadingValue(boxes[i]);
        // The unchecked z box of the two-unknown mode may hold anything; keep it storable.
        const float stored = float(values[i]);
        mRows[size_t(mEqCount)][i] = std::isfinite(stored) ? stored : 0.0f;
    }
    fmuLabel4 += equationText(values) + kCrLf;
    // The count hasn't moved yet, so adding the first equation gives 0 + 2 and the caption asks
    // for number 2.
    frameCaption = QStringLiteral("方程式") + QString::number(mEqCount + 2);
    ++mEqCount;
    return true;
}

bool EquationTab::systemComplete() const
{
    return (mThreeUnknowns && mEqCount == 3) || (!mThreeUnknowns && mEqCount == 2);
}

void EquationTab::show(const EquationSolver::Solution& s)
{
    fmuLabel5 = QStringLiteral("X = ") + NumberFormats::upToFourDecimals(s.x, mLocale);
    fmuLabel6 = QStringLiteral("Y = ") + NumberFormats::upToFourDecimals(s.y, mLocale);
    fmuLabel7 = mThreeUnknowns ? QStringLiteral("Z = ") + NumberFormats::upToFourDecimals(s.z, mLocale) : QString();
    // Only a complete system ends the list; after an early solve the count stays and more
    // equations can be added. mRows isn't cleared, so solving again uses the same rows.
    if (systemComplete()) {
        mEqCount = 0;
        frameCaption.clear();
    }
}

void EquationTab::showError(const EquationSolver::ArithmeticError& error)
{
    // A number that isn't negative gets a leading space in the sign's place, so error 11 reads
    // "Error #  11".
    const QString number = (error.number >= 0 ? QStringLiteral(" ") : QString()) + QString::number(error.number);
    mDialogs.message(QStringLiteral("Error # ") + number + QStringLiteral(" 公式或数据可能有错 ") +
                         QString::fromLatin1(ErrorSource) + QStringLiteral("\r") + error.description,
                     QStringLiteral("Error"), MsgIcon::None, MsgButtons::Ok);
}

void EquationTab::SolveEquations()
{
    using namespace EquationSolver;
    // std::visit needs a handler for every type in the variant. Both systems share these two;
    // solveTwo can also return Singular and so needs a third.
    const auto onSolution = [this](const Solution& s) { show(s); };
    const auto onError = [this](const ArithmeticError& e) { showError(e); };
    if (mThreeUnknowns) {
        std::visit(Overloaded{onSolution, onError}, solveThree(mRows));
        return;
    }
    const auto onSingular = [this](Singular kind) {
        say(kind == Singular::Infinite ? QStringLiteral("方程无穷解。") : QStringLiteral("方程无解。"));
    };
    std::visit(Overloaded{onSolution, onSingular, onError}, solveTwo(mRows));
}

void EquationTab::clear()
{
    mRows = {};
    fmuLabel4.clear();
    fmuLabel5.clear();
    fmuLabel6.clear();
    fmuLabel7.clear();
    // The next add then fills row 0 again. The chosen mode is left as it is.
    mEqCount = 0;
}
