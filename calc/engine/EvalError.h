#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

// A numbered error with a source trace and a description, as the evaluator raises it.
// The trace is kept as a list of procedure names (innermost last) and joined only when read,
// so unwinding a deep nesting stays linear.
class EvalError {
public:
    EvalError(int32_t number, QString description, QString defaultSource)
        : m_number(number), m_description(std::move(description)), m_defaultSource(std::move(defaultSource))
    {
    }

    int32_t number() const { return m_number; }
    const QString& description() const { return m_description; }
    // "ParseNumExp->ParseTerm->ParseAtom", outermost first; the default source before any prefix.
    QString source() const;
    // The first procedure that handles the error replaces the default source, the others prefix it.
    void prefixSource(const char* procedure) { m_trace.push_back(procedure); }

private:
    int32_t m_number;
    QString m_description;
    QString m_defaultSource;
    std::vector<const char*> m_trace; // innermost first, in the order the handlers ran
};

// The description of the overflow error (number 6).
inline const QString kOverflowDescription = QStringLiteral("溢出");

// Error numbers: the object-error base plus an offset, and the runtime's own numbers.
namespace ErrorNumber {
constexpr int32_t ObjectErrorBase = -2147221504; // 0x80040000
constexpr int32_t Malformed = ObjectErrorBase + 513;
constexpr int32_t ZeroDenominator = ObjectErrorBase + 514;
constexpr int32_t ParenExpected = ObjectErrorBase + 515;
constexpr int32_t NoSuchFunction = ObjectErrorBase + 517;
constexpr int32_t NoSuchConstant = ObjectErrorBase + 520;
constexpr int32_t InvalidArgument = 5;
constexpr int32_t Overflow = 6;
constexpr int32_t DivisionByZero = 11;
constexpr int32_t OutOfStackSpace = 28;
} // namespace ErrorNumber
