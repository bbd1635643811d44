#pragma once
#include "EvalError.h"
#include "EvaluatorEnvironment.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// The evaluator's own message box: the description alone, the stop sign, OK, "提示！".
// Others that report an arithmetic failure the evaluator's way (a total that overflows) use it too.
void ShowEvaluatorMessage(Dialogs* dialogs, const QString& description);

// Recursive-descent evaluator that computes while it parses. One precedence level for
// * / ^ MOD, applied left to right; a single optional sign per value.
class clsExpressionParser {
public:
    explicit clsExpressionParser(EvaluatorEnvironment& env);

    // The value, or 0 after showing the error and setting ParseFailed. Never throws.
    double ParseExpression(const QString& expression);
    int32_t LastErrorPosition() const { return mPos; }

    // Reports every rejection itself and then adds nothing.
    void AddConstant(const QString& name, double value);
    // Throws EvalError when no constant of that name exists.
    void RemoveConstant(const QString& name);
    bool ConstantExists(const QString& name) const;
    // The value of a user constant or PI, letter case ignored.
    std::optional<double> ConstantValue(const QString& name) const;

    // The last error raised, for callers that want the number or the trace.
    const EvalError* lastError() const { return mLastError ? &*mLastError : nullptr; }

    static constexpr int MaxNesting = 1000;

private:
    struct Raised {}; // thrown while mError holds the pending error

    double ParseNumExp();
    double ParseTerm();
    double ParseValue();
    double ParseAtom();
    double CallBuiltinFunction(const QString& name, double x);
    int PeekOperator();
    void ConsumeOperator();
    void SkipBlanks();
    static bool IsLetter(QChar c);
    static bool IsNameChar(QChar c);
    bool IsFunctionName(const QString& name);
    void PrefixErrorSource(const char* procedure);
    static QString DefaultErrorSource();

    template <int First, int Last> double parseChain();
    double apply(int code, double left, double right);
    double parseBracketed();
    double scanNumber();
    QString scanName();
    double constantValue(const QString& name);
    double degreesFactor();
    [[noreturn]] void raise(int32_t number, const QString& description);
    [[noreturn]] void raiseArithmetic(double result);
    double checked(double result);
    double remainder(double value, double divisor);
    double power(double base, double exponent);
    double logarithm(double x);
    void enterNesting();

    EvaluatorEnvironment& mEnv;
    QString mExpression;
    const QChar* mText = nullptr;
    int32_t mLength = 0;
    int32_t mPos = 1;
    int32_t mOpLength = 0;
    int mDepth = 0;
    std::array<QString, 9> mOperators; // index = operator code, 1 to 8
    std::vector<std::pair<QString, double>> mConstants; // key trimmed and upper-cased
    QString mDefaultSource;
    std::optional<EvalError> mError;
    std::optional<EvalError> mLastError;
};
