#pragma once
#include <Component.h>

namespace lunavex {

// Moves a control's persistent properties between its members and a property bag. Loading
// from no bag gives every property its default: that is how a control resets its state.
class PropExchange {
public:
    enum Direction { Loading, Saving };
    PropExchange(Direction direction, component::IPropertyBag* bag) : m_direction(direction), m_bag(bag) {}

    bool isLoading() const { return m_direction == Loading; }
    // The control's version, saved under "_Version"; loading keeps what the bag says.
    void exchangeVersion(std::uint32_t& version, std::uint32_t current);
    void exchangeShort(const QString& name, std::int16_t& value, std::int16_t defaultValue);

private:
    std::optional<component::Variant> read(const QString& name) const;

    Direction m_direction;
    component::IPropertyBag* m_bag;
};

} // namespace lunavex
