/*
 * Evaluates an arithmetic text while parsing it, without building a tree. ParseExpression resets
 * the cursor and descends through sums, terms, signed values and atoms; a bracket or function
 * argument starts again at the sum level. The levels share mText and the one-based mPos, and
 * PeekOperator leaves in mOpLength what ConsumeOperator skips, so a successful peek must precede
 * each consume. Errors are stored in mError and thrown as an empty Raised; the parsing handlers
 * add their names on the way up, and ParseExpression turns the error into a message and 0.
 */
#include "clsExpressionParser.h"

#include <charconv>
#include <string>
#include <string_view>
#include <cmath>
#include <limits>

namespace {

// Operator codes; the order matters: + - form the sum level, * / ^ MOD the term level.
enum Op { None = 0, Plus, Minus, Times, Divide, Power, Mod, Open, Close };

const QString kMalformed = QStringLiteral("算式错误。");
const QString kZeroDenominator = QStringLiteral("分母为零!");
const QString kParenExpected = QStringLiteral("')' Expected");
const QString kDivisionByZero = QStringLiteral("除数为零");
const QString kInvalidArgument = QStringLiteral("无效的过程调用或参数");
const QString kOutOfStack = QStringLiteral("堆栈空间溢出");
const QString kMessageTitle = QStringLiteral("提示！");

// Shared by the PI constant and the degree conversion, so both use the same digits.
constexpr double kPi = 3.14159265358979;

// Keeps the nesting depth in step on every way out of a nested parse.
struct NestingGuard {
    int& depth;
    ~NestingGuard() { --depth; }
};

QString upperTrimmed(const QString& name) { return name.trimmed().toUpper(); }

// Upper case with an inline path for ASCII, which is nearly every character here.
inline char16_t upper(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return (u >= u'a' && u <= u'z') ? char16_t(u - 32) : u;
    return c.toUpper().unicode();
}

// Compares the upper-cased text with an upper-case ASCII word, without building the upper-cased copy.
bool equalsUpper(QStringView text, std::string_view word)
{
    if (size_t(text.size()) != word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (upper(text[qsizetype(i)]) != char16_t(word[i]))
            return false;
    return true;
}

// Tries each start position; a text shorter than the word never enters the loop, as the signed sum
// already exceeds its size.
bool containsUpper(QStringView text, std::string_view word)
{
    for (qsizetype at = 0; at + qsizetype(word.size()) <= text.size(); ++at)
        if (equalsUpper(text.mid(at, qsizetype(word.size())), word))
            return true;
    return false;
}

// Digits of a number as ASCII, for from_chars; short texts stay on the stack.
class AsciiDigits {
public:
    // The text must be ASCII, since each character is cut to one byte. The buffer is chosen before
    // data() is called, because data() picks the heap copy as soon as that is not empty; 64
    // characters still fit the stack array.
    explicit AsciiDigits(QStringView text)
    {
        if (size_t(text.size()) > sizeof m_small)
            m_large.resize(size_t(text.size()));
        char* out = data();
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text[i].unicode());
        m_size = size_t(text.size());
    }
    char* data() { return m_large.empty() ? m_small : m_large.data(); }
    std::string_view view() { return {data(), m_size}; }

private:
    char m_small[64];
    std::string m_large;
    size_t m_size = 0;
};

// The value of a decimal text (an optional "-", digits, a fraction). Out of range it is an
// infinity when its integer part is not zero, otherwise it underflowed to 0.
double decimalValue(std::string_view ascii)
{
    double value = 0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    (void)ptr;
    // An empty or unreadable text also returns here, with value still at its initial 0.
    if (ec != std::errc::result_out_of_range)
        return value;
    const std::string_view whole = ascii.substr(0, ascii.find('.'));
    // Tells underflow from overflow: a whole part of only "-" and zeros, or none at all, means the
    // number was too small. Past this test whole has at least one character, so front() is valid.
    if (whole.find_first_not_of("-0") == std::string_view::npos)
        return 0;
    return whole.front() == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// The longest leading decimal number of the text (sign, digits, fraction), 0 when there is none.
double leadingNumber(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size()) {
        const char16_t c = text[end].unicode();
        const bool sign = end == 0 && (c == u'+' || c == u'-');
        if (!sign && !(c >= u'0' && c <= u'9') && c != u'.')
            break;
        ++end;
    }
    AsciiDigits digits(text.left(end));
    std::string_view v = digits.view();
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    return decimalValue(v);
}

// "LOG" followed by the decimal digits of the base.
bool isLogWithBase(QStringView n, int16_t base)
{
    // Eight characters hold any 16-bit base: the longest, "-32768", takes six, so to_chars cannot
    // run out of room.
    char digits[8];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, int(base));
    (void)ec;
    const std::string_view d(digits, size_t(end - digits));
    return n.size() == qsizetype(3 + d.size()) && equalsUpper(n.left(3), "LOG") &&
           equalsUpper(n.mid(3), d);
}

} // namespace

