/*
 * Goes through the table in order, so a widget listed twice keeps its later row's texts.
 */
#include "AccessibleTexts.h"

#include <QWidget>

void setAccessibleTexts(std::initializer_list<AccessibleText> table)
{
    for (const AccessibleText& row : table) {
        if (!row.widget)
            continue;
        row.widget->setAccessibleName(row.name);
        row.widget->setAccessibleDescription(row.description);
    }
}
