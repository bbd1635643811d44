#pragma once
#include <QAccessibleWidget>

class FormLabel;

// What screen readers see of a FormLabel: a button with the press action when it is
// clickable, static text otherwise. A glyph label is named by what it does (its accessible
// name, else its tool tip), never by the symbol font's letter.
class FormLabelAccessible : public QAccessibleWidget {
public:
    explicit FormLabelAccessible(FormLabel* label);

    // Registers the factories with Qt once (this one, and the forms' windows'); cheap, so
    // every FormLabel calls it.
    static void install();

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    FormLabel* label() const;
    QString name() const;
};
