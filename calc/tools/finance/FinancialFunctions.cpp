#include "FinancialFunctions.h"

#include <algorithm>
#include <cmath>

namespace FinancialFunctions {
namespace {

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

// Each value below is an Answer, which is empty and senseless when it is not finite.

Answer FV(double rate, double nper, double pmt, double pv, int type)
{
    if (rate == 0)
        return -(pv + pmt * nper);
    const Growth g = growth(rate, nper);
    return -(pv * g.factor + pmt * timingFactor(rate, type) * g.minusOne / rate);
}

Answer PV(double rate, double nper, double pmt, double fv, int type)
{
    if (rate == 0)
        return -(fv + pmt * nper);
    const Growth g = growth(rate, nper);
    return -(fv + pmt * timingFactor(rate, type) * g.minusOne / rate) / g.factor;
}

Answer PMT(double rate, double nper, double pv, double fv, int type)
{
    if (nper == 0)
        return Answer::outOfDomain();
    if (rate == 0)
        return -(pv + fv) / nper;
    const Growth g = growth(rate, nper);
    return -(pv * g.factor + fv) * rate / (timingFactor(rate, type) * g.minusOne);
}

Answer IPMT(double rate, double per, double nper, double pv, double fv, int type)
{
    if (!(per >= 1 && per <= nper))
        return Answer::outOfDomain();
    const Answer payment = PMT(rate, nper, pv, fv, type);
    if (!payment)
        return payment;
    if (per == 1)
        return type == 0 ? -pv * rate : 0.0;
    // The balance before this payment, as the future value of the payments made so far.
    if (type == 0) {
        const Answer balance = FV(rate, per - 1, *payment, pv, 0);
        return balance ? Answer(rate * *balance) : balance;
    }
    const Answer balance = FV(rate, per - 2, *payment, pv, 1);
    return balance ? Answer(rate * (*balance - *payment)) : balance;
}

Answer PPMT(double rate, double per, double nper, double pv, double fv, int type)
{
    const Answer payment = PMT(rate, nper, pv, fv, type);
    if (!payment)
        return payment;
    const Answer interest = IPMT(rate, per, nper, pv, fv, type);
    if (!interest)
        return interest;
    return *payment - *interest;
}

// A payment that never repays the loan (none at all, or one that never covers the interest)
// makes no sense.
Answer NPER(double rate, double pmt, double pv, double fv, int type)
{
    if (rate == 0)
        return pmt == 0 ? Answer::senseless() : Answer(-(pv + fv) / pmt);
    if (rate <= -1)
        return Answer::senseless();
    const double paid = pmt * timingFactor(rate, type);
    const double ratio = (paid - fv * rate) / (paid + pv * rate);
    // A payment that never covers the interest leaves no positive ratio.
    if (!(ratio > 0) || !std::isfinite(ratio))
        return Answer::senseless();
    return std::log(ratio) / std::log1p(rate);
}

Answer NPV(double rate, std::span<const double> flows)
{
    if (rate == -1)
        return Answer::senseless();
    const double discount = 1 / (1 + rate);
    double sum = 0;
    for (auto flow = flows.rbegin(); flow != flows.rend(); ++flow)
        sum = (sum + *flow) * discount;
    return sum;
}

namespace {

// The flows' value today at the rate x with 1 + x = e^t, its derivative in t, and the sum of
// the terms' sizes, the scale its rounding is measured by. Horner's rule in v = e^-t.
struct PresentValue {
    double value, slope, scale;
};

PresentValue presentValue(std::span<const double> flows, double t)
{
    const double v = std::exp(-t);
    double value = 0, slope = 0, scale = 0;
    for (size_t i = flows.size(); i-- > 0;) {
        slope = slope * v - double(i) * flows[i];
        value = value * v + flows[i];
        scale = scale * v + std::fabs(flows[i]);
    }
    return {value, slope, scale};
}

bool hasSignChange(std::span<const double> flows)
{
    const bool negative = std::any_of(flows.begin(), flows.end(), [](double c) { return c < 0; });
    const bool positive = std::any_of(flows.begin(), flows.end(), [](double c) { return c > 0; });
    return negative && positive;
}

// The latest points seen on each side of the root; once both are known they enclose it.
struct Bracket {
    std::optional<double> below, above; // present value below 0, above 0

