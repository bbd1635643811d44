#pragma once
// The calendar control as its hosts see it: identities and dispatch ids. Hosts include this
// header, link the `lunavex_interface` target and create the control through the registry.
#include <Component.h>

namespace lunavex {

// G1..G5, fixed once for the library.
inline constexpr QUuid kTypeLibId{0x03dbd0ca, 0xacaf, 0x4499, 0xb0, 0x85, 0xe4, 0x8d, 0xae, 0x14, 0x00, 0xad};
inline constexpr QUuid kDispatchIid{0x79550c03, 0x4fa0, 0x46c6, 0x93, 0x14, 0x06, 0x4c, 0xc5, 0x84, 0xc3, 0xa2};
inline constexpr QUuid kEventsIid{0x4f66d771, 0xbfab, 0x40f2, 0x81, 0xdb, 0x4e, 0xee, 0x73, 0x8e, 0x34, 0x1b};
inline constexpr QUuid kControlClsid{0xf59dee46, 0xe6cc, 0x4886, 0xac, 0x96, 0xaf, 0x7e, 0xd0, 0x13, 0x5c, 0xc3};
inline constexpr QUuid kPropPageClsid{0x7d62827a, 0x8930, 0x4aab, 0xb6, 0x84, 0xc1, 0x2a, 0xc4, 0x0e, 0x40, 0x6e};

inline constexpr char kControlProgId[] = "LUNAVEX.LunavexCtrl.1";
inline constexpr char kPropPageProgId[] = "LUNAVEX.LunavexPropPage.1";
inline constexpr int kTypeLibMajor = 1;
inline constexpr int kTypeLibMinor = 0;

namespace dispid {
enum : component::DispId {
    SolarYear = 1,
    SolarMonth = 2,
    SolarDay = 3,
    LunarYear = 4,
    LunarMonth = 5,
    LunarDay = 6,
    TheHour = 7,
    LeapFlag = 8,
    WeekDay = 9,
    GzYear = 10,
    GzMonth = 11,
    GzDay = 12,
    GzHour = 13,
    Animal = 14,
    Season = 15,
    SolarToLunar = 16,
    LunarToSolar = 17,
    AboutBox = component::DispIdAboutBox,
};
} // namespace dispid

} // namespace lunavex