clsExpressionParser::clsExpressionParser(EvaluatorEnvironment& env)
    : mEnv(env)
{
    mOperators = {QString(), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/"),
                  QStringLiteral("^"), QStringLiteral("MOD"), QStringLiteral("("), QStringLiteral(")")};
    mConstants.emplace_back(QStringLiteral("PI"), kPi);
    mDefaultSource = DefaultErrorSource();
}

QString clsExpressionParser::DefaultErrorSource()
{
    return QStringLiteral("numbrix3.clsExpressionParser");
}

// mText points into mExpression's own buffer, so the member copy is made first and must stay
// unchanged during the parse. After a failure mPos is left where parsing stopped, which
// LastErrorPosition reports.
double clsExpressionParser::ParseExpression(const QString& expression)
{
    mExpression = expression;
    mText = mExpression.constData();
    mLength = int32_t(mExpression.size());
    mPos = 1;
    mDepth = 0;
    try {
        SkipBlanks();
        const double value = ParseNumExp();
        SkipBlanks();
        // The sum level stops quietly at an operator outside its range, so a stray bracket as in
        // "1)" is caught only here.
        if (mPos <= mLength)
            raise(ErrorNumber::Malformed, kMalformed);
        return value;
    } catch (const Raised&) {
        mEnv.ParseFailed = true;
        PrefixErrorSource("ParseExpression");
        // Copied only after the last prefix, so the kept error has the full trace. A later success
        // does not clear it.
        mLastError = mError;
        ShowEvaluatorMessage(mEnv.dialogs, mError->description());
        return 0;
    }
}

inline double clsExpressionParser::apply(int code, double left, double right)
{
    switch (code) {
    case Plus: return checked(left + right);
    case Minus: return checked(left - right);
    case Times: return checked(left * right);
    case Divide:
        // Tested before dividing, so 0/0 and 1/0 both report the zero denominator instead of an
        // invalid argument or an overflow.
        if (right == 0)
            raise(ErrorNumber::ZeroDenominator, kZeroDenominator);
        return checked(left / right);
    case Power: return power(left, right);
    // parseChain passes only codes from Plus to Mod, so Mod is the one left for this branch.
    default: return remainder(left, right);
    }
}

// operand, then any number of (operator operand) whose operator code lies in [first, last],
// applied left to right; a position that holds no operator at all is malformed.
// The sum level's operands are terms, the term level's are values.
template <int First, int Last> double clsExpressionParser::parseChain()
{
    // "2+3*4" reads the term 2, sees the plus, then asks ParseTerm for 3*4 and adds 12, giving 14.
    // Within the term level nothing binds tighter: "2*3^2" is (2*3)^2 = 36.
    auto operand = [this] { return First == Plus ? ParseTerm() : ParseValue(); };
    double value = operand();
    while (mPos <= mLength) {
        const int code = PeekOperator();
        if (code == None)
            raise(ErrorNumber::Malformed, kMalformed);
        // An operator of another level is left unconsumed for the caller: a term hands "+" back to
        // the sum, and a sum hands ")" back to parseBracketed.
        if (code < First || code > Last)
            break;
        ConsumeOperator();
        value = apply(code, value, operand());
    }
    return value;
}

double clsExpressionParser::ParseNumExp()
{
    try {
        return parseChain<Plus, Minus>();
    } catch (const Raised&) {
        PrefixErrorSource("ParseNumExp");
        throw;
    }
}

double clsExpressionParser::ParseTerm()
{
    try {
        return parseChain<Times, Mod>();
    } catch (const Raised&) {
        PrefixErrorSource("ParseTerm");
        throw;
    }
}

// The sign belongs to the operand, not to the term, so "-2^2" is (-2)^2 = 4 and "2*-3" is
// accepted. A second sign, as in "--2", reaches ParseAtom and is malformed there.
double clsExpressionParser::ParseValue()
{
    try {
        double sign = 1;
        int code = PeekOperator();
        if (code == Minus) {
            sign = -1;
            ConsumeOperator();
        } else if (code == Plus) {
            ConsumeOperator();
        }
        const double v = PeekOperator() == Open ? parseBracketed() : ParseAtom();
        return sign * v;
    } catch (const Raised&) {
        PrefixErrorSource("ParseValue");
        throw;
    }
}

