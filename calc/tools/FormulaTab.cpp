/*
 * Evaluates formulas and keeps user constants through the evaluator in the shared ProgramValues,
 * reporting problems in message boxes. Constants live in two places, the evaluator and
 * ConstantNames, and a list row is addressed by its position in ConstantNames. Adding passes the
 * name and number to the evaluator, removing takes the name out of both, and the rebuilt rows join
 * the names with the evaluator's values. Evaluator errors raised while adding or removing are
 * caught here.
 */
#include "FormulaTab.h"
#include "NumberFormats.h"
#include "ToolsNumbers.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Operator {
    const char* item;
    const char* inserted;
};

// The two columns are independent: the row at index 9 shows the operands x and y but inserts just
// "Mod", leaving the user to type them.
const Operator kOperators[OperatorList::Count] = {
    {" ^   ---乘方", "^"},
    {"Sqr( )---开平方", "Sqr()"},
    {"Sqr(Sqr( ))---开三次方", "Sqr(Sqr())"},
    {"Sin( )---正玄", "Sin()"},
    {"Cos( )---余玄", "Cos()"},
    {"Tan( )---正切", "Tan()"},
    {"Abs( )---绝对值 ", "Abs()"},
    {"Log( )---以e为底对数 ", "Log()"},
    {"Logn( )--以n为底对数", "Logn()"},
    {"xMODy   --取模", "Mod"},
    {"Pi    --圆周率", "Pi"},
};

} // namespace

const QString FormulaTab::InitialFormula = QStringLiteral("8*92-sin(45)/tan(34)*8*sqr(98)-3*log10(34)/A");
const QString FormulaTab::HintTitle = QStringLiteral("操作提示");

QString FormulaTab::hintText()
{
    return QStringLiteral("公式框里是一个例子。只差一个常量A值尚未建立。") + kCrLf +
           QStringLiteral("点击添加常量按钮后，即可进行公式计算。") + kCrLf +
           QStringLiteral("常量名和值是由用户自建的，常量名要以字母开头。") + kCrLf +
           QStringLiteral("点击常用操作符，即可自动添加到公式框中。");
}

FormulaTab::FormulaTab(ProgramValues& values, Dialogs& dialogs, const QLocale& locale)
    : mValues(values), mDialogs(dialogs), mLocale(locale)
{
}

QString FormulaTab::parse(const QString& formula)
{
    const double value = mValues.Parser.ParseExpression(formula);
    // Cleared after the evaluation and not before, so that a flag raised during it does not
    // outlive this call.
    mValues.ParseFailed = false;
    return NumberFormats::general(value, mLocale);
}

void FormulaTab::addConstant(const QString& nameText, const QString& valueText)
{
    // Trimming serves this test alone; the name goes to the evaluator as typed, blanks included.
    if (nameText.trimmed().isEmpty()) {
        mDialogs.message(QStringLiteral("请填入常量名。有效常量名应以字母开头，以后才可跟上数字和其它符号。。") +
                             QStringLiteral("例如: Axy_2"),
                         AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    const auto value = ToolsNumbers::numericValue(valueText, mLocale);
    if (!value) {
        mDialogs.message(QStringLiteral("请填入有效数字!"), AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // Both texts have passed their checks by now, so what is caught here is the evaluator's own
    // refusal of the name or value.
    try {
        mValues.Parser.AddConstant(nameText, *value);
    } catch (const EvalError& error) {
        mDialogs.message(QStringLiteral("出错: ") + kCrLf + error.description(), AppTitle, MsgIcon::Critical,
                         MsgButtons::Ok);
    }
}

bool FormulaTab::removeConstant(int row)
{
    if (row < 0) {
        mDialogs.message(QStringLiteral("请指定要删除的常量!"), AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
        return false;
    }
    try {
        // QList::at needs a valid index, so a row past the end is turned into an EvalError and
        // reported by the handler below like one from the evaluator.
        if (row >= mValues.ConstantNames.size())
            throw EvalError(9, QStringLiteral("下标越界"), QString()); // a row with no name behind it
        // The evaluator goes first: if it throws, ConstantNames still holds the name and the false
        // result keeps the caller's list row in step with it.
        mValues.Parser.RemoveConstant(mValues.ConstantNames.at(row));
        mValues.ConstantNames.removeAt(row);
        return true;
    } catch (const EvalError& error) {
        mDialogs.message(QStringLiteral("Error:") + kCrLf + error.description(), AppTitle, MsgIcon::Critical,
                         MsgButtons::Ok);
        return false;
    }
}

QString FormulaTab::constantRow(const QString& nameText, const QString& valueText)
{
    return nameText + QStringLiteral(" = ") + valueText;
}

QStringList FormulaTab::constantRows() const
{
    QStringList rows;
    for (const QString& name : mValues.ConstantNames) {
        // A name the evaluator has no value for still gets its row, as "A = ", so row numbers keep
        // matching positions in ConstantNames.
        const auto value = mValues.Parser.ConstantValue(name);
        rows << constantRow(name, value ? NumberFormats::general(*value, mLocale) : QString());
    }
    return rows;
}

namespace OperatorList {

QString item(int index)
{
    return index >= 0 && index < Count ? QString::fromUtf8(kOperators[index].item) : QString();
}

QString inserted(int index)
{
    return index >= 0 && index < Count ? QString::fromUtf8(kOperators[index].inserted) : QString();
}

} // namespace OperatorList
