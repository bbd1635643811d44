// The amounts in words say the cents the tape shows, also where a double has fewer than
// two decimals' worth of digits in its shortest text (from about 10^13 on).
#include "ChineseAmount.h"
#include "NumberFormats.h"
#include "NumberToEnglish.h"

#include <gtest/gtest.h>

namespace {

// Totals from 10^13 to 10^16: every cent, and fractions that are exact halves in binary or near them.
std::vector<double> largeTotals()
{
    std::vector<double> totals{579441564046423.25, 281474976710656.125, 1e16};
    for (double base : {1e13, 2.5e13, 1e14, 3.3e14, 5.7e14, 1e15, 4.5e15, 9.9e15}) {
        for (double fraction : {0.005, 0.015, 0.125, 0.375, 0.625, 0.875, 0.995, 0.999})
            totals.push_back(base + 123 + fraction);
        for (int cents = 0; cents < 100; ++cents)
            totals.push_back(base + 123 + cents / 100.0);
    }
    return totals;
}

// The total as the tape and the total label write it.
QString shown(double total, int places = 2) { return NumberFormats::fixed(total, places, QLocale::c()); }

// The cents of a caption with four decimals, halves to the even neighbour; -1 where they
// would carry into the whole units.
int centsToEven(const QString& caption)
{
    const int fraction = caption.right(4).toInt();
    int cents = fraction / 100;
    const int rest = fraction % 100;
    if (rest > 50 || (rest == 50 && cents % 2 == 1))
        ++cents;
    return cents == 100 ? -1 : cents;
}

TEST(AmountInWords, TheCapitalAmountSaysTheCentsTheTapeShows)
{
    for (double total : largeTotals()) {
        bool speechMode = false;
        const std::optional<QString> words = CapitalAmountOfTotal(total, speechMode);
        ASSERT_TRUE(words.has_value()) << shown(total).toStdString();
        EXPECT_EQ(words->toStdString(), ChineseAmount(shown(total)).toStdString()) << shown(total).toStdString();
    }
}

TEST(AmountInWords, TheEnglishWordsSayTheCentsTheTotalLabelShows)
{
    for (double total : largeTotals()) {
        const QString caption = shown(total);
        const QString words = EnglishAmountOfTotalLabel(caption);
        if (total >= 1e15) { // sixteen integer digits need a scale word beyond trillion
            EXPECT_EQ(words, kEnglishError);
            continue;
        }
        const std::string cents = " and " + caption.right(2).toStdString() + "/100";
        EXPECT_TRUE(words.endsWith(QString::fromStdString(cents))) << caption.toStdString() << ": " << words.toStdString();
        EXPECT_EQ(NumberToEnglish(total), words) << caption.toStdString();

        const QString caption4 = shown(total, 4);
        const int cents4 = centsToEven(caption4);
        if (cents4 < 0)
            continue;
        const QString expected = QStringLiteral(" and %1/100").arg(cents4, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(EnglishAmountOfTotalLabel(caption4).endsWith(expected))
            << caption4.toStdString() << ": " << EnglishAmountOfTotalLabel(caption4).toStdString();
    }
}

TEST(AmountInWords, TotalsWhoseShortestTextHasOneDecimal)
{
    bool speechMode = false;
    EXPECT_TRUE(CapitalAmountOfTotal(579441564046423.25, speechMode)->endsWith(QStringLiteral("贰角伍分")));
    EXPECT_TRUE(CapitalAmountOfTotal(281474976710656.125, speechMode)->endsWith(QStringLiteral("壹角叁分")));
    EXPECT_TRUE(EnglishAmountOfTotalLabel(QStringLiteral("281,474,976,710,656.13")).endsWith(QStringLiteral("and 13/100")));
    // Four decimals shown: the halves go to the even cent.
    EXPECT_TRUE(EnglishAmountOfTotalLabel(QStringLiteral("281474976710656.1250")).endsWith(QStringLiteral("and 12/100")));
    EXPECT_TRUE(EnglishAmountOfTotalLabel(QStringLiteral("281474976710656.6250")).endsWith(QStringLiteral("and 62/100")));
}

} // namespace
