// The unit tables against the physical definitions of the units, and the conversion steps.
#include "UnitConversion.h"

#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

// The typed texts below use "," for groups and "." for decimals, so the locale is fixed rather
// than taken from the machine.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// The caption must be one the catalogue holds, since the result is read without checking that one
// was found.
int categoryNamed(const char* caption) { return *UnitCatalogue::findCategory(QString::fromUtf8(caption)); }

// A wrong name is recorded as a failure and the test goes on with unit 0, so later mismatches in
// the same test may only follow from that. ASSERT_TRUE can't be used here because the function
// returns a value.
int unitNamed(int category, const char* name)
{
    const std::optional<int> unit = UnitCatalogue::findUnit(UnitCatalogue::category(category), QString::fromUtf8(name));
    EXPECT_TRUE(unit) << name;
    return unit.value_or(0);
}

// This works only for categories that convert by factors. Temperature needs offsets as well and is
// tested through temperatures().
double converted(const char* caption, const char* from, double v, const char* to)
{
    const int c = categoryNamed(caption);
    const UnitCategory& category = UnitCatalogue::category(c);
    return UnitConversion::convert(v, category.factors[unitNamed(c, from)], category.factors[unitNamed(c, to)]);
}

TEST(UnitCatalogue, NineCategoriesInButtonOrder)
{
    // The row number is the category's position, which other tests use directly (0 is length, 7 is
    // temperature). The loop runs to kCategoryCount, so a new category needs a row here too.
    const struct {
        const char* caption;
        int units;
        const char* first;
        const char* last;
    } expected[] = {
        {"长度", 24, "公里(km)", "(国际)链(chain)"}, {"面积", 18, "平方公里", "平方市寸"},
        {"体积", 9, "立方米", "立方英寸"},           {"重量", 11, "公吨", "[市]两"},
        {"密度", 16, "格令/加仑(英)", "磅/加仑(美)"}, {"速度", 22, "公里/小时", "马赫数"},
        {"容积", 15, "升", "美石油桶"},              {"温度", 3, "摄氏度", "凯尔文温度"},
        {"药衡/金衡", 11, "公斤", "(药)谷，哩"},
    };
    for (int i = 0; i < UnitCatalogue::kCategoryCount; ++i) {
        const UnitCategory& c = UnitCatalogue::category(i);
        EXPECT_EQ(c.caption.toStdString(), expected[i].caption);
        EXPECT_EQ(c.unitCount(), expected[i].units) << expected[i].caption;
        EXPECT_EQ(c.names.first().toStdString(), expected[i].first);
        EXPECT_EQ(c.names.last().toStdString(), expected[i].last);
        EXPECT_EQ(c.convertsByFormulas(), i == UnitCatalogue::kTemperature);
        // A unit's name and factor share one position, so a missing factor would shift or overrun
        // the lookups in converted().
        if (!c.convertsByFormulas()) {
            EXPECT_EQ(c.factors.size(), c.names.size()) << expected[i].caption;
        }
    }
    // This checks a name inside the list, where the first and last names in the table above would
    // not show a changed order.
    EXPECT_EQ(UnitCatalogue::category(3).names[8].toStdString(), "[市]担");
}

// One conversion with a known answer. The expected value must not be zero, because the test
// divides by it.
struct Known {
    const char* category;
    const char* from;
    double value;
    const char* to;
    double expected; // from the units' definitions
    double tolerance; // relative: the imperial and US factors are rounded in the table
};

// This is for relations that hold by definition, leaving room only for the rounding of doubles.
constexpr double kExact = 1e-12;
// One part in a thousand: a mile passes from about 1607.74 to 1610.95 metres. The much tighter
// check of the same factors is EveryFactorIsItsUnitsDefinition.
constexpr double kRounded = 1e-3;

// The class adds nothing of its own. It carries the parameter type, so that the suites below can
// feed one test body with a table per category.
class KnownConversions : public testing::TestWithParam<Known> {};

TEST_P(KnownConversions, MatchTheUnitsDefinitions)
{
    const Known& k = GetParam();
    const double v = converted(k.category, k.from, k.value, k.to);
    // EXPECT_NEAR takes an absolute tolerance, so the quotient is compared with 1 to make it
    // relative. That way 0.01 and 1e15 are held to the same number of digits.
    EXPECT_NEAR(v / k.expected, 1, k.tolerance) << k.value << ' ' << k.from << " = " << v << ' ' << k.to;
}

