/*
 * Feeds arithmetic text to the expression evaluator and checks the value, the dialog shown and the
 * state left behind. Tests build an Evaluator, whose environment is shared between parser and
 * test: the parser reports through its dialogs, sets ParseFailed, and keeps the log base and the
 * constant names there. Two tables cover values and failures; the remaining tests cover what
 * outlasts a single expression, such as the failure flag, the angle mode and user constants.
 * Because that state persists, table rows each get a new Evaluator.
 */
#include "PlatformDoubles.h"
#include "clsExpressionParser.h"

#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace {

// Fifteen significant digits on purpose: "pi*2" is compared with zero tolerance, and a fuller pi
// would be a different double.
constexpr double kPi15 = 3.14159265358979;

// Member order matters: the parser is built from env, so env must be constructed before it. The
// dialogs pointer is filled in afterwards and tests change env later, so the parser has to see the
// live environment, not a snapshot.
struct Evaluator {
    RecordingDialogs dialogs;
    EvaluatorEnvironment env;
    clsExpressionParser parser{env};
    Evaluator() { env.dialogs = &dialogs; }
};

// A tolerance of 0 demands the exact value; rows whose result passes through logarithms or
// trigonometry allow a small rounding difference.
struct ValueCase {
    const char* expression;
    double expected;
    double tolerance;
};

// clang-format off
const ValueCase kValues[] = {
    {"2+3*4^2", 146, 0},          // one precedence level, left to right
    {"2^3^2", 64, 0},
    {"2*3^2", 36, 0},
    {"-2^2", 4, 0},               // the sign binds tightest
    {"2*-3", -6, 0},
    {"2^-1", 0.5, 0},
    {"7 mod 4 * 2", 6, 0},
    {"-7 MOD 3", -1, 0},
    {"7 MOD -3", 1, 0},
    {"7.5 MoD 2", 0, 0},          // 7.5 rounds to 8
    {"6.5 mod 4", 2, 0},          // ties to even: 6
    {"-2147483648 mod -1", 0, 0}, // no hardware trap
    {"  12  ", 12, 0},
    {"\t1 +\t2", 3, 0},
    {"3.", 3, 0},
    {"-(-5)", 5, 0},
    {"+5", 5, 0},
    {"(1+2)*(3+4)", 21, 0},
    {"1000+234.5", 1234.5, 0},
    {"pi*2", 2 * kPi15, 0},
    {"PI*2", 2 * kPi15, 0},
    {"log10(1000)", 3, 1e-12},
    {"LOG2(8)", 3, 1e-12},
    {"log(1)", 0, 0},
    {"logn(8)", 0, 0},            // merely contains LOG
    {"log010(8)", 0, 0},
    {"blog(5)", 0, 0},
    {"sqr(16)", 4, 0},
    {"abs(-2.5)", 2.5, 0},
    {"sin(30)", 0.5, 1e-15},
    {"Sin(30)+SIN(30)+sin (30)", 1.5, 1e-14},
    {"tan(45)", 1, 1e-14},
    {"cos(60)", 0.5, 1e-14},
    {"0.1^400", 0, 0},            // underflow is 0
    {"0.5^1074", 4.9406564584124654e-324, 0}, // the smallest subnormal is still a value
    {"1.5 MOD 1", 0, 0},          // 1.5 rounds to 2
};
// clang-format on

TEST(ExpressionValues, TableOfExpressions)
{
    // Multiplication, power and MOD share one level above addition and run left to right:
    // "2+3*4^2" is 2 + (3*4)^2 = 2 + 144 = 146, and "7 mod 4 * 2" is 3 * 2 = 6. A MOD result takes
    // the sign of the left operand, so "-7 MOD 3" is -1.
    for (const auto& c : kValues) {
        Evaluator e;
        const double v = e.parser.ParseExpression(QString::fromUtf8(c.expression));
        EXPECT_FALSE(e.env.ParseFailed) << c.expression << ": " << e.dialogs.lastText().toStdString();
        EXPECT_NEAR(v, c.expected, c.tolerance) << c.expression;
        // Positions count from 1, and success leaves the position just past the last character: 6
        // for the five characters of "2^3^2".
        EXPECT_EQ(e.parser.LastErrorPosition(), QString::fromUtf8(c.expression).size() + 1) << c.expression;
    }
}

