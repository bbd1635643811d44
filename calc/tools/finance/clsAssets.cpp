/*
 * Runs ten financial calculations as chains of message boxes: a routine asks its questions in
 * turn, reads the typed texts as numbers, calls one of the FinancialFunctions and shows the result
 * as text. A table of names and member pointers leads from a list index or a routine name to the
 * routine. A cancelled or unreadable number usually ends a routine silently. Once a function has
 * been called, its Answer decides: a value is shown, senseless data get a message, and a case
 * outside the function's domain shows nothing. The routines set the signs the functions expect,
 * money paid out being negative.
 */
#include "clsAssets.h"

#include "DecimalText.h"
#include "FinancialFunctions.h"
#include "NumberFormats.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

namespace {

using Routine = void (clsAssets::*)();

// Position in kRoutines is the index that run(int) takes, and routineNames() lists the names in
// the same order, so moving an entry changes which calculation a list row starts.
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

// Built once, on the first call, and then shared; the returned reference stays valid because the
// list is static.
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

// False only means that no such routine exists. A routine that ends early on a cancelled box still
// counts as run.
bool clsAssets::run(int index)
{
    if (index < 0 || index >= int(kRoutines.size()))
        return false;
    (this->*kRoutines[size_t(index)].routine)();
    return true;
}

// An unknown name gives index -1, which run(int) rejects, so it returns false and opens no box.
bool clsAssets::run(const QString& routineName)
{
    return run(int(routineNames().indexOf(routineName)));
}

namespace {

using namespace FinancialFunctions;

// An answer used as a number: empty or non-numeric text gives nothing.
std::optional<double> number(const QString& text)
{
    const std::optional<double> value = NumberFormats::readNumber(text);
    if (value && std::isfinite(*value))
        return value;
    return std::nullopt;
}

// A 16-bit integer, halves rounded to the even neighbour; out of range gives nothing.
std::optional<int> integer16(const QString& text)
{
    const std::optional<double> value = number(text);
    if (!value)
        return std::nullopt;
    // Rounding comes before the range check: "2.5" gives 2 and "3.5" gives 4, while "32767.5"
    // rounds to 32768 and is refused.
    const double rounded = std::nearbyint(*value);
    if (rounded < -32768 || rounded > 32767)
        return std::nullopt;
    return int(rounded);
}

// Rounded to single precision; beyond its range gives nothing.
std::optional<double> single(const QString& text)
{
    const std::optional<double> value = number(text);
    // Tested before the cast, because converting a double beyond float's range is undefined. A
    // tiny value passes and may become 0.
    if (!value || std::fabs(*value) > double(FLT_MAX))
        return std::nullopt;
    return double(float(*value));
}

// An annual rate above 1 is a percentage: "8.25" and "0.0825" mean the same.
std::optional<double> annualRate(const QString& text)
{
    // Exactly 1 is not above 1, so "1" stays 1, meaning 100 % a year, while "1.5" becomes 0.015.
    // Negative rates pass unchanged.
    const std::optional<double> rate = number(text);
    if (rate && *rate > 1)
        return *rate / 100;
    return rate;
}

QString money(double x) { return NumberFormats::fixedGrouped(x, 2); }

// To cents by adding half a cent and dropping the rest.
double cents(double x) { return std::trunc((x + 0.005) * 100) / 100; }

// Interest over the first `periods` payments. Beyond any real loan's length the sum is taken
// in closed form (the balance's growth less the payments), so a huge count cannot hang.
constexpr double kSummedPeriods = 10000;

// Expects pv as the negated loan amount, which makes payment, balance and interest all come out
// positive. With periods equal to nper it is the interest of the whole loan; a fraction of a
// period is not counted, in the loop as in the closed form.
Answer interestTotal(double rate, double periods, double nper, double pv, int type)
{
    if (periods < 1)
        return 0.0;
    if (periods > kSummedPeriods) {
        const Answer payment = PMT(rate, nper, pv, 0, type);
        if (!payment)
            return payment;
        const double count = std::floor(periods);
        const Answer balance = FV(rate, type == 0 ? count : count - 1, *payment, pv, type);
        if (!balance)
            return balance;
        // What was paid less what was repaid of the loan: with pv = -amount this is balance -
        // amount + payments. For payments at the start of the period, the first one bears no
        // interest, so count payments hold only count - 1 periods of it, and both the balance and
        // the payments are taken one short.
        return *balance + pv + (type == 0 ? count : count - 1) * *payment;
    }
    double total = 0;
    for (double k = 1; k <= periods; ++k) {
        const Answer interest = IPMT(rate, k, nper, pv, 0, type);
        if (!interest)
            return interest;
        total += *interest;
    }
    return total;
}

const QString kDepreciationTitle = QStringLiteral("计算成本折旧");
const QString kHintTitle = QStringLiteral("提示");

QString yearIncomePrompt(int year)
{
    return QStringLiteral("第 %1 年的实际收入是多少？").arg(year);
}

// One routine's boxes, which share a title.
class Conversation {
public:
    // Keeps only a reference to the dialogs, so it must not outlive them; the routines create it
    // as a local variable.
    Conversation(Dialogs& dialogs, const QString& title = AppTitle) : m_dialogs(dialogs), m_title(title) {}