// The Chinese units hang on 3 市尺 to the metre and go on in tens, from 丈 down to 市分. The nautical
// mile is exactly 1852 metres, so it gets the strict tolerance, unlike the other sea and land
// measures.
INSTANTIATE_TEST_SUITE_P(Length, KnownConversions, testing::Values(
    Known{"长度", "公里(km)", 1, "米(m)", 1000, kExact}, Known{"长度", "米(m)", 1, "微米(um)", 1e6, kExact},
    Known{"长度", "纳米(nm)", 1, "埃(A)", 10, kExact}, Known{"长度", "米(m)", 1, "飞米(fm)", 1e15, kExact},
    Known{"长度", "米(m)", 1, "市尺", 3, kExact}, Known{"长度", "丈", 1, "市尺", 10, kExact},
    Known{"长度", "市尺", 1, "市寸", 10, kExact}, Known{"长度", "市寸", 1, "市分", 10, kExact},
    Known{"长度", "丝", 1, "毫米(mm)", 0.01, kExact}, Known{"长度", "营造尺", 1, "米(m)", 0.32, kExact},
    Known{"长度", "密尔(mil)", 1000, "英寸(in.)", 1, kRounded}, Known{"长度", "英里(mile)", 1, "米(m)", 1609.344, kRounded},
    Known{"长度", "英码(yard)", 1, "米(m)", 0.9144, kRounded}, Known{"长度", "英尺(ft)", 1, "米(m)", 0.3048, kRounded},
    Known{"长度", "英寸(in.)", 1, "厘米(cm)", 2.54, kRounded}, Known{"长度", "英杆(rod)", 1, "米(m)", 5.0292, kRounded},
    Known{"长度", "英寻(ftm)", 1, "米(m)", 1.8288, kRounded}, Known{"长度", "(国际)链(chain)", 1, "米(m)", 20.1168, kRounded},
    Known{"长度", "(国际)海里(nMile)", 1, "米(m)", 1852, kExact}));

// Area relations are the squares of the length ones: 3 市尺 to the metre gives 9 平方市尺, and 1.852 km
// squared gives 3.429904 平方公里 for the square nautical mile.
INSTANTIATE_TEST_SUITE_P(Area, KnownConversions, testing::Values(
    Known{"面积", "平方公里", 1, "公顷", 100, kExact}, Known{"面积", "亩", 15, "公顷", 1, kExact},
    Known{"面积", "平方米", 1, "平方市尺", 9, kExact}, Known{"面积", "平方丈", 1, "平方市尺", 100, kExact},
    Known{"面积", "平方市尺", 1, "平方市寸", 100, kExact}, Known{"面积", "平方厘米", 1, "平方毫米", 100, kExact},
    Known{"面积", "英亩", 1, "平方米", 4046.8564224, kRounded}, Known{"面积", "平方英里", 1, "平方公里", 2.589988110336, kRounded},
    Known{"面积", "平方英尺", 1, "平方米", 0.09290304, kRounded}, Known{"面积", "平方英寸", 1, "平方厘米", 6.4516, kRounded},
    Known{"面积", "平方英码", 1, "平方米", 0.83612736, kRounded}, Known{"面积", "平方英杆", 1, "平方米", 25.29285264, kRounded},
    Known{"面积", "(国际)平方链", 1, "平方米", 404.68564224, kRounded},
    Known{"面积", "(国际)平方海里", 1, "平方公里", 3.429904, kRounded}));

// Here the length relations are cubed: 3 市尺 to the metre gives 27 立方市尺, and 10 市寸 to the 市尺 gives
// 1000 立方市寸.
INSTANTIATE_TEST_SUITE_P(Volume, KnownConversions, testing::Values(
    Known{"体积", "立方米", 1, "立方厘米", 1e6, kExact}, Known{"体积", "立方分米", 1, "立方毫米", 1e6, kExact},
    Known{"体积", "立方米", 1, "立方市尺", 27, kExact}, Known{"体积", "立方市尺", 1, "立方市寸", 1000, kExact},
    Known{"体积", "立方英尺", 1, "立方米", 0.028316846592, kRounded}, Known{"体积", "立方英寸", 1, "立方厘米", 16.387064, kRounded},
    Known{"体积", "立方英码", 1, "立方米", 0.764554857984, kRounded}));