struct ErrorCase {
    const char* expression;
    const char* message;
    int32_t number;
};

// A base beyond any double: read as a number it is still above 32767.
const std::string kHugeLogBase = "log" + std::string(400, '9') + "(8)";
// The table below stores c_str() pointers into these strings, so they need static lifetime and
// must be defined before it; namespace variables in one source file are initialised in order.
const std::string kHugeNumber = std::string(400, '9');

// clang-format off
const ErrorCase kErrors[] = {
    {"", "算式错误。", ErrorNumber::Malformed},
    {"1 2", "算式错误。", ErrorNumber::Malformed},
    {"2+", "算式错误。", ErrorNumber::Malformed},
    {"(", "算式错误。", ErrorNumber::Malformed},
    {"--5", "算式错误。", ErrorNumber::Malformed},
    {"+-5", "算式错误。", ErrorNumber::Malformed},
    {"2(3)", "算式错误。", ErrorNumber::Malformed},
    {"2PI", "算式错误。", ErrorNumber::Malformed},
    {"1.2.3", "算式错误。", ErrorNumber::Malformed},
    {".5", "算式错误。", ErrorNumber::Malformed},
    {"1E5", "算式错误。", ErrorNumber::Malformed},
    {"2+3)", "算式错误。", ErrorNumber::Malformed},
    {"1+１", "算式错误。", ErrorNumber::Malformed},   // full-width digit
    {"1+二", "算式错误。", ErrorNumber::Malformed},
    {"1\n+2", "算式错误。", ErrorNumber::Malformed},  // a line break is no blank
    {"(2+3", "')' Expected", ErrorNumber::ParenExpected},
    {"sin(30", "')' Expected", ErrorNumber::ParenExpected},
    {"1/0", "分母为零!", ErrorNumber::ZeroDenominator},
    {"1/(2-2)", "分母为零!", ErrorNumber::ZeroDenominator},
    {"5 MOD 0", "除数为零", ErrorNumber::DivisionByZero},
    {"5 MOD 0.4", "除数为零", ErrorNumber::DivisionByZero},
    {"3000000000 mod 2", "溢出", ErrorNumber::Overflow},
    {"Pi(2)", "Function Pi Does not exist", ErrorNumber::NoSuchFunction},
    {"foo(1)", "Function foo Does not exist", ErrorNumber::NoSuchFunction},
    {"x+1", "常量名 x 不存在！", ErrorNumber::NoSuchConstant},
    {"log(0)", "无效的过程调用或参数", ErrorNumber::InvalidArgument},
    {"log(-1)", "无效的过程调用或参数", ErrorNumber::InvalidArgument},
    {"sqr(-1)", "无效的过程调用或参数", ErrorNumber::InvalidArgument},
    {"(-8)^0.5", "无效的过程调用或参数", ErrorNumber::InvalidArgument},
    {"0^-1", "无效的过程调用或参数", ErrorNumber::InvalidArgument},
    {"log1(5)", "除数为零", ErrorNumber::DivisionByZero},
    {"log99999(5)", "溢出", ErrorNumber::Overflow},
    {"log32768(5)", "溢出", ErrorNumber::Overflow},
    {kHugeLogBase.c_str(), "溢出", ErrorNumber::Overflow},
    {kHugeNumber.c_str(), "溢出", ErrorNumber::Overflow},
    {"10^200*10^200", "溢出", ErrorNumber::Overflow},
    {"10^308+10^308", "溢出", ErrorNumber::Overflow},
    {"10^308/0.1", "溢出", ErrorNumber::Overflow},
    {"10^400", "溢出", ErrorNumber::Overflow},
    {"1.7976931348623157e308", "算式错误。", ErrorNumber::Malformed},
};
// clang-format on

