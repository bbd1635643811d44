/*
 * Computes loan, annuity, cash flow and depreciation figures as functions without shared state.
 * FV, PV, PMT and NPER each solve one balance equation, pv*(1+r)^n + pmt*t*((1+r)^n - 1)/r + fv =
 * 0, for a different unknown, where t is 1 or 1+r by payment timing. IPMT builds on PMT and FV,
 * and PPMT on PMT and IPMT, so a failure in one passes up as an empty optional. IRR searches
 * numerically for the rate at which the discounted flows sum to zero.
 */
#include "FinancialFunctions.h"

#include <algorithm>
#include <cmath>

namespace FinancialFunctions {
namespace {

// Turns an overflow to infinity or a NaN into an empty optional, which lets the closed formulas
// run without testing each intermediate value.
std::optional<double> finite(double x)
{
    if (std::isfinite(x))
        return x;
    return std::nullopt;
}

// (1+r)^n and (1+r)^n - 1, the latter without cancellation for small rates.
struct Growth {
    double factor;
    double minusOne;
};

Growth growth(double rate, double nper)
{
    // log1p needs a rate above -1. At 0.01 over 12 periods this gives 0.126825 and a factor of
    // 1.126825.
    if (rate > -1) {
        const double minusOne = std::expm1(nper * std::log1p(rate));
        return {minusOne + 1, minusOne};
    }
    // At or below -1 the base is zero or negative: pow still answers for a whole nper, while a
    // negative base with a fractional one gives NaN, which the callers' finite() turns into no
    // result.
    const double factor = std::pow(1 + rate, nper);
    return {factor, factor - 1};
}

// A payment at the start of a period earns interest for one period more than one at its end.
double timingFactor(double rate, int type) { return type == 0 ? 1 : 1 + rate; }

} // namespace

std::optional<double> FV(double rate, double nper, double pmt, double pv, int type)
{
    // The general formula divides by the rate, so zero takes its limit, a plain sum: -1000 now and
    // -100 in each of 12 periods give 2200.
    if (rate == 0)
        return finite(-(pv + pmt * nper));
    const Growth g = growth(rate, nper);
    return finite(-(pv * g.factor + pmt * timingFactor(rate, type) * g.minusOne / rate));
}

std::optional<double> PV(double rate, double nper, double pmt, double fv, int type)
{
    if (rate == 0)
        return finite(-(fv + pmt * nper));
    const Growth g = growth(rate, nper);
    return finite(-(fv + pmt * timingFactor(rate, type) * g.minusOne / rate) / g.factor);
}

std::optional<double> PMT(double rate, double nper, double pv, double fv, int type)
{
    if (nper == 0)
        return std::nullopt;
    if (rate == 0)
        return finite(-(pv + fv) / nper);
    const Growth g = growth(rate, nper);
    // The balance equation solved for pmt. With rate 0.01, nper 12, pv -1200 and payments at the
    // end this is 1200 * 1.126825 * 0.01 / 0.126825 = 106.62.
    return finite(-(pv * g.factor + fv) * rate / (timingFactor(rate, type) * g.minusOne));
}

std::optional<double> IPMT(double rate, double per, double nper, double pv, double fv, int type)
{
    // Written as a negated range so that a NaN in per or nper is refused too.
    if (!(per >= 1 && per <= nper))
        return std::nullopt;
    const std::optional<double> payment = PMT(rate, nper, pv, fv, type);
    if (!payment)
        return std::nullopt;
    // At the end of period one, interest is due on the whole pv. A first payment at the start
    // comes before interest has accrued, so it holds none.
    if (per == 1)
        return finite(type == 0 ? -pv * rate : 0.0);
    // The balance before this payment, as the future value of the payments made so far.
    if (type == 0) {
        // FV carries the sign opposite to pv, so the interest gets the payment's sign. For rate
        // 0.01, pv 1200 and 12 periods, the balance before payment 2 is -(1212 - 106.62) =
        // -1105.38 and the interest -11.05.
        const std::optional<double> balance = FV(rate, per - 1, *payment, pv, 0);
        return balance ? finite(rate * *balance) : std::nullopt;
    }
    // With payments at the start, the interest in payment per accrued over the period before it.
    // FV over per - 2 periods is the balance just before payment per - 1; that payment is taken
    // off and the rest bears the interest.
    const std::optional<double> balance = FV(rate, per - 2, *payment, pv, 1);
    return balance ? finite(rate * (*balance - *payment)) : std::nullopt;
}

std::optional<double> PPMT(double rate, double per, double nper, double pv, double fv, int type)
{
    const std::optional<double> payment = PMT(rate, nper, pv, fv, type);
    const std::optional<double> interest = IPMT(rate, per, nper, pv, fv, type);
    if (!payment || !interest)
        return std::nullopt;
    return finite(*payment - *interest);
}

std::optional<double> NPER(double rate, double pmt, double pv, double fv, int type)
{
    if (rate == 0)
        return pmt == 0 ? std::nullopt : finite(-(pv + fv) / pmt);
    // log1p below is finite only for rates above -1.
    if (rate <= -1)
        return std::nullopt;
    const double paid = pmt * timingFactor(rate, type);
    // The balance equation solved for (1+r)^n. With rate 0.01, pmt -500 and pv 1200 it is -500 /
    // -488 = 1.02459, and the logarithms give 2.44 periods; pmt -10 would give -10 / 2 and no
    // answer.
    const double ratio = (paid - fv * rate) / (paid + pv * rate);
    // A payment that never covers the interest leaves no positive ratio.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return std::nullopt;
    return finite(std::log(ratio) / std::log1p(rate));
}

std::optional<double> NPV(double rate, std::span<const double> flows)
{
    if (rate == -1)
        return std::nullopt;
    const double discount = 1 / (1 + rate);
    double sum = 0;
    // Running backwards multiplies each flow by the discount once per period it is away: two flows
    // a and b give a*d + b*d*d. No flows give 0.
    for (auto flow = flows.rbegin(); flow != flows.rend(); ++flow)
        sum = (sum + *flow) * discount;
    return finite(sum);
}

namespace {

struct ValueAndSlope {
    double value, slope;
};

// Sum of c_i/(1+x)^i and its derivative, by Horner's rule in 1/(1+x).
ValueAndSlope presentValue(std::span<const double> flows, double x)
{
    const double v = 1 / (1 + x);
    double value = 0, slope = 0;
    // Testing before decrementing lets the unsigned index reach 0 without wrapping. Flow 0 stays
    // undiscounted here, unlike in NPV.
    for (size_t i = flows.size(); i-- > 0;) {
        slope = slope * v - double(i) * flows[i];
        value = value * v + flows[i];
    }
    // Each term's derivative is -i*c_i*v^(i+1). The loop has gathered the powers up to v^i, so one
    // factor v is still due.
    return {value, slope * v};
}

bool hasSignChange(std::span<const double> flows)
{
    const bool negative = std::any_of(flows.begin(), flows.end(), [](double c) { return c < 0; });
    const bool positive = std::any_of(flows.begin(), flows.end(), [](double c) { return c > 0; });
    return negative && positive;
}

// The latest rates seen on each side of the root; once both are known they enclose it.
struct Bracket {
    std::optional<double> below, above; // present value below 0, above 0