// The expected figures derive from the pound of 0.45359237 kg: a sixteenth of it is the ounce of
// 28.349523125 g, 2000 make the US ton and 2240 the long ton.
INSTANTIATE_TEST_SUITE_P(Weight, KnownConversions, testing::Values(
    Known{"重量", "公吨", 1, "公斤", 1000, kExact}, Known{"重量", "克", 1, "毫克", 1000, kExact},
    Known{"重量", "[市]担", 1, "公斤", 50, kExact}, Known{"重量", "[市]斤", 1, "克", 500, kExact},
    Known{"重量", "[市]两", 1, "克", 50, kExact}, Known{"重量", "磅", 1, "公斤", 0.45359237, kRounded},
    Known{"重量", "盎司", 1, "克", 28.349523125, kRounded}, Known{"重量", "美吨", 1, "公斤", 907.18474, kRounded},
    Known{"重量", "英吨(长吨)", 1, "公斤", 1016.0469088, kRounded}));

// A density is a weight divided by a volume, so both parts must be right: 453.59237 g over the US
// gallon of 3.785411784 litres gives 119.826 g per litre, which is the same figure in kg per cubic
// metre.
INSTANTIATE_TEST_SUITE_P(Density, KnownConversions, testing::Values(
    Known{"密度", "克/厘米^3", 1, "公斤/米^3", 1000, kExact}, Known{"密度", "克/毫升", 1, "公斤/升", 1, kExact},
    Known{"密度", "克/升", 1, "毫克/升", 1000, kExact}, Known{"密度", "毫克/毫升", 1, "公斤/米^3", 1, kExact},
    Known{"密度", "磅/英寸^3", 1, "公斤/米^3", 27679.9047102031, 1e-6},
    Known{"密度", "磅/英尺^3", 1, "公斤/米^3", 16.018463374, kRounded},
    Known{"密度", "磅/加仑(美)", 1, "公斤/米^3", 119.826427317, kRounded},
    Known{"密度", "磅/加仑(英)", 1, "公斤/米^3", 99.776372663, kRounded},
    Known{"密度", "盎司/英寸^3", 1, "公斤/米^3", 1729.994044, kRounded},
    Known{"密度", "盎司/加仑(英)", 1, "公斤/米^3", 6.236023291, kRounded},
    Known{"密度", "盎司/加仑(美)", 1, "公斤/米^3", 7.489151707, kRounded},
    Known{"密度", "格令/加仑(英)", 1, "毫克/升", 14.253767, kRounded},
    Known{"密度", "格令/加仑(美)", 1, "毫克/升", 17.118061, kRounded}));

// The knot is one nautical mile per hour, hence 1.852 公里/小时. The Mach number depends on the state
// of the air, so 340.29 is a chosen reference value and not an exact definition.
INSTANTIATE_TEST_SUITE_P(Speed, KnownConversions, testing::Values(
    Known{"速度", "英里/秒", 1, "米/秒", 1609.344, kExact}, Known{"速度", "英里/小时", 60, "英里/分钟", 1, kExact},
    Known{"速度", "米/秒", 1, "公里/小时", 3.6, kRounded}, Known{"速度", "米/分钟", 60, "米/秒", 1, kExact},
    Known{"速度", "英尺/秒", 1, "米/秒", 0.3048, kRounded}, Known{"速度", "码/秒", 1, "米/秒", 0.9144, kRounded},
    Known{"速度", "英寸/秒", 1, "厘米/秒", 2.54, kRounded}, Known{"速度", "节", 1, "公里/小时", 1.852, kRounded},
    Known{"速度", "光速", 1, "米/秒", 299792458, kRounded}, Known{"速度", "马赫数", 1, "米/秒", 340.29, kRounded},
    Known{"速度", "公里/秒", 1, "米/秒", 1000, kRounded}));

// Imperial and US units share their names but not their sizes. Even the closest pair, the two
// bushels, lies about 3 % apart, so the loose tolerance of 0.1 % still catches a swap.
INSTANTIATE_TEST_SUITE_P(Capacity, KnownConversions, testing::Values(
    Known{"容积", "升", 1, "毫升", 1000, kExact}, Known{"容积", "英夸脱", 1, "英品脱", 2, kExact},
    Known{"容积", "英加仑", 1, "升", 4.54609, kRounded}, Known{"容积", "英夸脱", 1, "升", 1.1365225, kRounded},
    Known{"容积", "英品脱", 1, "升", 0.56826125, kRounded}, Known{"容积", "英液盎司", 1, "毫升", 28.4130625, kRounded},
    Known{"容积", "英液打兰", 1, "毫升", 3.5516328125, kRounded}, Known{"容积", "英蒲式耳", 1, "升", 36.36872, kRounded},
    Known{"容积", "美加仑", 1, "升", 3.785411784, kRounded}, Known{"容积", "美夸脱", 1, "升", 0.946352946, kRounded},
    Known{"容积", "美品脱", 1, "升", 0.473176473, kRounded}, Known{"容积", "美液盎司", 1, "毫升", 29.5735295625, kRounded},
    Known{"容积", "美液打兰", 1, "毫升", 3.6966911953, kRounded}, Known{"容积", "美蒲式耳", 1, "升", 35.23907016688, kRounded},
    Known{"容积", "美石油桶", 1, "升", 158.987294928, kRounded}));