TEST(ExpressionErrors, TableOfFailures)
{
    // Some rows fail only after a conversion. "5 MOD 0.4" rounds its divisor to 0, "3000000000 mod
    // 2" exceeds the 32-bit limit of 2147483647, and "log1(5)" divides by ln 1 = 0. "10^308/0.1"
    // would be 10^309, above the largest double of about 1.8 * 10^308.
    for (const auto& c : kErrors) {
        Evaluator e;
        const double v = e.parser.ParseExpression(QString::fromUtf8(c.expression));
        EXPECT_EQ(v, 0) << c.expression;
        EXPECT_TRUE(e.env.ParseFailed) << c.expression;
        // Exactly one dialog, however many parsing levels the error passes through. The assertion
        // stops the test here because the next lines index the first entry.
        ASSERT_EQ(e.dialogs.shown.size(), 1u) << c.expression;
        EXPECT_EQ(e.dialogs.shown[0].text.toStdString(), c.message) << c.expression;
        EXPECT_EQ(e.dialogs.shown[0].title, QStringLiteral("提示！"));
        EXPECT_EQ(e.dialogs.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(e.dialogs.shown[0].buttons, MsgButtons::Ok);
        ASSERT_NE(e.parser.lastError(), nullptr);
        EXPECT_EQ(e.parser.lastError()->number(), c.number) << c.expression;
    }
}

TEST(ExpressionErrors, NumberLiteralBeyondDoubleRangeOverflows)
{
    Evaluator e;
    // A 1 with 400 zeros overflows while the literal is being read, a different route from
    // "10^400", where both operands fit and the power overflows.
    e.parser.ParseExpression(QStringLiteral("1") + QString(400, u'0'));
    EXPECT_EQ(e.dialogs.lastText(), QStringLiteral("溢出"));
}

TEST(ExpressionValues, LiteralBelowTheDoubleRangeIsZero)
{
    Evaluator e;
    // The literal is 10^-401, below the smallest subnormal of about 4.9 * 10^-324. It becomes 0
    // without an error, whereas the overflow side fails.
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("0.") + QString(400, u'0') + u'1'), 0);
    EXPECT_FALSE(e.env.ParseFailed);
}

TEST(ExpressionErrors, SourceTraceRunsOutermostFirst)
{
    Evaluator e;
    // The operand missing after "+" is noticed in ParseAtom, the deepest level, so the trace names
    // the whole chain. In "1 2" the stray second number is noticed already in ParseTerm, which
    // gives the shorter trace at the end.
    e.parser.ParseExpression(QStringLiteral("2+"));
    EXPECT_EQ(e.parser.lastError()->source(),
              QStringLiteral("ParseExpression->ParseNumExp->ParseTerm->ParseValue->ParseAtom"));
    e.parser.ParseExpression(QStringLiteral("sqr(-1)"));
    EXPECT_EQ(e.parser.lastError()->source(),
              QStringLiteral("ParseExpression->ParseNumExp->ParseTerm->ParseValue->ParseAtom->CallBuiltinFunction"));
    e.parser.ParseExpression(QStringLiteral("1 2"));
    EXPECT_EQ(e.parser.lastError()->source(), QStringLiteral("ParseExpression->ParseNumExp->ParseTerm"));
}

TEST(ExpressionErrors, ParseFailedStaysUntilTheCallerClearsIt)
{
    Evaluator e;
    e.parser.ParseExpression(QStringLiteral("1/0"));
    EXPECT_TRUE(e.env.ParseFailed);
    // A later success returns its value but does not reset the flag. A caller that reads
    // ParseFailed must clear it before evaluating.
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("1+1")), 2);
    EXPECT_TRUE(e.env.ParseFailed);
}

TEST(ExpressionErrors, LastErrorPositionIsWhereEvaluationStopped)
{
    Evaluator e;
    e.parser.ParseExpression(QStringLiteral("1+2+*3"));
    // The asterisk, where an operand was due, is the fifth character counted from 1.
    EXPECT_EQ(e.parser.LastErrorPosition(), 5);
}