    void note(double t, double value) { (value < 0 ? below : above) = t; }
    bool closed() const { return below && above; }
    bool contains(double t) const { return t > std::min(*below, *above) && t < std::max(*below, *above); }
    double middle() const { return (*below + *above) / 2; }
};

constexpr int kIrrIterations = 200;
// A root: the value is this small beside the terms it sums.
constexpr double kIrrValueShare = 1e-12;
// Steps this small in ln(1+x) end the search; the value must then pass the looser check.
constexpr double kIrrStep = 1e-13;
constexpr double kIrrCheckShare = 1e-8;
// Before the root is enclosed a step changes 1 + x by at most this factor's logarithm, so a
// flat stretch far from the root cannot throw the search beyond any finite rate.
constexpr double kIrrMaxStep = 2;

std::optional<double> rateAt(double t)
{
    const double x = std::expm1(t);
    return std::isfinite(x) && x > -1 ? std::optional<double>(x) : std::nullopt;
}

// Newton's method in t from `t`; once the root is bracketed a step that leaves the bracket
// bisects it. Convergence is judged against the size of the terms, never of the flows alone,
// and a point where the steps stall is a root only if the value there is zero to rounding.
std::optional<double> newton(std::span<const double> flows, double t, Bracket bracket)
{
    for (int i = 0; i < kIrrIterations; ++i) {
        const PresentValue f = presentValue(flows, t);
        if (!std::isfinite(f.value) || !std::isfinite(f.scale))
            return std::nullopt;
        if (std::fabs(f.value) <= kIrrValueShare * f.scale)
            return t;
        bracket.note(t, f.value);
        double next = t - f.value / f.slope;
        if (bracket.closed()) {
            if (!(std::isfinite(next) && bracket.contains(next)))
                next = bracket.middle();
        } else if (std::isnan(next)) {
            return std::nullopt;
        } else {
            next = std::clamp(next, t - kIrrMaxStep, t + kIrrMaxStep);
        }
        if (std::fabs(next - t) <= kIrrStep * std::max(1.0, std::fabs(t))) {
            const PresentValue g = presentValue(flows, next);
            if (std::fabs(g.value) <= kIrrCheckShare * g.scale)
                return next;
            return std::nullopt;
        }
        t = next;
    }
    return std::nullopt;
}

// Where Newton's method cannot reach a root from the guess (a hump of the value between
// them), the sign change nearest the guess on a grid of t, 1 + x from e^-40 to e^60.
constexpr double kIrrScanLow = -40, kIrrScanHigh = 60, kIrrScanStep = 1.0 / 32;

std::optional<Bracket> nearestSignChange(std::span<const double> flows, double t0)
{
    const auto valueAt = [&](double t) -> std::optional<double> {
        const PresentValue f = presentValue(flows, t);
        return std::isfinite(f.value) ? std::optional<double>(f.value) : std::nullopt;
    };
    const int below = int(std::ceil((t0 - kIrrScanLow) / kIrrScanStep));
    const int above = int(std::ceil((kIrrScanHigh - t0) / kIrrScanStep));
    struct Side {
        int direction;
        std::optional<double> last;
    } sides[2] = {{-1, valueAt(t0)}, {1, valueAt(t0)}};
    for (int k = 1; k <= std::max(below, above); ++k)
        for (Side& side : sides) {
            if (k > (side.direction < 0 ? below : above))
                continue;
            const double t = t0 + side.direction * k * kIrrScanStep;
            const std::optional<double> value = valueAt(t);
            if (value && side.last && (*value < 0) != (*side.last < 0)) {
                Bracket bracket;
                bracket.note(t - side.direction * kIrrScanStep, *side.last);
                bracket.note(t, *value);
                return bracket;
            }
            side.last = value;
        }
    return std::nullopt;
}

} // namespace

// Searched in t = ln(1+x): the flows' value is a sum of exponentials in t, so the rates of
// flows many powers of ten apart are found as readily as ordinary ones, and no step can pass
// -1. The root nearest the guess is taken when the guess does not lead to one.
Answer IRR(std::span<const double> flows, double guess)
{
    if (!hasSignChange(flows) || !std::isfinite(guess) || guess <= -1)
        return Answer::senseless();
    const double t0 = std::log1p(guess);
    std::optional<double> t = newton(flows, t0, {});
    if (!t) {
        const std::optional<Bracket> bracket = nearestSignChange(flows, std::clamp(t0, kIrrScanLow, kIrrScanHigh));
        if (bracket)
            t = newton(flows, bracket->middle(), *bracket);
    }
    const std::optional<double> rate = t ? rateAt(*t) : std::nullopt;
    return rate ? Answer(*rate) : Answer::senseless();
}

Answer SLN(double cost, double salvage, double life)
{
    if (life == 0)
        return Answer::outOfDomain();
    return (cost - salvage) / life;
}

Answer SYD(double cost, double salvage, double life, double per)
{
    if (!(life > 0 && per > 0 && per <= life))
        return Answer::outOfDomain();
    return (cost - salvage) * (life - per + 1) * 2 / (life * (life + 1));
}

} // namespace FinancialFunctions
