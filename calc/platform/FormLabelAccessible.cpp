/*
 * Answers screen reader queries from the label's current state. Two factories decide which widgets
 * get which interface; install() registers them and Qt then calls them with class names. Nothing
 * is cached here, so role, state, name and actions follow the label as it changes, and a press is
 * offered and carried out only while the label is both clickable and enabled.
 */
#include "FormLabelAccessible.h"
#include "FormLabel.h"

namespace {
// Qt asks with the object's own class name first, then with those of its base classes, so a class
// derived from FormLabel can be matched here too.
QAccessibleInterface* formLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FormLabel") && object && object->isWidgetType())
        return new FormLabelAccessible(static_cast<FormLabel*>(object));
    return nullptr;
}

// A form made straight from QWidget is a window to screen readers (a frame), not the
// anonymous client area Qt takes a bare QWidget for.
QAccessibleInterface* formWindowFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QMetaObject* type = widget->metaObject();
    // The type must derive directly from QWidget, which rules out a bare QWidget. The name test
    // accepts the query for the type's own name and ignores the later one for its base.
    if (widget->isWindow() && type->superClass() == &QWidget::staticMetaObject &&
        className == QLatin1String(type->className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}
} // namespace

FormLabelAccessible::FormLabelAccessible(FormLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

void FormLabelAccessible::install()
{
    // The static's initialiser runs once, so repeated calls do not add the factories again.
    static const bool installed = [] {
        QAccessible::installFactory(formLabelFactory);
        QAccessible::installFactory(formWindowFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

FormLabel* FormLabelAccessible::label() const { return static_cast<FormLabel*>(widget()); }

QAccessible::Role FormLabelAccessible::role() const
{
    return label()->isClickable() ? QAccessible::Button : QAccessible::StaticText;
}

QAccessible::State FormLabelAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // No value leaves the label not checkable; false makes it checkable but unchecked.
    if (const std::optional<bool> on = label()->toggleState()) {
        s.checkable = true;
        s.checked = *on;
    }
    return s;
}

QString FormLabelAccessible::name() const
{
    const FormLabel* l = label();
    const QString given = l->accessibleName();
    // A live label keeps its text in the name even when an accessible name is given: "Total" with
    // the text "12" is read as "Total 12".
    if (l->isLive())
        return given.isEmpty() ? l->text() : given + u' ' + l->text();
    if (!given.isEmpty())
        return given;
    // The symbol font's letter means nothing read aloud; the tool tip says what the glyph does.
    return l->symbolFont().isEmpty() ? l->text() : l->toolTip();
}

QString FormLabelAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: return name();
    case QAccessible::Description: {
        const QString description = label()->accessibleDescription();
        return description.isEmpty() ? label()->toolTip() : description;
    }
    default: return QAccessibleWidget::text(t);
    }
}

QStringList FormLabelAccessible::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (label()->isClickable() && label()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void FormLabelAccessible::doAction(const QString& actionName)
{
    // Tested again here because the label may have changed since actionNames() was read.
    if (actionName == pressAction() && label()->isClickable() && label()->isEnabled())
        label()->press();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList FormLabelAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction() && label()->isClickable())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