TEST(ExpressionErrors, DeepNestingFailsWithOutOfStackSpace)
{
    // Both kinds of nesting must hit the limit, since a bracket and a function argument each
    // recurse. The failure has to arrive as an ordinary error, not as a real stack overflow.
    for (const QString& open : {QStringLiteral("("), QStringLiteral("sin(")}) {
        Evaluator e;
        const QString text = open.repeated(100000) + QStringLiteral("1");
        EXPECT_EQ(e.parser.ParseExpression(text), 0);
        EXPECT_TRUE(e.env.ParseFailed);
        EXPECT_EQ(e.dialogs.lastText(), QStringLiteral("堆栈空间溢出"));
        EXPECT_EQ(e.parser.lastError()->number(), ErrorNumber::OutOfStackSpace);
        // The evaluator stays usable afterwards.
        EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("(((1)))")), 1);
    }
    Evaluator e;
    const int depth = clsExpressionParser::MaxNesting;
    // The limit is inclusive: exactly MaxNesting brackets around the 7 still evaluate.
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("(").repeated(depth) + u'7' + QStringLiteral(")").repeated(depth)), 7);
}

// An angle source whose mode a test can change between two expressions.
class FixedAngle : public AngleModeSource {
public:
    AngleMode mode = AngleMode::Radians;
    AngleMode angleMode() override { return mode; }
};

TEST(ExpressionFunctions, RadiansComeFromTheAngleSource)
{
    Evaluator e;
    FixedAngle angle;
    e.env.angleSource = &angle;
    EXPECT_NEAR(e.parser.ParseExpression(QStringLiteral("sin(30)")), std::sin(30.0), 1e-15);
    // Changing the mode needs no new registration, so the evaluator asks the source again for each
    // expression. The same text goes from sin(30 rad), about -0.988, to 0.5.
    angle.mode = AngleMode::Degrees;
    EXPECT_NEAR(e.parser.ParseExpression(QStringLiteral("sin(30)")), 0.5, 1e-15);
}

TEST(ExpressionFunctions, LogBaseFollowsTheLastLogName)
{
    Evaluator e;
    e.parser.ParseExpression(QStringLiteral("log10(100)"));
    EXPECT_EQ(e.env.LogBase, 10);
    // Each log name overwrites the shared base: log2 sets 2, then logn sets 0, and the last one
    // stays after the expression ends.
    e.parser.ParseExpression(QStringLiteral("log2(8)+logn(3)"));
    EXPECT_EQ(e.env.LogBase, 0);
}

TEST(ExpressionFunctions, ExampleFormulaWithAConstant)
{
    Evaluator e;
    e.parser.AddConstant(QStringLiteral("A"), 13.8);
    // Turns degrees into radians with the same shortened pi the evaluator tests use. The result is
    // compared within 1e-9 because the order of operations differs slightly.
    const double k = kPi15 / 180;
    const double expected = 8 * 92 - std::sin(45 * k) / std::tan(34 * k) * 8 * std::sqrt(98.0) - 3 * std::log(34.0) / std::log(10.0) / 13.8;
    // The evaluator works left to right at one level: "-3*log10(34)/A" is (3*log10(34))/A.
    EXPECT_NEAR(e.parser.ParseExpression(QStringLiteral("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A")), expected, 1e-9);
}

// User constants

TEST(UserConstants, AddedNameWorksInAnyCase)
{
    Evaluator e;
    e.parser.AddConstant(QStringLiteral(" a1_b "), 2);
    EXPECT_TRUE(e.dialogs.shown.empty());
    // The name is listed exactly as it was given, blanks included, although lookups ignore the
    // surrounding blanks and the case.
    EXPECT_EQ(e.env.ConstantNames, QStringList{QStringLiteral(" a1_b ")});
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("A1_B*3")), 6);
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("a1_b*3")), 6);
}

