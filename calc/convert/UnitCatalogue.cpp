#include "UnitCatalogue.h"

#include <array>
#include <initializer_list>

namespace UnitCatalogue {
namespace {

struct Unit {
    const char16_t* name;
    double factor;
};

// Each factor is the unit's definition: how many of the unit make one base unit, computed
// from the size of one unit in SI units (the international yard and pound of 1959, the
// imperial gallon of 4.54609 L, the US gallon of 231 in³, the grain of 64.79891 mg).
constexpr double per(double size) { return 1 / size; }

constexpr double kInch = 0.0254;
constexpr double kFoot = 0.3048;
constexpr double kYard = 0.9144;
constexpr double kMile = 1609.344;
constexpr double kRod = 16.5 * kFoot;
constexpr double kChain = 66 * kFoot;
constexpr double kFathom = 6 * kFoot;
constexpr double kNauticalMile = 1852;

constexpr double kPound = 0.45359237;
constexpr double kOunce = kPound / 16;
constexpr double kGrain = 64.79891e-6;
constexpr double kTroyOunce = 480 * kGrain;

constexpr double kImperialGallon = 4.54609e-3;
constexpr double kUsGallon = 231 * kInch * kInch * kInch;
constexpr double kUsBushel = 2150.42 * kInch * kInch * kInch;

constexpr double kHour = 3600;
constexpr double kMinute = 60;

// The Chinese market units rest on 1 米 = 3 市尺; a 丝 is 0.01 mm.
constexpr Unit kLength[] = {
    {u"公里(km)", 0.001},      {u"米(m)", 1},           {u"分米(dm)", 10},
    {u"厘米(cm)", 100},        {u"毫米(mm)", 1000},     {u"微米(um)", 1e6},
    {u"埃(A)", 1e10},          {u"密尔(mil)", per(kInch / 1000)}, {u"纳米(nm)", 1e9},
    {u"飞米(fm)", 1e15},       {u"丈", 0.3},            {u"市尺", 3},
    {u"市寸", 30},             {u"市分", 300},          {u"丝", 1e5},
    {u"营造尺", 3.125},        {u"英里(mile)", per(kMile)}, {u"英杆(rod)", per(kRod)},
    {u"英码(yard)", per(kYard)}, {u"英寻(ftm)", per(kFathom)}, {u"英尺(ft)", per(kFoot)},
    {u"英寸(in.)", per(kInch)}, {u"(国际)海里(nMile)", per(kNauticalMile)}, {u"(国际)链(chain)", per(kChain)},
};

// An acre is 4840 square yards; a 亩 is a fifteenth of a hectare.
constexpr Unit kArea[] = {
    {u"平方公里", 1e-6},         {u"平方米", 1},               {u"平方分米", 100},
    {u"平方厘米", 10000},        {u"平方毫米", 1e6},           {u"平方英里", per(kMile * kMile)},
    {u"平方英杆", per(kRod * kRod)}, {u"平方英码", per(kYard * kYard)}, {u"平方英尺", per(kFoot * kFoot)},
    {u"平方英寸", per(kInch * kInch)}, {u"(国际)平方海里", per(kNauticalMile * kNauticalMile)},
    {u"(国际)平方链", per(kChain * kChain)},
    {u"公顷", 0.0001},           {u"英亩", per(4840 * kYard * kYard)}, {u"亩", 0.0015},
    {u"平方丈", 0.09},           {u"平方市尺", 9},             {u"平方市寸", 900},
};

constexpr Unit kVolume[] = {
    {u"立方米", 1},          {u"立方分米", 1000},      {u"立方厘米", 1e6},
    {u"立方毫米", 1e9},      {u"立方市尺", 27},        {u"立方市寸", 27000},
    {u"立方英码", per(kYard * kYard * kYard)}, {u"立方英尺", per(kFoot * kFoot * kFoot)},
    {u"立方英寸", per(kInch * kInch * kInch)},
};

// The US (short) ton is 2000 pounds, the long ton 2240; a 担 is 50 kg.
constexpr Unit kWeight[] = {
    {u"公吨", 0.001},  {u"美吨", per(2000 * kPound)}, {u"英吨(长吨)", per(2240 * kPound)}, {u"公斤", 1},
    {u"克", 1000},     {u"毫克", 1e6},        {u"磅", per(kPound)},         {u"盎司", per(kOunce)},
    {u"[市]担", 0.02}, {u"[市]斤", 2},        {u"[市]两", 20},
};

// Base: 1 g/L = 1 kg/m³; the ounce and pound are avoirdupois.
constexpr Unit kDensity[] = {
    {u"格令/加仑(英)", per(kGrain / kImperialGallon)}, {u"格令/加仑(美)", per(kGrain / kUsGallon)},
    {u"克/厘米^3", 0.001},       {u"克/升", 1},                {u"克/毫升", 0.001},
    {u"毫克/毫升", 1},           {u"毫克/升", 1000},           {u"公斤/升", 0.001},
    {u"公斤/米^3", 1},           {u"盎司/英寸^3", per(kOunce / (kInch * kInch * kInch))},
    {u"盎司/加仑(英)", per(kOunce / kImperialGallon)}, {u"盎司/加仑(美)", per(kOunce / kUsGallon)},
    {u"磅/英寸^3", per(kPound / (kInch * kInch * kInch))}, {u"磅/英尺^3", per(kPound / (kFoot * kFoot * kFoot))},
    {u"磅/加仑(英)", per(kPound / kImperialGallon)}, {u"磅/加仑(美)", per(kPound / kUsGallon)},
};

// Base: one mile a second. A speed's factor is a mile a second over the speed, both in m/s.
constexpr double perMileSecond(double metresPerSecond) { return kMile / metresPerSecond; }

// The Mach number has no definition of its own: it keeps 340.2933 m/s.
constexpr Unit kSpeed[] = {
    {u"公里/小时", perMileSecond(1000 / kHour)},    {u"米/小时", perMileSecond(1 / kHour)},
    {u"英里/小时", perMileSecond(kMile / kHour)},   {u"码/小时", perMileSecond(kYard / kHour)},
    {u"英尺/小时", perMileSecond(kFoot / kHour)},   {u"公里/分钟", perMileSecond(1000 / kMinute)},
    {u"米/分钟", perMileSecond(1 / kMinute)},       {u"厘米/分钟", perMileSecond(0.01 / kMinute)},
    {u"英里/分钟", perMileSecond(kMile / kMinute)}, {u"码/分钟", perMileSecond(kYard / kMinute)},
    {u"英尺/分钟", perMileSecond(kFoot / kMinute)}, {u"英寸/分钟", perMileSecond(kInch / kMinute)},
    {u"公里/秒", perMileSecond(1000)},              {u"米/秒", perMileSecond(1)},
    {u"厘米/秒", perMileSecond(0.01)},              {u"英里/秒", 1},
    {u"码/秒", perMileSecond(kYard)},               {u"英尺/秒", perMileSecond(kFoot)},
    {u"英寸/秒", perMileSecond(kInch)},             {u"节", perMileSecond(kNauticalMile / kHour)},
    {u"光速", perMileSecond(299792458)},            {u"马赫数", 4.72928500208418},
};

// Base: the litre. Imperial: the gallon of 4.54609 L, its quart (¼), pint (⅛), fluid ounce
// (1/160) and drachm (⅛ fluid ounce), the bushel of 8 gallons. US: the gallon of 231 in³, its
// quart, pint, fluid ounce (1/128) and dram (⅛ fluid ounce), the bushel of 2150.42 in³, the
// oil barrel of 42 gallons.
constexpr double kLitre = 1e-3;
constexpr double perLitre(double cubicMetres) { return kLitre / cubicMetres; }

constexpr Unit kCapacity[] = {
    {u"升", 1},                 {u"毫升", 1000},             {u"英加仑", perLitre(kImperialGallon)},
    {u"英蒲式耳", perLitre(8 * kImperialGallon)}, {u"英夸脱", perLitre(kImperialGallon / 4)},
    {u"英品脱", perLitre(kImperialGallon / 8)},   {u"英液盎司", perLitre(kImperialGallon / 160)},
    {u"英液打兰", perLitre(kImperialGallon / 1280)}, {u"美加仑", perLitre(kUsGallon)},
    {u"美蒲式耳", perLitre(kUsBushel)},           {u"美夸脱", perLitre(kUsGallon / 4)},
    {u"美品脱", perLitre(kUsGallon / 8)},         {u"美液盎司", perLitre(kUsGallon / 128)},
    {u"美液打兰", perLitre(kUsGallon / 1024)},    {u"美石油桶", perLitre(42 * kUsGallon)},
};

// The order must match the Temperature enum and the array that temperatures() returns, since both
// are indexed by position in this list.
constexpr const char16_t* kTemperatureUnits[] = {u"摄氏度", u"华氏度", u"凯尔文温度"};

// Troy: the pound of 12 ounces, the ounce of 480 grains, the pennyweight of 24 grains.
// Apothecaries': the same pound, ounce and grain, the dram of 60 grains.
constexpr Unit kTroy[] = {
    {u"公斤", 1},   {u"克", 1000},   {u"毫克", 1e6},
    {u"(金)磅", per(12 * kTroyOunce)}, {u"(金)盎司", per(kTroyOunce)}, {u"(金)英钱", per(24 * kGrain)},
    {u"(金)谷，哩", per(kGrain)},      {u"(药)磅", per(12 * kTroyOunce)}, {u"(药)盎司", per(kTroyOunce)},
    {u"(药)英钱", per(60 * kGrain)},   {u"(药)谷，哩", per(kGrain)},
};

// N is deduced from the table, so no count has to be kept by hand. Names and factors are appended
// together, which keeps one index valid for both lists.
template <std::size_t N>
UnitCategory withFactors(const char16_t* caption, const Unit (&units)[N])
{
    // ValueTexts and the window's rows hold kMaxUnits entries, so a longer table must fail to
    // build rather than be indexed past their end. Length already fills all 24.
    static_assert(N <= kMaxUnits);
    UnitCategory c{QString::fromUtf16(caption), {}, {}};
    for (const Unit& u : units) {
        c.names << QString::fromUtf16(u.name);
        c.factors << u.factor;
    }
    return c;
}

// Leaves factors empty, which is what convertsByFormulas() tests.
UnitCategory byFormulas(const char16_t* caption)
{
    UnitCategory c{QString::fromUtf16(caption), {}, {}};
    for (const char16_t* name : kTemperatureUnits)
        c.names << QString::fromUtf16(name);
    return c;
}

const std::array<UnitCategory, kCategoryCount>& all()
{
    // The order here is the category number used by the buttons; temperature has to stay at index
    // 7 to agree with kTemperature.
    static const std::array<UnitCategory, kCategoryCount> categories = {
        withFactors(u"长度", kLength),   withFactors(u"面积", kArea),     withFactors(u"体积", kVolume),
        withFactors(u"重量", kWeight),   withFactors(u"密度", kDensity),  withFactors(u"速度", kSpeed),
        withFactors(u"容积", kCapacity), byFormulas(u"温度"),             withFactors(u"药衡/金衡", kTroy),
    };
    return categories;
}

// "0" to "99...": digits only, so " 1" or "+1" name nothing.
std::optional<int> positionIn(const QString& text, int count)
{
    // Two digits reach every position, as no list is longer than 24, and they keep toInt far from
    // overflow. A leading zero is accepted: "05" is 5.
    if (text.isEmpty() || text.size() > 2)
        return std::nullopt;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int position = text.toInt();
    if (position >= count)
        return std::nullopt;
    return position;
}

} // namespace

// at() checks the range and throws; a negative position becomes a huge size_t and throws too.
const UnitCategory& category(int position) { return all().at(std::size_t(position)); }

std::optional<int> findCategory(const QString& captionOrPosition)
{
    for (int i = 0; i < kCategoryCount; ++i)
        if (all()[std::size_t(i)].caption == captionOrPosition)
            return i;
    return positionIn(captionOrPosition, kCategoryCount);
}

// In the length category both "公里(km)" and "0" give 0. The name has to match exactly, including
// its bracketed abbreviation.
std::optional<int> findUnit(const UnitCategory& category, const QString& nameOrPosition)
{
    const qsizetype named = category.names.indexOf(nameOrPosition);
    if (named >= 0)
        return int(named);
    return positionIn(nameOrPosition, category.unitCount());
}

} // namespace UnitCatalogue