double clsExpressionParser::ParseAtom()
{
    try {
        if (mPos > mLength)
            raise(ErrorNumber::Malformed, kMalformed);
        const QChar c = mText[mPos - 1];
        // A number must start with a digit: "5." is read as 5, while ".5" is malformed.
        if (c >= u'0' && c <= u'9')
            return scanNumber();
        if (!IsLetter(c))
            raise(ErrorNumber::Malformed, kMalformed);
        const QString name = scanName();
        // The argument is parsed before the name is checked, so an error inside the brackets is
        // reported ahead of an unknown function. Without a bracket the name is looked up as a
        // constant.
        if (PeekOperator() == Open)
            return CallBuiltinFunction(name, parseBracketed());
        return constantValue(name);
    } catch (const Raised&) {
        PrefixErrorSource("ParseAtom");
        throw;
    }
}

// "(" expression ")", at the "(": errors travel on to the caller's handler unprefixed.
double clsExpressionParser::parseBracketed()
{
    ConsumeOperator();
    enterNesting();
    // Created only after enterNesting has succeeded; that method undoes its own count when it
    // raises, so the depth is never lowered twice.
    NestingGuard guard{mDepth};
    const double value = ParseNumExp();
    if (PeekOperator() != Close)
        raise(ErrorNumber::ParenExpected, kParenExpected);
    ConsumeOperator();
    return value;
}

double clsExpressionParser::scanNumber()
{
    const int32_t start = mPos;
    bool seenPoint = false;
    while (mPos <= mLength) {
        const QChar c = mText[mPos - 1];
        if (c == u'.') {
            // Raised with mPos still on the second point, so "1.2.3" reports position 4.
            if (seenPoint)
                raise(ErrorNumber::Malformed, kMalformed);
            seenPoint = true;
        } else if (!(c >= u'0' && c <= u'9')) {
            break;
        }
        ++mPos;
    }
    AsciiDigits digits(QStringView(mText + start - 1, mPos - start));
    const double value = decimalValue(digits.view());
    // Only overflow is an error; a number too small for a double has already become 0.
    if (std::isinf(value))
        raise(ErrorNumber::Overflow, kOverflowDescription);
    SkipBlanks();
    return value;
}

QString clsExpressionParser::scanName()
{
    const int32_t start = mPos;
    // Takes letters, digits and underscores greedily, so "PI MOD 2" needs its first blank:
    // "PIMOD2" is one name.
    while (mPos <= mLength && IsNameChar(mText[mPos - 1]))
        ++mPos;
    QString name = mExpression.mid(start - 1, mPos - start);
    SkipBlanks();
    return name;
}

double clsExpressionParser::constantValue(const QString& name)
{
    for (const auto& [key, value] : mConstants) {
        // The stored keys are already trimmed and upper-cased, so only the scanned name is
        // converted, character by character and without a copy.
        if (key.size() != name.size())
            continue;
        bool same = true;
        for (qsizetype i = 0; same && i < key.size(); ++i)
            same = upper(name[i]) == key[i].unicode();
        if (same)
            return value;
    }
    raise(ErrorNumber::NoSuchConstant, QStringLiteral("常量名 ") + name + QStringLiteral(" 不存在！"));
}

bool clsExpressionParser::ConstantExists(const QString& name) const { return ConstantValue(name).has_value(); }

std::optional<double> clsExpressionParser::ConstantValue(const QString& name) const
{
    const QString key = upperTrimmed(name);
    for (const auto& [k, value] : mConstants)
        if (k == key)
            return value;
    return std::nullopt;
}