TEST(UserConstants, RejectionsShowTheirMessageAndAddNothing)
{
    // "Blog" and "catalog" are refused because they contain "log", while "pi" is refused as an
    // existing constant, since the evaluator starts with it. These dialogs carry the application
    // title and no icon, unlike those for failed expressions.
    const std::pair<const char*, const char*> cases[] = {
        {"  ", "常量名不能为空。"},   {"1A", "常量名必须以字母打头。"}, {"A-B", "无效常量名。"},
        {"A B", "无效常量名。"},      {"pi", "常量已存在！"},            {"Blog", "该名称是保留字。"},
        {"sin", "该名称是保留字。"},  {"LOG10", "该名称是保留字。"},     {"catalog", "该名称是保留字。"},
        {"LOG99999", "该名称是保留字。"},
    };
    for (const auto& [name, message] : cases) {
        Evaluator e;
        e.parser.AddConstant(QString::fromUtf8(name), 1);
        ASSERT_EQ(e.dialogs.shown.size(), 1u) << name;
        EXPECT_EQ(e.dialogs.shown[0].text.toStdString(), message) << name;
        EXPECT_EQ(e.dialogs.shown[0].title, AppTitle);
        EXPECT_EQ(e.dialogs.shown[0].icon, MsgIcon::None);
        EXPECT_TRUE(e.env.ConstantNames.isEmpty()) << name;
    }
}

TEST(UserConstants, SecondAddOfTheSameNameIsRejected)
{
    Evaluator e;
    e.parser.AddConstant(QStringLiteral("A"), 1);
    e.parser.AddConstant(QStringLiteral("a"), 2);
    EXPECT_EQ(e.dialogs.lastText(), QStringLiteral("常量已存在！"));
    EXPECT_EQ(e.env.ConstantNames.size(), 1);
    // The first value survives the rejected second add.
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("a")), 1);
}

TEST(UserConstants, ModIsAnAcceptableName)
{
    Evaluator e;
    e.parser.AddConstant(QStringLiteral("MOD"), 4);
    EXPECT_TRUE(e.dialogs.shown.empty());
}

TEST(UserConstants, FunctionCallWinsOverAConstantOfTheSameName)
{
    Evaluator e;
    // "SINE" is accepted although it begins with "sin": that name is reserved only as a whole,
    // unlike "log", which is refused anywhere in a name.
    e.parser.AddConstant(QStringLiteral("SINE"), 4);
    EXPECT_EQ(e.parser.ParseExpression(QStringLiteral("SINE")), 4);
    // An opening bracket after a name makes it a function call, with no fallback to the constant's
    // value of 4.
    e.parser.ParseExpression(QStringLiteral("SINE(1)"));
    EXPECT_EQ(e.dialogs.lastText(), QStringLiteral("Function SINE Does not exist"));
}

TEST(UserConstants, RemoveConstant)
{
    Evaluator e;
    e.parser.AddConstant(QStringLiteral("A"), 1);
    // Removal ignores surrounding blanks and case, just as lookup does.
    e.parser.RemoveConstant(QStringLiteral(" a "));
    e.parser.ParseExpression(QStringLiteral("A+1"));
    EXPECT_EQ(e.dialogs.lastText(), QStringLiteral("常量名 A 不存在！"));
    try {
        // Removing an unknown name throws to the caller instead of showing a dialog, so callers
        // must catch EvalError. The message gives the name in upper case: "zz" is reported as
        // "ZZ".
        e.parser.RemoveConstant(QStringLiteral("zz"));
        FAIL() << "no error raised";
    } catch (const EvalError& error) {
        EXPECT_EQ(error.number(), -2147220984);
        EXPECT_EQ(error.description(), QStringLiteral("常量名 ZZ 不存在。"));
        EXPECT_EQ(error.source(), QStringLiteral("numbrix3.clsExpressionParser"));
    }
}

// Returns the text to list for a new constant, which lets the test tell it apart from the
// constant's own name.
class ListingListener : public ConstantListener {
public:
    QString constantAdded(const QString& name, double) override { return QStringLiteral("listed ") + name; }
};

TEST(UserConstants, TheListenerNamesTheListedEntry)
{
    Evaluator e;
    ListingListener listener;
    e.env.constantListener = &listener;
    e.parser.AddConstant(QStringLiteral("B"), 2);
    // With a listener set, ConstantNames holds the text it returned rather than the name passed to
    // AddConstant.
    EXPECT_EQ(e.env.ConstantNames, QStringList{QStringLiteral("listed B")});
}

} // namespace
