#pragma once
#include <optional>
#include <span>

// The spreadsheet financial functions. Money paid out enters with a minus sign, money
// received with a plus sign; type 0 means payments at the end of each period, any other
// value payments at the start. A failure (no finite answer, an argument out of range)
// gives an empty optional; nothing throws.
namespace FinancialFunctions {

std::optional<double> FV(double rate, double nper, double pmt, double pv = 0, int type = 0);
std::optional<double> PV(double rate, double nper, double pmt, double fv = 0, int type = 0);
std::optional<double> PMT(double rate, double nper, double pv, double fv = 0, int type = 0);
// Interest part of payment number per (1 <= per <= nper).
std::optional<double> IPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
// Principal part of payment number per.
std::optional<double> PPMT(double rate, double per, double nper, double pv, double fv = 0, int type = 0);
std::optional<double> NPER(double rate, double pmt, double pv, double fv = 0, int type = 0);
// The first flow is discounted one whole period.
std::optional<double> NPV(double rate, std::span<const double> flows);
// The rate at which the flows' value today is 0, searched from guess. Fails when the flows
// lack a negative and a positive value or the search does not converge.
std::optional<double> IRR(std::span<const double> flows, double guess = 0.1);
std::optional<double> SLN(double cost, double salvage, double life);
// Depreciation of period per (0 < per <= life) by the sum of the years' digits.
std::optional<double> SYD(double cost, double salvage, double life, double per);

} // namespace FinancialFunctions