// Both systems build on the same grain of 64.79891 mg: 480 grains make the ounce (31.1034768 g)
// and 5760 the pound (373.2417216 g). They part in between, with 24 grains to the pennyweight and
// 60 to the apothecaries' dram.
INSTANTIATE_TEST_SUITE_P(TroyAndApothecaries, KnownConversions, testing::Values(
    Known{"药衡/金衡", "公斤", 1, "克", 1000, kExact}, Known{"药衡/金衡", "(金)磅", 1, "克", 373.2417216, kRounded},
    Known{"药衡/金衡", "(金)盎司", 1, "克", 31.1034768, kRounded}, Known{"药衡/金衡", "(金)英钱", 1, "克", 1.55517384, kRounded},
    Known{"药衡/金衡", "(金)谷，哩", 1, "毫克", 64.79891, kRounded}, Known{"药衡/金衡", "(药)磅", 1, "克", 373.2417216, kRounded},
    Known{"药衡/金衡", "(药)盎司", 1, "克", 31.1034768, kRounded}, Known{"药衡/金衡", "(药)英钱", 1, "克", 3.8879346, kRounded},
    Known{"药衡/金衡", "(药)谷，哩", 1, "毫克", 64.79891, kRounded}));

// One unit of each kind in SI units (the reference unit of its category), written from the
// unit's definition: the international yard and pound, the imperial and US gallons, the grain.
struct Definition {
    const char* category;
    const char* unit;
    double size; // in the category's reference unit
};

// An inch is exactly 2.54 cm, so the cube is in cubic centimetres and a thousandth of it in
// litres: 0.016387064.
constexpr double kCubicInchInLitres = 2.54 * 2.54 * 2.54 / 1000;
// The US gallon is defined as 231 cubic inches, which gives 3.785411784 litres.
constexpr double kUsGallonInLitres = 231 * kCubicInchInLitres;
// 7000 grains make the pound: 7000 times 64.79891 mg is 0.45359237 kg.
constexpr double kGrainInKg = 64.79891e-6;

// Reference units: 米(m), 平方米, 立方米, 公斤, 公斤/米^3, 米/秒, 升, 公斤.
const char* referenceUnit(const std::string& category)
{
    // The map is built once, at the first call. at() throws for a category not listed, such as
    // temperature, so a stray definition row fails the test instead of being compared with a wrong
    // unit.
    static const std::map<std::string, const char*> references = {
        {"长度", "米(m)"}, {"面积", "平方米"}, {"体积", "立方米"}, {"重量", "公斤"}, {"密度", "公斤/米^3"},
        {"速度", "米/秒"}, {"容积", "升"},     {"药衡/金衡", "公斤"},
    };
    return references.at(category);
}

