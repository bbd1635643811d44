// Any bytes as an expression, in degrees or radians, with or without user constants.
#include "FuzzSupport.h"
#include "clsExpressionParser.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    FixedAngleMode angle(in.ConsumeBool() ? AngleMode::Radians : AngleMode::Degrees);
    fuzz::ScriptedDialogs dialogs(in);
    EvaluatorEnvironment env;
    env.dialogs = &dialogs;
    env.angleSource = &angle;
    clsExpressionParser parser(env);

    bool constantsFinite = true;
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) {
        const QString name = fuzz::text(in, 16);
        const double value = fuzz::anyDouble(in);
        constantsFinite = constantsFinite && std::isfinite(value);
        parser.AddConstant(name, value);
        if (in.ConsumeBool() && parser.ConstantExists(name)) {
            try {
                parser.RemoveConstant(name);
            } catch (const EvalError&) {
                FUZZ_CHECK(false); // it exists, so removing it must not fail
            }
        }
    }
    env.ParseFailed = false;

    const QString expression = fuzz::rest(in);
    const double value = parser.ParseExpression(expression);
    if (env.ParseFailed) {
        FUZZ_CHECK(value == 0);
        FUZZ_CHECK(parser.lastError() != nullptr);
    } else if (constantsFinite) {
        // A value is a number; an overflow is the overflow error, never an infinity.
        FUZZ_CHECK(std::isfinite(value));
    }
    FUZZ_CHECK(parser.LastErrorPosition() >= 1 && parser.LastErrorPosition() <= expression.size() + 1);
    return 0;
}
