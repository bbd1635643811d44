#pragma once
#include <cmath>
#include <optional>
#include <span>

// The spreadsheet financial functions. Money paid out enters with a minus sign, money
// received with a plus sign; type 0 means payments at the end of each period, any other
// value payments at the start. A failure gives an empty answer; nothing throws.
namespace FinancialFunctions {

// A finite value, or none. An empty answer says whether the data make no sense (an amount
// beyond any double, a payment that never repays) or only lie outside the function's domain
// (no periods, a period outside the loan, no useful life).
class Answer {
public:
    Answer(double value) : m_value(value), m_senseless(!std::isfinite(value)) {}
    static Answer outOfDomain() { return Answer(); }
    static Answer senseless()
    {
        Answer a;
        a.m_senseless = true;
        return a;
    }

    bool has_value() const { return !m_senseless && m_value.has_value(); }
    explicit operator bool() const { return has_value(); }
    double operator*() const { return *m_value; }
    bool isSenseless() const { return m_senseless; }
    operator std::optional<double>() const { return has_value() ? m_value : std::nullopt; }

private:
    Answer() = default;
    std::optional<double> m_value;
    bool m_senseless = false;
};

Answer FV(double rate, double nper, double pmt, double pv = 0, int type = 0);
Answer PV(double rate, double nper, double pmt, double fv = 0, int type = 0);
Answer PMT(double rate, double nper, double pv, double fv = 0, int type = 0);
// Interest part of payment number per (1 <= per <= nper).
Answer IPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
// Principal part of payment number per.
Answer PPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
Answer NPER(double rate, double pmt, double pv, double fv = 0, int type = 0);
// The first flow is discounted one whole period.
Answer NPV(double rate, std::span<const double> flows);
// The rate at which the flows' value today is 0, searched from guess. Fails when the flows
// lack a negative and a positive value or the search does not converge.
Answer IRR(std::span<const double> flows, double guess = 0.1);
Answer SLN(double cost, double salvage, double life);
// Depreciation of period per (0 < per <= life) by the sum of the years' digits.
Answer SYD(double cost, double salvage, double life, double per);

} // namespace FinancialFunctions
