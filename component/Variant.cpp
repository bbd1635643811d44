/*
 * Converts the held value to a 16-bit integer, a Boolean or text. Each conversion switches on
 * type(), the variant's index cast to the enum, so std::get matches the held alternative only
 * while both lists keep the same order. Numeric text goes through parseNumber; toInt16 then rounds
 * and range-checks it, while toBool tests it unrounded.
 */
#include "Variant.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace component {

namespace {

std::optional<std::int16_t> roundToInt16(double v)
{
    // NaN would pass both range comparisons below and reach an undefined cast.
    if (!std::isfinite(v))
        return std::nullopt;
    const double rounded = std::nearbyint(v); // default rounding mode: half to even
    // Checked after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and does not.
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<double> parseNumber(const QString& text)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

std::optional<std::int16_t> Variant::toInt16() const
{
    switch (type()) {
    case Type::Empty:
        return std::int16_t(0);
    case Type::Int16:
        return std::get<std::int16_t>(m_value);
    case Type::Bool:
        // True is -1, all bits set, not 1.
        return std::int16_t(std::get<bool>(m_value) ? -1 : 0);
    case Type::String:
        if (const auto v = parseNumber(std::get<QString>(m_value)))
            return roundToInt16(*v);
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> Variant::toBool() const
{
    switch (type()) {
    case Type::Empty:
        return false;
    case Type::Int16:
        return std::get<std::int16_t>(m_value) != 0;
    case Type::Bool:
        return std::get<bool>(m_value);
    case Type::String: {
        const QString text = std::get<QString>(m_value).trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Not rounded, so "0.4" is true here although toInt16 gives 0.
        if (const auto v = parseNumber(text))
            return *v != 0;
        return std::nullopt;
    }
    }
    return std::nullopt;
}

QString Variant::toString() const
{
    switch (type()) {
    case Type::Empty:
        return QString();
    case Type::Int16:
        return QString::number(std::get<std::int16_t>(m_value));
    case Type::Bool:
        // toBool reads these words back; toInt16 does not, as they are no number.
        return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
    case Type::String:
        return std::get<QString>(m_value);
    }
    return QString();
}

} // namespace component
