#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>

namespace component {

// A value crossing a dispatch call: empty, 16-bit integer, Boolean or string.
class Variant {
public:
    enum class Type { Empty, Int16, Bool, String };

    Variant() = default;
    Variant(std::int16_t v) : m_value(v) {}
    Variant(bool v) : m_value(v) {}
    Variant(const QString& v) : m_value(v) {}
    Variant(const char*) = delete; // say QStringLiteral, so the encoding is never in doubt

    Type type() const { return static_cast<Type>(m_value.index()); }
    bool isEmpty() const { return type() == Type::Empty; }

    // The conversions a late-bound host relies on; nullopt when the value does not convert.
    // Text converts to a number the way a host's text boxes expect: "05" is 5, " 12 " is 12,
    // "2.5" rounds to the even 2; a value outside -32768..32767 does not convert.
    std::optional<std::int16_t> toInt16() const;
    // Numbers: non-zero is true. Text: "True"/"False" in any case, or a number.
    std::optional<bool> toBool() const;
    // Always converts: true is "True", false "False", empty "".
    QString toString() const;

    friend bool operator==(const Variant&, const Variant&) = default;

    // The value when it is held as exactly T, else null; no conversion.
    template <class T>
    const T* getIf() const
    {
        return std::get_if<T>(&m_value);
    }

private:
    std::variant<std::monostate, std::int16_t, bool, QString> m_value;
};

} // namespace component