// Sizes without a finite decimal form are written as quotients, with a floating-point operand
// because 1 / 3 in integers would be 0. Density rows may divide grams by litres or kilograms by
// cubic metres, since both give kg per cubic metre: 453.59237 / 4.54609 is about 99.776.
const Definition kDefinitions[] = {
    {"长度", "公里(km)", 1000}, {"长度", "米(m)", 1}, {"长度", "分米(dm)", 0.1}, {"长度", "厘米(cm)", 0.01},
    {"长度", "毫米(mm)", 0.001}, {"长度", "微米(um)", 1e-6}, {"长度", "埃(A)", 1e-10}, {"长度", "密尔(mil)", 0.0000254},
    {"长度", "纳米(nm)", 1e-9}, {"长度", "飞米(fm)", 1e-15}, {"长度", "丈", 10.0 / 3}, {"长度", "市尺", 1.0 / 3},
    {"长度", "市寸", 1.0 / 30}, {"长度", "市分", 1.0 / 300}, {"长度", "丝", 0.00001}, {"长度", "营造尺", 0.32},
    {"长度", "英里(mile)", 5280 * 0.3048}, {"长度", "英杆(rod)", 5.0292}, {"长度", "英码(yard)", 0.9144},
    {"长度", "英寻(ftm)", 1.8288}, {"长度", "英尺(ft)", 0.3048}, {"长度", "英寸(in.)", 0.0254},
    {"长度", "(国际)海里(nMile)", 1852}, {"长度", "(国际)链(chain)", 20.1168},

    {"面积", "平方公里", 1e6}, {"面积", "平方米", 1}, {"面积", "平方分米", 0.01}, {"面积", "平方厘米", 1e-4},
    {"面积", "平方毫米", 1e-6}, {"面积", "平方英里", 2589988.110336}, {"面积", "平方英杆", 25.29285264},
    {"面积", "平方英码", 0.83612736}, {"面积", "平方英尺", 0.09290304}, {"面积", "平方英寸", 0.00064516},
    {"面积", "(国际)平方海里", 3429904}, {"面积", "(国际)平方链", 404.68564224}, {"面积", "公顷", 10000},
    {"面积", "英亩", 4046.8564224}, {"面积", "亩", 10000.0 / 15}, {"面积", "平方丈", 100.0 / 9},
    {"面积", "平方市尺", 1.0 / 9}, {"面积", "平方市寸", 1.0 / 900},

    {"体积", "立方米", 1}, {"体积", "立方分米", 0.001}, {"体积", "立方厘米", 1e-6}, {"体积", "立方毫米", 1e-9},
    {"体积", "立方市尺", 1.0 / 27}, {"体积", "立方市寸", 1.0 / 27000}, {"体积", "立方英码", 0.764554857984},
    {"体积", "立方英尺", 0.3048 * 0.3048 * 0.3048}, {"体积", "立方英寸", 0.0254 * 0.0254 * 0.0254},

    {"重量", "公吨", 1000}, {"重量", "美吨", 907.18474}, {"重量", "英吨(长吨)", 1016.0469088}, {"重量", "公斤", 1},
    {"重量", "克", 0.001}, {"重量", "毫克", 1e-6}, {"重量", "磅", 0.45359237}, {"重量", "盎司", 0.028349523125},
    {"重量", "[市]担", 50}, {"重量", "[市]斤", 0.5}, {"重量", "[市]两", 0.05},

    {"密度", "格令/加仑(英)", 64.79891e-6 / 4.54609e-3}, {"密度", "格令/加仑(美)", 64.79891e-3 / kUsGallonInLitres},
    {"密度", "克/厘米^3", 1000}, {"密度", "克/升", 1}, {"密度", "克/毫升", 1000}, {"密度", "毫克/毫升", 1},
    {"密度", "毫克/升", 0.001}, {"密度", "公斤/升", 1000}, {"密度", "公斤/米^3", 1},
    {"密度", "盎司/英寸^3", 28.349523125 / 0.016387064}, {"密度", "盎司/加仑(英)", 28.349523125 / 4.54609},
    {"密度", "盎司/加仑(美)", 28.349523125 / kUsGallonInLitres}, {"密度", "磅/英寸^3", 453.59237 / 0.016387064},
    {"密度", "磅/英尺^3", 0.45359237 / 0.028316846592}, {"密度", "磅/加仑(英)", 453.59237 / 4.54609},
    {"密度", "磅/加仑(美)", 453.59237 / kUsGallonInLitres},

    {"速度", "公里/小时", 1 / 3.6}, {"速度", "米/小时", 1.0 / 3600}, {"速度", "英里/小时", 0.44704},
    {"速度", "码/小时", 0.9144 / 3600}, {"速度", "英尺/小时", 0.3048 / 3600}, {"速度", "公里/分钟", 1000.0 / 60},
    {"速度", "米/分钟", 1.0 / 60}, {"速度", "厘米/分钟", 1.0 / 6000}, {"速度", "英里/分钟", 26.8224},
    {"速度", "码/分钟", 0.01524}, {"速度", "英尺/分钟", 0.00508}, {"速度", "英寸/分钟", 0.0254 / 60},
    {"速度", "公里/秒", 1000}, {"速度", "米/秒", 1}, {"速度", "厘米/秒", 0.01}, {"速度", "英里/秒", 1609.344},
    {"速度", "码/秒", 0.9144}, {"速度", "英尺/秒", 0.3048}, {"速度", "英寸/秒", 0.0254}, {"速度", "节", 1852.0 / 3600},
    {"速度", "光速", 299792458}, {"速度", "马赫数", 340.2933},

    {"容积", "升", 1}, {"容积", "毫升", 0.001}, {"容积", "英加仑", 4.54609}, {"容积", "英蒲式耳", 36.36872},
    {"容积", "英夸脱", 1.1365225}, {"容积", "英品脱", 0.56826125}, {"容积", "英液盎司", 0.0284130625},
    {"容积", "英液打兰", 0.0035516328125}, {"容积", "美加仑", 3.785411784}, {"容积", "美蒲式耳", 35.23907016688},
    {"容积", "美夸脱", 0.946352946}, {"容积", "美品脱", 0.473176473}, {"容积", "美液盎司", 0.0295735295625},
    {"容积", "美液打兰", 0.0036966911953125}, {"容积", "美石油桶", 158.987294928},

    {"药衡/金衡", "公斤", 1}, {"药衡/金衡", "克", 0.001}, {"药衡/金衡", "毫克", 1e-6},
    {"药衡/金衡", "(金)磅", 5760 * kGrainInKg}, {"药衡/金衡", "(金)盎司", 0.0311034768},
    {"药衡/金衡", "(金)英钱", 0.00155517384}, {"药衡/金衡", "(金)谷，哩", kGrainInKg},
    {"药衡/金衡", "(药)磅", 0.3732417216}, {"药衡/金衡", "(药)盎司", 480 * kGrainInKg},
    {"药衡/金衡", "(药)英钱", 0.0038879346}, {"药衡/金衡", "(药)谷，哩", 0.00006479891},
};

