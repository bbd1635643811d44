/*
 * Serves fixed rows of finance text by position and turns a row's name back into its position. The
 * accessors read one constant table and apply the same bounds test, so a bad index gives an empty
 * value instead of a read past the array. The search compares through the name accessor, so a text
 * that came from there finds its own row again.
 */
#include "FinanceCatalogue.h"

namespace {

struct Entry {
    const char* name;
    char16_t letter;
    const char* description;
};

// Position is the only key, so a row moved here must move in the routine table as well. The
// accessors decode name and description as UTF-8, which the literals must therefore be.
const Entry kEntries[FinanceCatalogue::Count] = {
    {"存款本息", u'A',
     "计算某项存款的未来价值，计算时给定每期的利率，存款的总月数，每期的存款额，户头上已有的现额及付款方式。"},
    {"贷款利息", u'B',
     "计算每期付款中应还的利息总额有多少。其中每期付款金额相同。计算时需给定每期利率，利息的付款周期，付款总期数，贷款现值或本金，贷款的未来值及付款方式。"},
    {"投资回报率", u'C',
     "计算现金流量之实质报酬率（internal rate of return）。元素包括负数现金流，事业初始成本,正数现金流代表后续几年内的收入状况。Guess 为实质报酬率之估计值。"},
    {"贷款偿还期", u'D',
     "计算分期偿还贷款之总期数。计算时需给定每期利率，贷款金额，每期付款金额，贷款的未来值及付款方式。"},
    {"成本折旧", u'E',
     "计算某项资产在指定期间内的折旧，计算时需给定资产初始成本，资产在可用年限退出后的价值及资产的可用年限。计算折旧以年为单位。"},
    {"直线折旧", u'F',
     "“直线折旧”（straight-line depreciation）法计算某项资产在一期之内的折旧，计算时须给定资产的初始成本，资产在可用年限退出后的价值及资产的可用年限。"},
    {"计算养老金的现值", u'G',
     "计算一笔养老金的现值,该养老金将以每年支付 $50,000 的方式,分二十年来支付 $1,000,000 之总金额。计算时给定值为年利率期望值(APR=0.0825 '年利率),付款总期数(20),每期付款金额(50,000),未来总值(1,000,000.00)以及付款方式。\r\n养老金的现值 = 316,811.96"},
    {"计算还贷本金及利息明细", u'H',
     "计算以定期定额且固定利率方式偿还贷款时，每期付款中偿还本金之金额。计算时给定每期利率，本金分期偿还周期，付款总期数，贷款的现值或本金，贷款的未来值及付款方式。"},
    {"计算还贷本金及利息总额", u'I',
     "计算以定期方式偿还贷款之每期月付款金额。计算时需给定每期利率，付款总期数，贷款的现值或本金，贷款的未来值及付款方式。"},
    {"计算投资净现值", u'J',
     "根据一系列现金流量计算投资之净现值。"},
};

} // namespace

namespace FinanceCatalogue {

QString entry(int index) { return index >= 0 && index < Count ? QString::fromUtf8(kEntries[index].name) : QString(); }

QChar letter(int index) { return index >= 0 && index < Count ? QChar(kEntries[index].letter) : QChar(); }

QString description(int index)
{
    return index >= 0 && index < Count ? QString::fromUtf8(kEntries[index].description) : QString();
}

int indexOf(const QString& text)
{
    for (int i = 0; i < Count; ++i)
        if (text == entry(i))
            return i;
    // An exact match is needed: a blank before or after the name already gives -1.
    return -1;
}

} // namespace FinanceCatalogue
