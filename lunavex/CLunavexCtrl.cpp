/*
 * Turns the lunar calendar's conversions into a control that a host drives through named
 * properties and methods. The host writes dates through the dispatch map into plain members, calls
 * a conversion and reads the answer from the same members. The conversion hands those members to
 * one calendar shared by the module's controls, and storeResult writes the answer over inputs and
 * results alike. Drawing and the about box are passed to the windowed parts and do nothing when
 * these cannot be had.
 */
#include "CLunavexCtrl.h"
#include "ControlUi.h"
#include "LunavexResources.h"
#include "ModuleMessage.h"

namespace lunavex {

LunarCalendar& moduleCalendar()
{
    // Made on the first call and kept from then on; whatever the calendar has to report goes to
    // showModuleMessage.
    static LunarCalendar calendar(showModuleMessage);
    return calendar;
}

component::IUnknown* CLunavexCtrl::create()
{
    // Going through IDispatch fixes which base the returned IUnknown pointer is taken from.
    return static_cast<component::IDispatch*>(new CLunavexCtrl);
}

void CLunavexCtrl::registerClass(component::Registry& registry, const QString& library)
{
    component::ClassRegistration e = apartmentClass(kControlClsid, loadString(IDS_LUNAVEX), library);
    e.progId = QLatin1String(kControlProgId);
    e.insertable = true;
    e.control = true;
    e.toolboxBitmap = QStringLiteral("%1,%2").arg(library).arg(int(IDB_LUNAVEX));
    e.miscStatus = kMiscStatus;
    e.typeLib = kTypeLibId;
    e.typeLibVersion = QStringLiteral("%1.%2").arg(kTypeLibMajor).arg(kTypeLibMinor);
    registry.registerClass(e);
}

DispatchMap CLunavexCtrl::makeDispatchMap()
{
    using C = CLunavexCtrl;
    return {
        property(dispid::SolarYear, "SolarYear", &C::m_solarYear),
        property(dispid::SolarMonth, "SolarMonth", &C::m_solarMonth),
        property(dispid::SolarDay, "SolarDay", &C::m_solarDay),
        property(dispid::LunarYear, "LunarYear", &C::m_lunarYear),
        property(dispid::LunarMonth, "LunarMonth", &C::m_lunarMonth),
        property(dispid::LunarDay, "LunarDay", &C::m_lunarDay),
        property(dispid::TheHour, "TheHour", &C::m_theHour),
        property(dispid::LeapFlag, "LeapFlag", &C::m_leapFlag),
        property(dispid::WeekDay, "WeekDay", &C::m_weekDay),
        property(dispid::GzYear, "GzYear", &C::m_gzYear),
        property(dispid::GzMonth, "GzMonth", &C::m_gzMonth),
        property(dispid::GzDay, "GzDay", &C::m_gzDay),
        property(dispid::GzHour, "GzHour", &C::m_gzHour),
        property(dispid::Animal, "Animal", &C::m_animal),
        property(dispid::Season, "Season", &C::m_season),
        method(dispid::SolarToLunar, "SolarToLunar", &C::SolarToLunar),
        method(dispid::LunarToSolar, "LunarToSolar", &C::LunarToSolar),
        method(dispid::AboutBox, "AboutBox", &C::AboutBox),
    };
}

// Built on the first call; every call after that is on each dispatch's path, so it stays lean.
const DispatchMap& CLunavexCtrl::dispatchMap() const
{
    // The entries hold member pointers and no object, so one map serves every instance.
    static const DispatchMap map = makeDispatchMap();
    return map;
}

void CLunavexCtrl::DoPropExchange(PropExchange& px)
{
    std::uint32_t version = kVersion;
    px.exchangeVersion(version, kVersion);
    OleControl::DoPropExchange(px);
    // The defaults agree with each other: solar 1900-01-31 is lunar 1900-01-01, the calendar's day
    // offset 0. Pillars, weekday and animal are not exchanged; a conversion fills them.
    px.exchangeShort(QStringLiteral("SolarYear"), m_solarYear, 1900);
    px.exchangeShort(QStringLiteral("SolarMonth"), m_solarMonth, 1);
    px.exchangeShort(QStringLiteral("SolarDay"), m_solarDay, 31);
    px.exchangeShort(QStringLiteral("LunarYear"), m_lunarYear, 1900);
    px.exchangeShort(QStringLiteral("LunarMonth"), m_lunarMonth, 1);
    px.exchangeShort(QStringLiteral("LunarDay"), m_lunarDay, 1);
    px.exchangeShort(QStringLiteral("TheHour"), m_theHour, 0);
}

void CLunavexCtrl::OnDraw(QPainter& painter, const QRect& bounds)
{
    // Painting does not ask for a QApplication, unlike the about box.
    if (const ControlUi* ui = controlUi(UiNeed::Painting))
        ui->drawControl(painter, bounds);
}

QString CLunavexCtrl::userTypeName() const { return loadString(IDS_LUNAVEX); }

// The result goes straight into the members: a conversion does not mark the control modified.
void CLunavexCtrl::storeResult(const CalendarResult& r)
{
    // Dates in the calendar's range fit 16 bits. The hour is left out because no conversion
    // changes it.
    m_solarYear = std::int16_t(r.solarYear);
    m_solarMonth = std::int16_t(r.solarMonth);
    m_solarDay = std::int16_t(r.solarDay);
    m_lunarYear = std::int16_t(r.lunarYear);
    m_lunarMonth = std::int16_t(r.lunarMonth);
    m_lunarDay = std::int16_t(r.lunarDay);
    // LunarToSolar reads this flag as an input, so a date that came from SolarToLunar converts
    // back to the same month, leap or not.
    m_leapFlag = r.leap;
    m_weekDay = r.weekDayName();
    m_animal = r.animalName();
    m_gzYear = r.pillarName(YearPillar);
    m_gzMonth = r.pillarName(MonthPillar);
    m_gzDay = r.pillarName(DayPillar);
    m_gzHour = r.pillarName(HourPillar);
}

std::int16_t CLunavexCtrl::SolarToLunar()
{
    // The 0 returned below carries no status: a date out of range is reported by the calendar's
    // message, and the result is stored all the same.
    storeResult(moduleCalendar().ConvertSolarToLunar(m_solarYear, m_solarMonth, m_solarDay, m_theHour));
    return 0;
}

std::int16_t CLunavexCtrl::LunarToSolar()
{
    // Not the year's leap month: no result, the properties stay as they were.
    if (const auto r = moduleCalendar().ConvertLunarToSolar(m_lunarYear, m_lunarMonth, m_lunarDay, m_leapFlag, m_theHour))
        storeResult(*r);
    return 0;
}

void CLunavexCtrl::AboutBox()
{
    if (const ControlUi* ui = controlUi(UiNeed::Windows))
        ui->aboutBox();
}

} // namespace lunavex