    // Cancel gives the empty answer.
    QString ask(const QString& prompt) const { return m_dialogs.input(prompt, m_title).value_or(QString()); }
    bool yes(const QString& question) const
    {
        return m_dialogs.message(question, m_title, MsgIcon::None, MsgButtons::YesNo) == MsgAnswer::Yes;
    }
    // Yes means payments at the end of each period (0), No at the start (1).
    int timing(const QString& question) const { return yes(question) ? 0 : 1; }
    void show(const QString& text) const { show(text, m_title); }
    void show(const QString& text, const QString& title) const { m_dialogs.message(text, title); }
    void senseless() const { show(QStringLiteral("数据无理。"), kHintTitle); }
    // The text made from the answer; for data that make no sense, that message; for an answer
    // outside the function's domain, nothing.
    template <class Text> void show(const Answer& answer, Text text) const
    {
        if (answer)
            show(text(*answer));
        else if (answer.isSenseless())
            senseless();
    }

private:
    Dialogs& m_dialogs;
    QString m_title;
};

// The four answers the loan routines share.
// The third answer is the month count, or for the period routine the monthly repayment.
struct LoanAnswers {
    // Kept as text so that a bad amount does not break off the questions; the callers convert it
    // once every box has been answered.
    QString amount;
    // One twelfth of the annual rate, as a fraction: "6" is read as 0.06 and gives 0.005.
    double monthlyRate;
    QString repayment;
    int timing;
};

// Only the rate is checked on the spot, so an unreadable rate skips the remaining boxes, whereas a
// bad amount or repayment is noticed by the caller after the timing question.
std::optional<LoanAnswers> askLoan(const Conversation& box, const QString& ratePrompt, const QString& repaymentPrompt)
{
    const QString amount = box.ask(QStringLiteral("贷款金额=?"));
    const std::optional<double> rate = annualRate(box.ask(ratePrompt));
    if (!rate)
        return std::nullopt;
    const QString repayment = box.ask(repaymentPrompt);
    return LoanAnswers{amount, *rate / 12, repayment, box.timing(QStringLiteral("月底付款吗?"))};
}

// The loan amount and the month count as numbers.
struct Loan {
    double monthlyRate, amount, months;
    int timing;
};

std::optional<Loan> askLoanNumbers(const Conversation& box, const QString& ratePrompt)
{
    const std::optional<LoanAnswers> answers = askLoan(box, ratePrompt, QStringLiteral("分多少个月偿还=?"));
    if (!answers)
        return std::nullopt;
    const std::optional<double> amount = number(answers->amount), months = number(answers->repayment);
    if (!amount || !months)
        return std::nullopt;
    return Loan{answers->monthlyRate, *amount, *months, answers->timing};
}

const QString kLoanRatePrompt = QStringLiteral("贷款年利率=?");

// The cost, the salvage value and the life in whole years, asking again for a life under a year.
struct Asset {
    QString cost, salvage;
    double years;
};

// The message and its title come from the caller because the two depreciation routines word them
// differently. Nothing is returned when the life is cancelled or unreadable, which is also the way
// out of the loop.
std::optional<Asset> askAsset(const Conversation& box, const QString& shortLifeMessage, const QString& shortLifeTitle)
{
    Asset asset;
    asset.cost = box.ask(QStringLiteral("资产初始成本 = ?"));
    asset.salvage = box.ask(QStringLiteral("资产在可用年限退出后的价值=?"));
    for (;;) {
        const std::optional<double> months = number(box.ask(QStringLiteral("资产的可用年限=?  （单位:月)")));
        if (!months)
            return std::nullopt;
        if (*months >= 12) {
            // 30 months give 2.5 and so 3 years. As months is at least 12 here, years is never
            // below 1, which keeps SLN and SYD clear of a zero life.
            asset.years = std::ceil(*months / 12); // whole years, a started one counts
            return asset;
        }
        box.show(shortLifeMessage, shortLifeTitle);
    }
}

// The number of periods, a whole number: one that only rounding keeps off a whole number is
// that number, any other fraction is rounded up.
double wholePeriods(double n)
{
    // NPER divides two logarithms, so an exact 12 may arrive as 12.0000000001, which rounding up
    // alone would turn into 13. The tolerance grows with n; 12.3 is far outside it and becomes 13.
    const double nearest = std::round(n);
    if (std::fabs(n - nearest) <= 1e-9 * std::max(1.0, std::fabs(n)))
        return nearest;
    return std::ceil(n);
}

// The initial cost in slot 0 and the incomes of years 1 to 20.
constexpr int kNpvFlows = 21;

} // namespace

void clsAssets::Saving()
{
    const Conversation box(m_dialogs, QStringLiteral("计算存款本息"));
    const QString deposit = box.ask(QStringLiteral("您计划每月存入多少元？"));
    const std::optional<double> rate = annualRate(box.ask(QStringLiteral("您的存款利息是多少？（年利率）")));
    if (!rate)
        return;
    const QString months = box.ask(QStringLiteral("您计划储蓄多少个月?"));
    const int timing = box.timing(QStringLiteral("您是在月底存款吗?"));
    const QString balance = box.ask(QStringLiteral("您的户头上现在已有多少钱?"));
    const std::optional<double> d = number(deposit), m = number(months), b = number(balance);
    if (!d || !m || !b)
        return;
    // Deposits and the opening balance are money paid out, hence the minus signs, and the future
    // value comes out positive. At rate 0, 100 a month for 12 months on top of 50 gives -(-50 -
    // 1200) = 1250. The month count is shown as it was typed.
    box.show(FV(*rate / 12, *m, -*d, -*b, timing), [&](double value) {
        return months + QStringLiteral(" 月后您的存款本金加利息共计： ") + money(value) + u'.';
    });
}

void clsAssets::LoanInterests()
{
    const Conversation box(m_dialogs);
    const std::optional<Loan> loan = askLoanNumbers(box, kLoanRatePrompt);
    if (!loan)
        return;
    // The month count is passed twice, as the payments to sum and as the loan's length, so the
    // total covers the whole loan.
    box.show(interestTotal(loan->monthlyRate, loan->months, loan->months, -loan->amount, loan->timing),
             [](double total) { return QStringLiteral("利息总额： ") + money(total); });
}

// Unlike the other routines it answers an unreadable year count, guess or cost with the
// senseless-data message. Only an empty yearly income ends it silently.
void clsAssets::CaptalGainRate()
{
    const Conversation box(m_dialogs);
    const auto senseless = [&] { box.senseless(); };
    const std::optional<int> years = integer16(box.ask(QStringLiteral("要计算几年的回报率？(最低2年,最高20年。)")));
    if (!years)
        return senseless();
    if (*years < 2 || *years > 20)
        return box.show(QStringLiteral("数据有误.(最低2年,最高20年。)"), kHintTitle);
    // Read by number, not annualRate, so the guess is always a fraction: "10" would start the
    // search at 1000 %.
    const std::optional<double> guess = number(box.ask(QStringLiteral("估计实质报酬率是多少？(例如 10% ,填入 0.1)")));
    if (!guess)
        return senseless();
    const std::optional<double> cost = single(box.ask(QStringLiteral("事业初始成本是多少？（此值为负值，如-70000）")));
    if (!cost)
        return senseless();
    // Also catches a cost so small that single precision turned it into 0.
    if (*cost >= 0)
        return box.show(QStringLiteral("数据应为负值。"), kHintTitle);
    std::vector<double> flows{*cost};
    for (int year = 1; year <= *years; ++year) {
        const QString income = box.ask(yearIncomePrompt(year));
        if (income.isEmpty())
            return;
        flows.push_back(DecimalText::leadingNumber(income));
    }
    const Answer rate = IRR(flows, *guess);
    // Wrapped in an Answer again so that a rate which overflows when multiplied by 100 becomes
    // empty and is reported as senseless.
    const Answer percent = rate ? Answer(*rate * 100) : rate;
    if (!percent)
        return senseless();
    box.show(QStringLiteral("这几笔流动资金构成的内部回报率为 ") + NumberFormats::fixed(*percent, 2) + QStringLiteral(" %"));
}

void clsAssets::LoanPeriod()
{
    const Conversation box(m_dialogs);
    const std::optional<LoanAnswers> answers = askLoan(box, kLoanRatePrompt, QStringLiteral("每月还贷金额=？"));
    if (!answers)
        return;
    // The loan is money received and the repayment money paid out, hence the minus in the call
    // below. At rate 0, 1000 repaid at 300 a month gives 3.33, shown as 4 months; at 1 % a month a
    // payment of 5 does not cover the interest of 10, and NPER answers senseless.
    const std::optional<double> amount = number(answers->amount), payment = number(answers->repayment);
    if (!amount || !payment)
        return;
    // A count below zero: a payment that borrows more, which never repays either.
    const Answer n = NPER(answers->monthlyRate, -*payment, *amount, 0, answers->timing);
    box.show(n && *n < 0 ? Answer::senseless() : n, [](double months) {
        return QStringLiteral("需 ") + QString::number(wholePeriods(months), 'f', 0) + QStringLiteral(" 个月还清贷款.");
    });
}

void clsAssets::SYD1()
{
    const Conversation box(m_dialogs, kDepreciationTitle);
    const std::optional<Asset> asset = askAsset(box, QStringLiteral("资产的可用年限应大于等于一年."), AppTitle);
    if (!asset)
        return;
    std::optional<int> year;
    for (;;) {
        year = integer16(box.ask(QStringLiteral("要计算几年的折旧?")));
        if (!year)
            return;
        // Keeps the year within SYD's domain. The loop asks again after a year out of range and
        // ends on a cancelled or unreadable one.
        if (*year >= 1 && *year <= asset->years)
            break;
        box.show(QStringLiteral("输入最小为 1 但不大于 ") + NumberFormats::general(asset->years));
    }
    const std::optional<double> cost = number(asset->cost), salvage = number(asset->salvage);
    if (!cost || !salvage)
        return;
    // Cost 1000, salvage 100 and 3 years give 900 * 3 * 2 / (3 * 4) = 450 for year 1, then 300 and
    // 150.
    box.show(SYD(*cost, *salvage, asset->years, *year),
             [&](double value) { return QStringLiteral("第 %1 年的折旧值为： ").arg(*year) + money(value) + u'.'; });
}

void clsAssets::SLN1()
{
    const Conversation box(m_dialogs, kDepreciationTitle);
    const std::optional<Asset> asset = askAsset(box, QStringLiteral("资产寿命应大于一年。"), kDepreciationTitle);
    if (!asset)
        return;
    const std::optional<double> cost = number(asset->cost), salvage = number(asset->salvage);
    if (!cost || !salvage)
        return;
    // Handled by hand because the result goes under AppTitle, while the box's show for an Answer
    // uses the conversation's own title.
    const Answer value = SLN(*cost, *salvage, asset->years);
    if (value)
        box.show(QStringLiteral("每年折旧： ") + money(*value), AppTitle);
    else if (value.isSenseless())
        box.senseless();
}

void clsAssets::Pv1()
{
    const Conversation box(m_dialogs, QStringLiteral("计算养老金的现值"));
    const std::optional<double> rate = annualRate(box.ask(QStringLiteral("年利率=?")));
    if (!rate)
        return;
    const QString periods = box.ask(QStringLiteral("付款总期数=?"));
    const QString received = box.ask(QStringLiteral("每年收到金额=?"));
    const QString future = box.ask(QStringLiteral("未来总值=?"));
    const int timing = box.timing(QStringLiteral("您是在月底付款吗?"));
    const std::optional<double> n = number(periods), p = number(received), f = number(future);
    if (!n || !p || !f)
        return;
    // The annual rate goes in undivided, since the amount received is per year; a period here is a
    // year, not a month.
    box.show(PV(*rate, *n, -*p, *f, timing),
             [](double value) { return QStringLiteral("养老金的现值 =  ") + money(value) + u'.'; });
}

void clsAssets::Ppmt1()
{
    const Conversation box(m_dialogs);
    const std::optional<Loan> loan = askLoanNumbers(box, QStringLiteral("贷款年利率=？"));
    if (!loan)
        return;
    const Answer payment = PMT(loan->monthlyRate, loan->months, loan->amount, 0, loan->timing);
    if (!payment) {
        if (payment.isSenseless())
            box.senseless();
        return;
    }
    // PMT was given the loan as money received, so its payment is negative. The report below
    // passes -amount instead, which makes PPMT's principal positive like this figure.
    const double monthly = std::fabs(*payment);
    if (!box.yes(QStringLiteral("每月还贷的本金加利息总额为： ") + money(monthly) +
                 QStringLiteral(".\n\n是否要本金同利息的明细报告？ ")))
        return;
    if (loan->months > 12)
        box.show(QStringLiteral("Only first year will be shown.”"));
    QString report = QStringLiteral("月份  偿还金额   本金   利息\n\n");
    // At most twelve rows, and none past the loan's last whole month, which keeps the month within
    // the range IPMT accepts.
    for (int month = 1; month <= 12 && month <= loan->months; ++month) {
        const Answer principal = PPMT(loan->monthlyRate, month, loan->months, -loan->amount, 0, loan->timing);
        // Rounding to cents multiplies by 100: near the largest doubles that overflows too.
        const Answer principalCents = principal ? Answer(cents(*principal)) : principal;
        // Interest is the rest of the payment after the rounded principal, so that the two parts
        // add up to it. 1200 over 12 months at 1 % a month, paid at month end, costs 106.6185:
        // principal 94.62, interest 12.00.
        const Answer interestCents = principalCents ? Answer(cents(monthly - *principalCents)) : principalCents;
        // An empty principal is handed on through both roundings, so this one test covers all
        // three answers.
        if (!interestCents) {
            if (interestCents.isSenseless())
                box.senseless();
            return;
        }
        report += QStringLiteral("%1\t%2\t%3\t%4\n\n")
                      .arg(QString::number(month), money(monthly), money(*principalCents), money(*interestCents));
    }
    box.show(report);
}

void clsAssets::pmt1()
{
    const Conversation box(m_dialogs);
    const std::optional<Loan> loan = askLoanNumbers(box, kLoanRatePrompt);
    if (!loan)
        return;
    // With the loan negated the payment is positive and needs no fabs. A month count of 0 is
    // outside PMT's domain, so nothing is shown.
    box.show(PMT(loan->monthlyRate, loan->months, -loan->amount, 0, loan->timing),
             [](double payment) { return QStringLiteral("每月还贷的本金加利息总额： ") + money(payment); });
}

void clsAssets::Npv1()
{
    const Conversation box(m_dialogs);
    box.ask(QStringLiteral("估计实际回报率是多少？(最低由 10% 开始,填入 0.1)")); // asked, never used
    const std::optional<double> rate = annualRate(box.ask(QStringLiteral("设置固定实际回报率=?  (例：0.0625)")));
    if (!rate)
        return;
    const std::optional<double> cost = number(box.ask(QStringLiteral("项目初始成本是多少？（此值为负值，如-70000）")));
    if (!cost)
        return;
    std::array<double, kNpvFlows> flows{};
    flows[0] = *cost;
    for (int year = 1;; ++year) {
        const QString income = box.ask(yearIncomePrompt(year));
        // An empty answer or Cancel closes the list and starts the calculation. In the round for
        // year 3 the slots 0 to 2 are filled, so year is also the number of flows.
        if (income.isEmpty()) {
            // NPV discounts the cost by one year as well: at 0.1, a cost of -100 and an income of
            // 121 give (121 / 1.1 - 100) / 1.1 = 9.09.
            box.show(NPV(*rate, std::span<const double>(flows.data(), size_t(year))),
                     [](double value) { return QStringLiteral("每笔投资净现值 = ") + money(value) + u'.'; });
            return;
        }
        const std::optional<double> flow = number(income);
        // The bound must be tested before the store below, as flows has no slot 21.
        if (!flow || year >= kNpvFlows)
            return;
        flows[size_t(year)] = *flow;
    }
}