    // Each side keeps its newest rate, not its tightest. The members below read both sides and so
    // need closed() to be true first.
    void note(double x, double value) { (value < 0 ? below : above) = x; }
    bool closed() const { return below && above; }
    bool contains(double x) const { return x > std::min(*below, *above) && x < std::max(*below, *above); }
    double middle() const { return (*below + *above) / 2; }
};

// The search stops after this many steps without an answer, and succeeds once a step is shorter
// than kIrrRateStep or the present value is under kIrrValueShare of the largest flow.
constexpr int kIrrIterations = 100;
constexpr double kIrrRateStep = 1e-10;
constexpr double kIrrValueShare = 1e-9;

} // namespace

// Newton's method from the guess. Once the root is bracketed a step that leaves the bracket
// bisects it instead; before that, a step past -1 goes halfway to -1.
std::optional<double> IRR(std::span<const double> flows, double guess)
{
    // Flows of one sign keep that sign at any rate above -1, so there would be no root to find.
    // Rates at or below -1 break the discount factor.
    if (!hasSignChange(flows) || !std::isfinite(guess) || guess <= -1)
        return std::nullopt;
    double largest = 0;
    for (double c : flows)
        largest = std::max(largest, std::fabs(c));
    // Scaled to the flows so that the unit of money does not matter: a largest flow of 70000
    // accepts a remainder under 0.00007.
    const double valueTolerance = kIrrValueShare * largest;

    Bracket bracket;
    double x = guess;
    for (int i = 0; i < kIrrIterations; ++i) {
        const ValueAndSlope f = presentValue(flows, x);
        if (std::isnan(f.value))
            return std::nullopt;
        if (std::fabs(f.value) < valueTolerance)
            return x;
        bracket.note(x, f.value);
        // A slope of 0 makes this infinite or NaN; the isfinite tests below catch it, so no test
        // is needed before the division.
        double next = x - f.value / f.slope;
        if (bracket.closed()) {
            if (!(std::isfinite(next) && bracket.contains(next)))
                next = bracket.middle();
        } else if (!std::isfinite(next)) {
            return std::nullopt;
        } else if (next <= -1) {
            // The midpoint between x and -1 stays above -1: from 0.1 the next try is -0.45.
            next = (x - 1) / 2;
        }
        if (std::fabs(next - x) < kIrrRateStep)
            return next;
        x = next;
    }
    return std::nullopt;
}

std::optional<double> SLN(double cost, double salvage, double life)
{
    if (life == 0)
        return std::nullopt;
    return finite((cost - salvage) / life);
}

std::optional<double> SYD(double cost, double salvage, double life, double per)
{
    if (!(life > 0 && per > 0 && per <= life))
        return std::nullopt;
    // Cost 1000, salvage 100 and life 5 give 900 * 5 * 2 / 30 = 300 in period 1 and 60 in period
    // 5.
    return finite((cost - salvage) * (life - per + 1) * 2 / (life * (life + 1)));
}

} // namespace FinancialFunctions
