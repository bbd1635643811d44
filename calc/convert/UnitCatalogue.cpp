/*
 * Keeps the unit tables as compile-time arrays and turns them, on first use, into category records
 * that lookups hand out by reference. A factor says how many of the unit make one base unit, so a
 * factor of 1 marks the base or its equal; temperature has names alone, and its empty factor list
 * sends it to the formulas. Lookups try the exact caption or name first and then a position in
 * digits, so the order of the lists carries meaning.
 */
#include "UnitCatalogue.h"

#include <array>
#include <initializer_list>

namespace UnitCatalogue {
namespace {

struct Unit {
    const char16_t* name;
    double factor;
};

// The Chinese market units rest on 1 米 = 3 市尺; a 丝 is 0.01 mm.
constexpr Unit kLength[] = {
    {u"公里(km)", 0.001},      {u"米(m)", 1},           {u"分米(dm)", 10},
    {u"厘米(cm)", 100},        {u"毫米(mm)", 1000},     {u"微米(um)", 1e6},
    {u"埃(A)", 1e10},          {u"密尔(mil)", 39370.07874}, {u"纳米(nm)", 1e9},
    {u"飞米(fm)", 1e15},       {u"丈", 0.3},            {u"市尺", 3},
    {u"市寸", 30},             {u"市分", 300},          {u"丝", 1e5},
    {u"营造尺", 3.125},        {u"英里(mile)", 0.00062137}, {u"英杆(rod)", 0.198839},
    {u"英码(yard)", 1.0936},   {u"英寻(fm)", 0.546448}, {u"英尺(ft)", 3.28084},
    {u"英寸(in.)", 39.37},     {u"(国际)海里(nMile)", 0.000539956803455724}, {u"(国际)链(chain)", 0.04971},
};

// Area factors go by the square of the length factors: 市尺 is 3 to the metre, so 平方市尺 is 9.
constexpr Unit kArea[] = {
    {u"平方公里", 1e-6},         {u"平方米", 1},               {u"平方分米", 100},
    {u"平方厘米", 10000},        {u"平方毫米", 1e6},           {u"平方英里", 3.86123e-7},
    {u"平方英杆", 0.039536861035}, {u"平方英码", 1.19596096},  {u"平方英尺", 10.764961},
    {u"平方英寸", 1549.9969},    {u"(国际)平方海里", 2.91553e-7}, {u"(国际)平方链", 0.0024710841},
    {u"公顷", 0.0001},           {u"英亩", 0.0002471},         {u"亩", 0.0015},
    {u"平方丈", 0.09},           {u"平方市尺", 9},             {u"平方市寸", 900},
};

// Volume goes by the cube: 3 市尺 to the metre give 27, and 30 市寸 give 27000.
constexpr Unit kVolume[] = {
    {u"立方米", 1},          {u"立方分米", 1000},      {u"立方厘米", 1e6},
    {u"立方毫米", 1e9},      {u"立方市尺", 27},        {u"立方市寸", 27000},
    {u"立方英码", 1.307902905856}, {u"立方英尺", 35.319837041}, {u"立方英寸", 61023.377953},
};

constexpr Unit kWeight[] = {
    {u"公吨", 0.001},  {u"美吨", 0.001102},   {u"英吨(长吨)", 0.000984}, {u"公斤", 1},
    {u"克", 1000},     {u"毫克", 1e6},        {u"磅", 2.204623},         {u"盎司", 35.273962},
    {u"[市]担", 0.02}, {u"[市]斤", 2},        {u"[市]两", 20},
};

// 克/升, 毫克/毫升 and 公斤/米^3 are the same density, so all three have factor 1 and convert into each
// other unchanged.
constexpr Unit kDensity[] = {
    {u"格令/加仑(英)", 70.156},  {u"格令/加仑(美)", 58.418},   {u"克/厘米^3", 0.001},
    {u"克/升", 1},               {u"克/毫升", 0.001},          {u"毫克/毫升", 1},
    {u"毫克/升", 1000},          {u"公斤/升", 0.001},          {u"公斤/米^3", 1},
    {u"盎司/英寸^3", 0.000578},  {u"盎司/加仑(英)", 0.160359}, {u"盎司/加仑(美)", 0.133526},
    {u"磅/英寸^3", 3.6127292e-5}, {u"磅/英尺^3", 0.062428},    {u"磅/加仑(英)", 0.010022},
    {u"磅/加仑(美)", 0.008345},
};

// The base here is 英里/秒, not a metric unit: one of it is 3600 英里/小时 or 1609.344 米/秒. A new row
// needs its factor per mile per second.
constexpr Unit kSpeed[] = {
    {u"公里/小时", 5793.6544934329},   {u"米/小时", 5793637.24127232},   {u"英里/小时", 3600},
    {u"码/小时", 6335987.38494937},    {u"英尺/小时", 19007963.5019425}, {u"公里/分钟", 96.5609082238817},
    {u"米/分钟", 96560.64},            {u"厘米/分钟", 9656064.08679102}, {u"英里/分钟", 60},
    {u"码/分钟", 105600.004328358},    {u"英尺/分钟", 316800.447700534}, {u"英寸/分钟", 3801597.88873287},
    {u"公里/秒", 1.609343999998},      {u"米/秒", 1609.344},             {u"厘米/秒", 160934.401446517},
    {u"英里/秒", 1},                   {u"码/秒", 1759.97861421911},     {u"英尺/秒", 5280.00746167557},
    {u"英寸/秒", 63360.1760128012},    {u"节", 3128.31717348832},        {u"光速", 5.368237766427e-6},
    {u"马赫数", 4.72928500208418},
};

// An imperial pint is half the quart: 2 × 0.879507758 per litre.
constexpr Unit kCapacity[] = {
    {u"升", 1},                 {u"毫升", 1000},             {u"英加仑", 0.2199736},
    {u"英蒲式耳", 0.027495188342}, {u"英夸脱", 0.879507758}, {u"英品脱", 1.759015516},
    {u"英液盎司", 35.198873636}, {u"英液打兰", 281.6901408}, {u"美加仑", 0.2642},
    {u"美蒲式耳", 0.0284},      {u"美夸脱", 1.0567},         {u"美品脱", 2.1134},
    {u"美液盎司", 33.8180588434}, {u"美液打兰", 270.27027027}, {u"美石油桶", 0.00628970375},
};

// The order must match the Temperature enum and the array that temperatures() returns, since both
// are indexed by position in this list.
constexpr const char16_t* kTemperatureUnits[] = {u"摄氏度", u"华氏度", u"凯尔文温度"};

// The (金) and (药) pounds and ounces agree, but their 英钱 differ: about 20 to the ounce for gold,
// about 8 for medicine.
constexpr Unit kTroy[] = {
    {u"公斤", 1},            {u"克", 1000},           {u"毫克", 1e6},         {u"(金)磅", 2.681},
    {u"(金)盎司", 32.151},   {u"(金)英钱", 643.087},  {u"(金)谷，哩", 15432.098}, {u"(药)磅", 2.681},
    {u"(药)盎司", 32.151},   {u"(药)英钱", 257.268},  {u"(药)谷，哩", 15432.098},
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
