// The amount in words over the main window's result area: every line of it inside the label.
#include "MainWindowRig.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// One row of the table: what is evaluated, which conversion is triggered, and the exact text the
// label must then hold.
struct LabelCase {
    const char* expression;
    bool english;
    const char* words;
};

// GoogleTest finds this overload by argument type, so a failing row is reported by its expression.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.expression; }

class AmountLabel : public MainWindowRig, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(AmountLabel, ShowsEveryLineWhole)
{
    const LabelCase& c = GetParam();
    evaluate(QString::fromUtf8(c.expression));
    if (c.english)
        form->mnuConvertE->trigger();
    else
        form->mnuConvertC->trigger();
    const QLabel* label = form->Label2;
    // Stops here on a wrong text, since the fit of any other text would prove nothing.
    ASSERT_EQ(label->text().toStdString(), c.words);
    // The label's own layout of its text, measured with its face.
    const QRect room = label->contentsRect();
    // The alignment flags carry no wrapping, so it is added here; without it a long amount would
    // be measured as one line.
    const QRect used = QFontMetrics(label->font()).boundingRect(room, int(label->alignment()) | Qt::TextWordWrap,
                                                                label->text());
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(room.contains(used)) << used.width() << "x" << used.height() << " in " << room.width() << "x"
                                     << room.height() << " at " << label->font().pointSizeF() << " pt";
    // Still a face to read.
    EXPECT_GE(label->font().pointSizeF(), 6.0);
}

// Doubles near 7.8e14 lie 1/8 apart, so 777777777777777.77 is held as .75 and its words end in
// 75/100.
INSTANTIATE_TEST_SUITE_P(Table, AmountLabel, ::testing::Values(
    LabelCase{"281474976710656.125", true,
              "Two hundred eighty-one trillion, four hundred seventy-four billion, nine hundred seventy-six "
              "million, seven hundred ten thousand, six hundred fifty-six and 13/100"},
    LabelCase{"777777777777777.77", true,
              "Seven hundred seventy-seven trillion, seven hundred seventy-seven billion, seven hundred "
              "seventy-seven million, seven hundred seventy-seven thousand, seven hundred seventy-seven and 75/100"},
    LabelCase{"1234.5", true, "One thousand, two hundred thirty-four and 50/100"},
    LabelCase{"-987654321098.76", false, "负玖仟捌佰柒拾陆亿伍仟肆佰叁拾贰万壹仟零玖拾捌元柒角陆分"}));

// A short amount keeps the window's own face.
TEST_F(MainWindowRig, AShortAmountKeepsTheLabelsFace)
{
    evaluate(QStringLiteral("281474976710656.125"));
    form->mnuConvertE->trigger();
    const double small = form->Label2->font().pointSizeF();
    // The total carries over between evaluations: the opposite number brings it back to 0, and 12
    // then makes it 12.
    evaluate(QStringLiteral("-281474976710656.125"));
    evaluate(QStringLiteral("12")); // the total is now 12
    form->mnuConvertE->trigger();
    EXPECT_EQ(form->Label2->text(), QStringLiteral("Twelve and 00/100"));
    EXPECT_EQ(form->Label2->font().pointSizeF(), 9.0);
    // Shows that the long amount did shrink the face, so the 9.0 above is a return and not a size
    // that never changed.
    EXPECT_LT(small, 9.0);
}

} // namespace