double clsExpressionParser::CallBuiltinFunction(const QString& name, double x)
{
    try {
        // Must run before the comparisons below, because it also stores the base in mEnv.LogBase
        // that isLogWithBase and the quotient use.
        if (!IsFunctionName(name))
            raise(ErrorNumber::NoSuchFunction, QStringLiteral("Function ") + name + QStringLiteral(" Does not exist"));
        const QStringView n = QStringView(name).trimmed();
        if (equalsUpper(n, "SIN"))
            return std::sin(x * degreesFactor());
        if (equalsUpper(n, "COS"))
            return std::cos(x * degreesFactor());
        if (equalsUpper(n, "TAN"))
            return std::tan(x * degreesFactor());
        if (equalsUpper(n, "ABS"))
            return std::fabs(x);
        if (equalsUpper(n, "LOG"))
            return logarithm(x);
        if (isLogWithBase(n, mEnv.LogBase)) {
            // Change of base from natural logarithms: LOG2(8) is ln 8 / ln 2 = 3. Base 1 makes the
            // denominator 0, and then LOG1(1), which is 0/0, counts as overflow and other
            // arguments as division by zero.
            const double numerator = logarithm(x);
            const double denominator = logarithm(mEnv.LogBase);
            if (denominator == 0)
                raise(numerator == 0 ? ErrorNumber::Overflow : ErrorNumber::DivisionByZero,
                      numerator == 0 ? kOverflowDescription : kDivisionByZero);
            return checked(numerator / denominator);
        }
        if (equalsUpper(n, "SQR")) {
            if (x < 0)
                raise(ErrorNumber::InvalidArgument, kInvalidArgument);
            return std::sqrt(x);
        }
        return 0; // a name that merely contains "LOG"
    } catch (const Raised&) {
        PrefixErrorSource("CallBuiltinFunction");
        throw;
    }
}

bool clsExpressionParser::IsFunctionName(const QString& name)
{
    const QStringView n = QStringView(name).trimmed();
    if (containsUpper(n, "LOG")) {
        // Every name containing "LOG" is one: "LOG" followed by the base read from its fourth character on.
        const double base = std::nearbyint(leadingNumber(n.mid(3)));
        // Checked while still a double, since converting an out-of-range value to int16_t is
        // undefined. LOG32767 passes and LOG32768 overflows.
        if (base > std::numeric_limits<int16_t>::max() || base < std::numeric_limits<int16_t>::min())
            raise(ErrorNumber::Overflow, kOverflowDescription);
        mEnv.LogBase = int16_t(base);
        return true;
    }
    for (const std::string_view known : {"SQR", "ABS", "TAN", "COS", "SIN"})
        if (equalsUpper(n, known))
            return true;
    return false;
}

int clsExpressionParser::PeekOperator()
{
    if (mPos > mLength)
        return None;
    // Cleared first, so that a character that is no operator leaves a length of 0.
    mOpLength = 0;
    const QChar c = mText[mPos - 1];
    switch (c.unicode()) {
    case u'+': mOpLength = 1; return Plus;
    case u'-': mOpLength = 1; return Minus;
    case u'*': mOpLength = 1; return Times;
    case u'/': mOpLength = 1; return Divide;
    case u'^': mOpLength = 1; return Power;
    case u'(': mOpLength = 1; return Open;
    case u')': mOpLength = 1; return Close;
    default: break;
    }
    // Needs three characters from mPos on. As mPos is one-based, mText[mPos] is already the
    // character after c.
    if (mPos + 2 <= mLength && upper(c) == u'M' && upper(mText[mPos]) == u'O' && upper(mText[mPos + 1]) == u'D') {
        mOpLength = 3;
        return Mod;
    }
    return None;
}

void clsExpressionParser::ConsumeOperator()
{
    mPos += mOpLength;
    SkipBlanks();
}

void clsExpressionParser::SkipBlanks()
{
    while (mPos <= mLength && (mText[mPos - 1] == u' ' || mText[mPos - 1] == u'\t'))
        ++mPos;
}

bool clsExpressionParser::IsLetter(QChar c)
{
    const char16_t u = upper(c);
    return u >= u'A' && u <= u'Z';
}