// A few double roundings on the way; the rounded table was off by up to 9e-4.
constexpr double kDoublePrecision = 1e-14;

TEST(UnitCatalogue, EveryFactorIsItsUnitsDefinition)
{
    // The category is part of the key because names repeat between categories: 公斤 and 克 stand
    // under both 重量 and 药衡/金衡.
    std::set<std::pair<std::string, std::string>> defined;
    for (const Definition& d : kDefinitions) {
        // emplace() reports false for a pair already present, which finds a unit defined twice.
        EXPECT_TRUE(defined.emplace(d.category, d.unit).second) << "twice: " << d.unit;
        // One unit converted to the reference unit gives its size whatever scale the factors use:
        // 1 丈 must come out as 10 / 3 metres. The lookup also fails for a row whose unit is not in
        // the catalogue.
        const double size = converted(d.category, d.unit, 1, referenceUnit(d.category));
        // The Mach number keeps its table factor, 340.2933 m/s to 13 digits.
        const double tolerance = std::string(d.unit) == "马赫数" ? 1e-12 : kDoublePrecision;
        EXPECT_NEAR(size / d.size, 1, tolerance) << "1 " << d.unit << " = " << size << ' ' << referenceUnit(d.category);
    }
    // The loop above goes from definitions to catalogue and this one goes back, so a unit added to
    // the catalogue without a definition is reported.
    for (int c = 0; c < UnitCatalogue::kCategoryCount; ++c) {
        const UnitCategory& category = UnitCatalogue::category(c);
        // Temperatures have an offset besides a scale, so a single size cannot define them.
        if (category.convertsByFormulas())
            continue;
        for (const QString& unit : category.names)
            EXPECT_TRUE(defined.count({category.caption.toStdString(), unit.toStdString()})) << "no definition: " << unit.toStdString();
    }
}

// Whole-number relations between the imperial, US, troy and apothecaries' units.
TEST(UnitCatalogue, UnitsRelateAsTheirDefinitionsSay)
{
    // These compare two table factors with each other, without the definitions above: a rod is
    // 5.0292 / 0.3048 = 16.5 feet, and one mile per hour is 5280 / 3600 = 22 / 15 feet per second.
    const struct {
        const char* category;
        const char* from;
        const char* to;
        double expected;
    } relations[] = {
        {"体积", "立方英尺", "立方英寸", 1728},     {"体积", "立方英码", "立方英尺", 27},
        {"长度", "英里(mile)", "英尺(ft)", 5280},   {"长度", "(国际)链(chain)", "英码(yard)", 22},
        {"长度", "英杆(rod)", "英尺(ft)", 16.5},    {"长度", "英寻(ftm)", "英尺(ft)", 6},
        {"长度", "英码(yard)", "英寸(in.)", 36},    {"长度", "英寸(in.)", "密尔(mil)", 1000},
        {"面积", "英亩", "平方英尺", 43560},        {"面积", "平方英里", "英亩", 640},
        {"重量", "美吨", "磅", 2000},               {"重量", "英吨(长吨)", "磅", 2240},
        {"重量", "磅", "盎司", 16},                 {"药衡/金衡", "(金)磅", "(金)盎司", 12},
        {"药衡/金衡", "(金)盎司", "(金)英钱", 20},  {"药衡/金衡", "(金)英钱", "(金)谷，哩", 24},
        {"药衡/金衡", "(药)盎司", "(药)英钱", 8},   {"药衡/金衡", "(药)英钱", "(药)谷，哩", 60},
        {"容积", "英加仑", "英品脱", 8},            {"容积", "英品脱", "英液盎司", 20},
        {"容积", "英液盎司", "英液打兰", 8},        {"容积", "美加仑", "美液盎司", 128},
        {"容积", "美品脱", "美液盎司", 16},         {"容积", "美液盎司", "美液打兰", 8},
        {"容积", "美石油桶", "美加仑", 42},         {"容积", "英蒲式耳", "英加仑", 8},
        {"速度", "英里/小时", "英尺/秒", 22.0 / 15}, {"速度", "节", "公里/小时", 1.852},
    };
    for (const auto& r : relations)
        EXPECT_NEAR(converted(r.category, r.from, 1, r.to) / r.expected, 1, kDoublePrecision) << r.from << " in " << r.to;
}

