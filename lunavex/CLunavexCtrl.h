/*
 * Keeps a date in both calendars, with its pillars and names, as members that dispatch,
 * persistence and the conversions all work on. The overrides give the base class the identities,
 * the version and the map it needs to serve the control to a host. A conversion has no arguments,
 * so the date properties must be set before it is called.
 */
#pragma once
// The calendar control: date properties in, a conversion by method, result properties out.
#include "LunarCalendar.h"
#include "LunavexIds.h"
#include "OleControl.h"

namespace lunavex {

class CLunavexCtrl final : public OleControl {
public:
    static component::IUnknown* create();
    static void registerClass(component::Registry& registry, const QString& library);

    // Used for the registry entry and for miscStatus(), so both give the same answer.
    inline static constexpr std::uint32_t kMiscStatus = 0x20591;
    inline static constexpr std::uint32_t kVersion = 0x10000;

    std::int16_t SolarToLunar();
    std::int16_t LunarToSolar();
    void AboutBox();

protected:
    QUuid typeLibId() const override { return kTypeLibId; }
    std::pair<int, int> typeLibVersion() const override { return {kTypeLibMajor, kTypeLibMinor}; }
    const DispatchMap& dispatchMap() const override;
    QUuid dispatchIid() const override { return kDispatchIid; }
    void DoPropExchange(PropExchange& px) override;
    void OnDraw(QPainter& painter, const QRect& bounds) override;
    QUuid classId() const override { return kControlClsid; }
    QUuid eventIid() const override { return kEventsIid; }
    QList<QUuid> propertyPageIds() const override { return {kPropPageClsid}; }
    QString userTypeName() const override;
    std::uint32_t miscStatus() const override { return kMiscStatus; }

private:
    // Private, so that objects come from create().
    CLunavexCtrl() : OleControl(QSize(20, 20)) {}
    static DispatchMap makeDispatchMap();
    void storeResult(const CalendarResult& r);

    // These initial dates match the defaults in DoPropExchange; change both together.
    std::int16_t m_solarYear = 1900;
    std::int16_t m_solarMonth = 1;
    std::int16_t m_solarDay = 31;
    std::int16_t m_lunarYear = 1900;
    std::int16_t m_lunarMonth = 1;
    std::int16_t m_lunarDay = 1;
    std::int16_t m_theHour = 0;
    // Input of LunarToSolar and output of both conversions.
    bool m_leapFlag = false;
    QString m_weekDay, m_gzYear, m_gzMonth, m_gzDay, m_gzHour, m_animal, m_season;
};

// The working storage of the conversions, one per module and shared by every control.
LunarCalendar& moduleCalendar();

} // namespace lunavex
