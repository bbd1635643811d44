// Decimal places and the format style.
#include "ExpressionForm.h"

void ExpressionForm::Label3_Click()
{
    // The same items as the tools menu's; opening them selects the general style there too.
    mnuNormal->popup(menuPoint(Label3));
}

void ExpressionForm::mnuNormal_Click() { formatStyle = FormatStyle::General; }

void ExpressionForm::mDeci_Click(int places)
{
    m_values.DecimalPlaces = int16_t(places);
    Label3->setText(QStringLiteral("小数位:") + QString::number(places));
}

void ExpressionForm::mnuScience_Click() { formatStyle = FormatStyle::Scientific; }

void ExpressionForm::mnuThousand_Click() { formatStyle = FormatStyle::Thousands; }