// The position entered is 0 for Celsius, 1 for Fahrenheit and 2 for Kelvin, the same order as in
// the result.
struct Temperatures {
    int entered;
    double value;
    double celsius, fahrenheit, kelvin;
};

TEST(UnitConversion, TemperatureBothWays)
{
    // For example, 300 K is 26.85 °C, and 26.85 * 1.8 + 32 is 80.33 °F. At -40 the Celsius and
    // Fahrenheit figures agree, so only the Kelvin value shows whether the entered scale was taken
    // correctly there.
    const Temperatures cases[] = {
        {0, 100, 100, 212, 373.15}, {0, 0, 0, 32, 273.15},      {0, -40, -40, -40, 233.15},
        {1, -40, -40, -40, 233.15}, {1, 212, 100, 212, 373.15}, {1, 32, 0, 32, 273.15},
        {2, 0, -273.15, -459.67, 0}, {2, 373.15, 100, 212, 373.15}, {2, 300, 26.85, 80.33, 300},
    };
    for (const Temperatures& t : cases) {
        const std::array<double, 3> v = UnitConversion::temperatures(t.entered, t.value);
        // The tolerance is absolute here because some expected values are 0 and could not be
        // divided by.
        EXPECT_NEAR(v[0], t.celsius, 1e-9) << t.entered << ' ' << t.value;
        EXPECT_NEAR(v[1], t.fahrenheit, 1e-9) << t.entered << ' ' << t.value;
        EXPECT_NEAR(v[2], t.kelvin, 1e-9) << t.entered << ' ' << t.value;
    }
}

QString text(const char* s) { return QString::fromUtf8(s); }

TEST(UnitConversion, FullPrecisionTextsOfOneKilometre)
{
    ValueTexts texts;
    // ASSERT stops the test here, since the texts below mean nothing if the conversion was
    // refused.
    ASSERT_TRUE(UnitConversion::convertTyped(UnitCatalogue::category(0), 0, text("1"), texts, kUs));
    EXPECT_EQ(texts[1], text("1000"));
    EXPECT_EQ(texts[5], text("1000000000"));
    EXPECT_EQ(texts[9], text("1E+18")); // exponent form from 1E+15, as %.15G
    EXPECT_EQ(texts[16], text("0.621371192237334")); // 1000 / 1609.344
    ASSERT_TRUE(UnitConversion::convertTyped(UnitCatalogue::category(0), 9, text("1"), texts, kUs));
    // One femtometre is 1e-15 m, and a thousandth of that in kilometres.
    EXPECT_EQ(texts[0], text("1E-18"));
    EXPECT_EQ(texts[4], text("1E-12"));
    ASSERT_TRUE(UnitConversion::convertTyped(UnitCatalogue::category(0), 1, text("0.0001"), texts, kUs));
    // The full-precision text pads the exponent to two digits, unlike the short scientific form in
    // the boxes, which has E-4. A value of 0.001, as two lines below, is still written without an
    // exponent.
    EXPECT_EQ(texts[0], text("1E-07"));
    EXPECT_EQ(texts[4], text("0.1"));
    EXPECT_EQ(texts[2], text("0.001"));
}

