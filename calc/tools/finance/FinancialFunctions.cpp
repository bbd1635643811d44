#include "FinancialFunctions.h"

namespace FinancialFunctions {

std::optional<double> FV(double, double, double, double, int) { return std::nullopt; }
std::optional<double> PV(double, double, double, double, int) { return std::nullopt; }
std::optional<double> PMT(double, double, double, double, int) { return std::nullopt; }
std::optional<double> IPMT(double, double, double, double, double, int) { return std::nullopt; }
std::optional<double> PPMT(double, double, double, double, double, int) { return std::nullopt; }
std::optional<double> NPER(double, double, double, double, int) { return std::nullopt; }
std::optional<double> NPV(double, std::span<const double>) { return std::nullopt; }
std::optional<double> IRR(std::span<const double>, double) { return std::nullopt; }
std::optional<double> SLN(double, double, double) { return std::nullopt; }
std::optional<double> SYD(double, double, double, double) { return std::nullopt; }

} // namespace FinancialFunctions
