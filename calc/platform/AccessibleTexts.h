#pragma once
#include <QString>
#include <initializer_list>

class QObject;
class QWidget;

// One row of a window's table of what screen readers call its controls.
struct AccessibleText {
    QWidget* widget;
    QString name;
    QString description;
};

// Gives each widget of the table its accessible name and description; a missing widget
// (a control the window does not have in this build) is skipped.
void setAccessibleTexts(std::initializer_list<AccessibleText> table);

// Pictures, lines, panels and signs that only decorate: screen readers do not meet them and
// the keyboard passes them by.
void hideFromScreenReaders(std::initializer_list<QWidget*> decorations);
bool isDecoration(const QObject* object);