TEST(UnitConversion, ListedEdgeCases)
{
    ValueTexts texts;
    UnitConversion::convertTyped(UnitCatalogue::category(6), 0, text("1"), texts, kUs);
    EXPECT_EQ(texts[1], text("1000"));
    EXPECT_EQ(texts[8], text("0.264172052358148")); // 1 / 3.785411784
    // 1 立方市尺 is 1000 立方市寸, between neighbours whose own sizes, 1/27 and 1/27000 of a cubic metre,
    // have no finite decimal form.
    UnitConversion::convertTyped(UnitCatalogue::category(2), 4, text("1"), texts, kUs);
    EXPECT_EQ(texts[5], text("1000"));
    UnitConversion::convertTyped(UnitCatalogue::category(4), 3, text("7.5"), texts, kUs);
    EXPECT_EQ(texts[5], text("7.5")); // factor 1 to factor 1
    EXPECT_EQ(texts[8], text("7.5"));
    for (int c = 0; c < UnitCatalogue::kCategoryCount; ++c) {
        const UnitCategory& category = UnitCatalogue::category(c);
        if (category.convertsByFormulas())
            continue;
        // The comparison is for equality, not nearness: scaling by a factor and back can change
        // the last bit of a double, but a unit converted to itself must return the value
        // untouched.
        for (int u = 0; u < category.unitCount(); ++u)
            EXPECT_EQ(UnitConversion::convert(123.456, category.factors[u], category.factors[u]), 123.456);
    }
}

TEST(UnitConversion, TypedTextIsKeptAsTyped)
{
    // Brackets mean a negative, so (2.5) km is -2500 m. A value can be finite as typed and
    // overflow on conversion: 1e308 km would be 1e311 m, beyond a double's 1.8e308. A figure too
    // small for a double, 1e-999, is refused instead of being read as zero.
    const struct {
        const char* typed;
        bool number;
        const char* metres; // position 1 after typing into 公里(km)
    } cases[] = {
        {"1e3", true, "1000000"}, {"1,000", true, "1000000"}, {"-2.5", true, "-2500"},
        {"(2.5)", true, "-2500"},  {" 3 ", true, "3000"},     {"1.00E+3", true, "1000000"},
        {"abc", false, "kept"},   {"-", false, "kept"},      {"1e", false, "kept"},
        {"inf", false, "kept"},   {"nan", false, "kept"},    {"((1))", false, "kept"},
        {"1e999", true, "INF"},   {"-1e999", true, "-INF"},  {"(1e999)", true, "-INF"}, // too large: an overflow
        {"1e308", true, "INF"},   {"1e-999", false, "kept"},
        // Full-width forms from a Chinese input method read as ASCII.
        {"１２．５", true, "12500"}, {"－２", true, "-2000"},   {"＋３", true, "3000"},
        {"１，０００", true, "1000000"}, {"１ｅ３", true, "1000000"}, {"（２．５）", true, "-2500"},
        {"１Ｅ－３", true, "1"},     {"\u3000７\u3000", true, "7000"}, {"１２。５", false, "kept"},
    };
    for (const auto& c : cases) {
        ValueTexts texts;
        // The marker tells an untouched text from one that was written, which an empty start could
        // not.
        texts.fill(text("kept"));
        EXPECT_EQ(UnitConversion::convertTyped(UnitCatalogue::category(0), 0, text(c.typed), texts, kUs), c.number) << c.typed;
        // The typed text is stored even when it is no number; only the other positions keep what
        // they had.
        EXPECT_EQ(texts[0], text(c.typed));
        EXPECT_EQ(texts[1], text(c.metres)) << c.typed;
    }
    ValueTexts texts;
    texts.fill(text("kept"));
    // Empty text differs from wrong text: not even the typed box's own position is written.
    EXPECT_FALSE(UnitConversion::convertTyped(UnitCatalogue::category(0), 0, QString(), texts, kUs));
    EXPECT_EQ(texts[0], text("kept")); // an empty box converts nothing
}

TEST(UnitCatalogue, FindsByNameOrPosition)
{
    // A category is found by its caption or by its position written as plain digits.
    EXPECT_EQ(UnitCatalogue::findCategory(text("温度")), 7);
    EXPECT_EQ(UnitCatalogue::findCategory(text("8")), 8);
    EXPECT_EQ(UnitCatalogue::findCategory(text("0")), 0);
    // These pin how strict the lookup is: the position after the last, signs, a leading space, an
    // empty text, part of a caption and trailing letters all find nothing.
    for (const char* wrong : {"9", "-1", "+1", " 1", "", "长", "01x"})
        EXPECT_FALSE(UnitCatalogue::findCategory(text(wrong))) << wrong;
    const UnitCategory& length = UnitCatalogue::category(0);
    EXPECT_EQ(UnitCatalogue::findUnit(length, text("市尺")), 11);
    EXPECT_EQ(UnitCatalogue::findUnit(length, text("23")), 23);
    // The limit is the category's own count: 23 is the last of the 24 lengths, while 3 is already
    // too far for the three temperatures.
    EXPECT_FALSE(UnitCatalogue::findUnit(length, text("24")));
    EXPECT_FALSE(UnitCatalogue::findUnit(UnitCatalogue::category(7), text("3")));
}

} // namespace
