/*
 * Stores accessible names and descriptions on widgets, and marks decorative ones with a dynamic
 * property that isDecoration reads back.
 */
#include "AccessibleTexts.h"
#include "FormLabelAccessible.h"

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

namespace {
// The key shared by the writer and the reader below; the mark lives on the widget itself, so no
// separate list needs upkeep.
const char* const kDecoration = "screenReaderDecoration";
}

void hideFromScreenReaders(std::initializer_list<QWidget*> decorations)
{
    // The containers that leave decorations out are interfaces of our own.
    FormLabelAccessible::install();
    for (QWidget* w : decorations) {
        if (!w)
            continue;
        w->setProperty(kDecoration, true);
        w->setFocusPolicy(Qt::NoFocus);
    }
}

// An object never marked yields an invalid QVariant, which toBool turns into false.
bool isDecoration(const QObject* object) { return object && object->property(kDecoration).toBool(); }
