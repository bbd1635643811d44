/*
 * Saves or loads a control's version and 16-bit properties by name in a property bag; on loading,
 * a value that is absent or cannot be converted gives way to the one the caller supplies.
 */
#include "PropExchange.h"

namespace lunavex {

std::optional<component::Variant> PropExchange::read(const QString& name) const
{
    component::Variant v;
    if (!m_bag || component::failed(m_bag->Read(name, &v)))
        return std::nullopt;
    return v;
}

void PropExchange::exchangeVersion(std::uint32_t& version, std::uint32_t current)
{
    const QString name = QStringLiteral("_Version");
    if (!isLoading()) {
        m_bag->Write(name, component::Variant(QString::number(version)));
        return;
    }
    bool ok = false;
    // The version is stored as decimal text; text that is no unsigned 32-bit number leaves ok
    // false, and current is used.
    const std::uint32_t saved = read(name).value_or(component::Variant()).toString().toUInt(&ok);
    version = ok ? saved : current;
}

void PropExchange::exchangeShort(const QString& name, std::int16_t& value, std::int16_t defaultValue)
{
    if (!isLoading()) {
        m_bag->Write(name, component::Variant(value));
        return;
    }
    const auto saved = read(name);
    value = saved ? saved->toInt16().value_or(defaultValue) : defaultValue;
}

} // namespace lunavex
