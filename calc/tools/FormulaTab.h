#pragma once
#include "Dialogs.h"
#include "ProgramValues.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// The formula tab's handlers over the shared evaluator, its constants and ConstantNames.
// The window passes in its boxes' texts and shows what comes back.
class FormulaTab {
public:
    FormulaTab(ProgramValues& values, Dialogs& dialogs, const QLocale& locale = QLocale());

    static const QString InitialFormula;
    static const QString HintTitle;
    static QString hintText();

    // cmdParse: the result box's new text; the failure flag is cleared afterwards.
    QString parse(const QString& formula);
    // cmdAddConst: the evaluator reports its own rejections and lists an accepted constant.
    void addConstant(const QString& nameText, const QString& valueText);
    // cmdRemoveConst: true when row `row` (from 0, -1 for none) was removed from ConstantNames
    // and the evaluator, so the caller removes the list row too.
    bool removeConstant(int row);

    // The rows of the constant list, rebuilt from ConstantNames (a reloaded window).
    QStringList constantRows() const;
    static QString constantRow(const QString& nameText, const QString& valueText);

private:
    ProgramValues& mValues;
    Dialogs& mDialogs;
    QLocale mLocale;
};

// The common operators of lstTocan: what each row shows and what a click inserts.
namespace OperatorList {
constexpr int Count = 11;
QString item(int index);
// Empty for an index outside the list.
QString inserted(int index);
} // namespace OperatorList