bool clsExpressionParser::IsNameChar(QChar c)
{
    return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

void clsExpressionParser::PrefixErrorSource(const char* procedure)
{
    if (mError)
        mError->prefixSource(procedure);
}

void clsExpressionParser::raise(int32_t number, const QString& description)
{
    // The error is stored before the throw because Raised carries nothing; handlers find number,
    // text and trace in mError. A new error replaces the old one together with its trace.
    mError.emplace(number, description, mDefaultSource);
    throw Raised{};
}

void clsExpressionParser::raiseArithmetic(double result)
{
    // NaN means the operation has no real result, as in (-8)^0.5; what remains is an infinity,
    // which is an overflow.
    if (std::isnan(result))
        raise(ErrorNumber::InvalidArgument, kInvalidArgument);
    raise(ErrorNumber::Overflow, kOverflowDescription);
}

double clsExpressionParser::checked(double result)
{
    // Applied after each arithmetic step, so an infinity or NaN stops the evaluation where it
    // arises and does not flow into later steps.
    if (!std::isfinite(result))
        raiseArithmetic(result);
    return result;
}

double clsExpressionParser::power(double base, double exponent)
{
    const double r = std::pow(base, exponent);
    if (std::isinf(r) && base == 0)
        raise(ErrorNumber::InvalidArgument, kInvalidArgument); // 0 to a negative power is undefined
    return checked(r);
}

// Works on whole numbers: both operands are rounded first, so 7.5 MOD 2 is 8 % 2 = 0, and a
// divisor of 0.4 becomes 0 and raises. The result takes the sign of the left operand: -7 MOD 3 is
// -1.
double clsExpressionParser::remainder(double value, double divisor)
{
    auto toInt32 = [this](double x) {
        const double r = std::nearbyint(x); // ties to even
        // Written as a negated range test so that NaN, which fails both comparisons, is rejected
        // as well.
        if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
            raise(ErrorNumber::Overflow, kOverflowDescription);
        return int32_t(r);
    };
    const int32_t a = toInt32(value);
    const int32_t b = toInt32(divisor);
    if (b == 0)
        raise(ErrorNumber::DivisionByZero, kDivisionByZero);
    if (b == -1)
        return 0; // the smallest 32-bit value would trap in hardware
    return double(a % b);
}

double clsExpressionParser::logarithm(double x)
{
    if (x <= 0)
        raise(ErrorNumber::InvalidArgument, kInvalidArgument);
    return std::log(x);
}

double clsExpressionParser::degreesFactor()
{
    // Asked anew for each trigonometric call, so a changed angle option takes effect at the next
    // one.
    const AngleMode mode = mEnv.angleSource ? mEnv.angleSource->angleMode() : AngleMode::Degrees;
    return mode == AngleMode::Degrees ? kPi / 180 : 1.0;
}

void clsExpressionParser::enterNesting()
{
    // Bounds the recursion of brackets and function arguments, so deep input ends in a reported
    // error before it can exhaust the real stack. Level 1000 is accepted, 1001 raises.
    if (++mDepth > MaxNesting) {
        --mDepth;
        raise(ErrorNumber::OutOfStackSpace, kOutOfStack);
    }
}

void clsExpressionParser::AddConstant(const QString& name, double value)
{
    auto reject = [this](const char* text) {
        if (mEnv.dialogs)
            mEnv.dialogs->message(QString::fromUtf8(text), AppTitle, MsgIcon::None, MsgButtons::Ok);
    };
    const QString n = upperTrimmed(name);
    if (n.isEmpty())
        return reject("常量名不能为空。");
    // Relies on the empty check above, since n[0] needs a character.
    if (!IsLetter(n[0]))
        return reject("常量名必须以字母打头。");
    for (qsizetype i = 1; i < n.size(); ++i)
        if (!IsNameChar(n[i]))
            return reject("无效常量名。");
    // PI is in the same table, so "pi" is refused here as a duplicate.
    if (ConstantExists(n))
        return reject("常量已存在！");
    bool reserved;
    try {
        // Refuses "sin", and also "Catalog", because it contains "LOG". For such names the call
        // also overwrites mEnv.LogBase.
        reserved = IsFunctionName(n);
    } catch (const Raised&) {
        reserved = true; // a "LOG" name whose base does not fit is still a "LOG" name
    }
    if (reserved)
        return reject("该名称是保留字。");
    // The listener gets the name as typed and runs before either list changes; the text it returns
    // is what gets listed, while lookups use the upper-cased key.
    const QString listed = mEnv.constantListener ? mEnv.constantListener->constantAdded(name, value) : name;
    mEnv.ConstantNames.append(listed);
    mConstants.emplace_back(n, value);
}

void clsExpressionParser::RemoveConstant(const QString& name)
{
    const QString n = upperTrimmed(name);
    for (auto it = mConstants.begin(); it != mConstants.end(); ++it)
        if (it->first == n) {
            // Returning at once matters, as erase invalidates the iterator. One match is enough
            // because AddConstant refuses duplicates.
            mConstants.erase(it);
            return;
        }
    // Throws the public EvalError, not Raised, because this runs outside ParseExpression, whose
    // handler would turn a Raised into a message.
    throw EvalError(ErrorNumber::NoSuchConstant, QStringLiteral("常量名 ") + n + QStringLiteral(" 不存在。"), mDefaultSource);
}

void ShowEvaluatorMessage(Dialogs* dialogs, const QString& description)
{
    // Without a dialog service the message is dropped; ParseExpression has set ParseFailed by
    // then, so the failure still shows there.
    if (dialogs)
        dialogs->message(description, kMessageTitle, MsgIcon::Critical, MsgButtons::Ok);
}
