// nbx3 convert, byte for byte as scripts read it.
#include "Nbx3Process.h"

#include <gtest/gtest.h>

namespace {

// The figures follow from the units' definitions (1 ft = 0.3048 m, 1 lb = 0.45359237 kg).
const char kOneKilometre[] =
    "0\t公里(km)\t1\n1\t米(m)\t1000\n2\t分米(dm)\t10000\n3\t厘米(cm)\t100000\n4\t毫米(mm)\t1000000\n"
    "5\t微米(um)\t1000000000\n6\t埃(A)\t10000000000000\n7\t密尔(mil)\t39370078.7401575\n8\t纳米(nm)\t1000000000000\n"
    "9\t飞米(fm)\t1E+18\n10\t丈\t300\n11\t市尺\t3000\n12\t市寸\t30000\n13\t市分\t300000\n14\t丝\t100000000\n"
    "15\t营造尺\t3125\n16\t英里(mile)\t0.621371192237334\n17\t英杆(rod)\t198.838781515947\n18\t英码(yard)\t1093.61329833771\n19\t英寻(ftm)\t546.806649168854\n"
    "20\t英尺(ft)\t3280.83989501312\n21\t英寸(in.)\t39370.0787401575\n22\t(国际)海里(nMile)\t0.539956803455724\n23\t(国际)链(chain)\t49.7096953789867\n";

// Rows hold index, unit and figure, separated by tabs. The first two cases expect the same table,
// as category and unit may be given by name or by index. The row of the given unit repeats the
// value as typed, so 1.50 and 0.00001 stay, while computed figures have up to 15 digits and turn
// to exponents when small, as in 2E-05. A 市尺 is a third of a metre, so its cube is 1/27 or
// 0.037037 cubic metres; -40 is the same in Celsius and Fahrenheit.
INSTANTIATE_TEST_SUITE_P(Conversions, Nbx3Prints, testing::Values(
    CliCase{"C", {"convert", "长度", "1", "公里(km)"}, "", kOneKilometre, "", 0},
    CliCase{"C.UTF-8", {"convert", "0", "1", "0"}, "", kOneKilometre, "", 0},
    CliCase{"C", {"convert", "温度", "-40", "华氏度"}, "", "0\t摄氏度\t-40\n1\t华氏度\t-40\n2\t凯尔文温度\t233.15\n", "", 0},
    CliCase{"C", {"convert", "7", "100", "0"}, "", "0\t摄氏度\t100\n1\t华氏度\t212\n2\t凯尔文温度\t373.15\n", "", 0},
    CliCase{"C", {"convert", "体积", "1", "立方市尺"}, "",
            "0\t立方米\t0.037037037037037\n1\t立方分米\t37.037037037037\n2\t立方厘米\t37037.037037037\n"
            "3\t立方毫米\t37037037.037037\n4\t立方市尺\t1\n5\t立方市寸\t1000\n6\t立方英码\t0.0484426155301627\n"
            "7\t立方英尺\t1.30795061931439\n8\t立方英寸\t2260.13867017527\n",
            "", 0},
    CliCase{"C", {"convert", "重量", "1.50", "[市]斤"}, "",
            "0\t公吨\t0.00075\n1\t美吨\t0.000826733483193291\n2\t英吨(长吨)\t0.000738154895708295\n3\t公斤\t0.75\n4\t克\t750\n5\t毫克\t750000\n"
            "6\t磅\t1.65346696638658\n7\t盎司\t26.4554714621853\n8\t[市]担\t0.015\n9\t[市]斤\t1.50\n10\t[市]两\t15\n",
            "", 0},
    CliCase{"C", {"convert", "重量", "0.00001", "公斤"}, "",
            "0\t公吨\t1E-08\n1\t美吨\t1.10231131092439E-08\n2\t英吨(长吨)\t9.84206527611061E-09\n3\t公斤\t0.00001\n4\t克\t0.01\n5\t毫克\t10\n"
            "6\t磅\t2.20462262184878E-05\n7\t盎司\t0.000352739619495804\n8\t[市]担\t2E-07\n9\t[市]斤\t2E-05\n10\t[市]两\t0.0002\n",
            "", 0}));

// The first two are not errors: text that is no number is repeated in its own row, the others stay
// blank and the status is 0. Names must match whole, so 长 does not find 长度, and a unit counts only
// within its category: temperature has indices 0 to 2 and no metre.
INSTANTIATE_TEST_SUITE_P(Refusals, Nbx3Prints, testing::Values(
    CliCase{"C", {"convert", "温度", "abc", "1"}, "", "0\t摄氏度\t\n1\t华氏度\tabc\n2\t凯尔文温度\t\n", "", 0},
    CliCase{"C", {"convert", "温度", "", "2"}, "", "0\t摄氏度\t\n1\t华氏度\t\n2\t凯尔文温度\t\n", "", 0},
    CliCase{"C", {"convert", "9", "1", "0"}, "", "", "nbx3: unknown category: 9\n", 2},
    CliCase{"C", {"convert", "长", "1", "0"}, "", "", "nbx3: unknown category: 长\n", 2},
    CliCase{"C", {"convert", "温度", "1", "3"}, "", "", "nbx3: unknown unit: 3\n", 2},
    CliCase{"C", {"convert", "温度", "1", "米(m)"}, "", "", "nbx3: unknown unit: 米(m)\n", 2},
    CliCase{"C", {"convert", "温度", "1"}, "", "", "usage: nbx3 convert CATEGORY VALUE UNIT\n", 2}));

} // namespace
