#include "FormLabelAccessible.h"
#include "AccessibleTexts.h"
#include "FormLabel.h"

#include <QGroupBox>

namespace {
// Qt asks with the object's own class name first, then with those of its base classes, so a class
// derived from FormLabel can be matched here too.
QAccessibleInterface* formLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FormLabel") && object && object->isWidgetType())
        return new FormLabelAccessible(static_cast<FormLabel*>(object));
    return nullptr;
}

// A widget that holds others, whose decorations are none of its children to screen readers:
// they meet neither the decoration nor an empty place where it was.
class DecoratedContainer : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return int(shownChildren().size()); }
    QAccessibleInterface* child(int index) const override { return shownChildren().value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && s.isEmpty())
            if (const auto* box = qobject_cast<const QGroupBox*>(widget()))
                s = box->title();
        return s;
    }

private:
    QList<QAccessibleInterface*> shownChildren() const
    {
        QList<QAccessibleInterface*> out;
        for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
            QAccessibleInterface* c = QAccessibleWidget::child(i);
            if (c && !isDecoration(c->object()))
                out << c;
        }
        return out;
    }
};

// A live label's news after the text that says what it is.
QString followedByText(const QString& lead, const FormLabel* label)
{
    return lead.isEmpty() || label->text().isEmpty() ? lead + label->text() : lead + u' ' + label->text();
}

// Qt's own classes keep Qt's interfaces: a QMenu is a window made straight from QWidget too.
bool isQtClass(const QMetaObject* type)
{
    const char* name = type->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// A form made straight from QWidget is a window to screen readers (a frame), not the
// anonymous client area Qt takes a bare QWidget for. Plain containers (a tab's page, a
// window's client area, a frame, a group box without a check box) keep Qt's roles and lose
// their decorations.
QAccessibleInterface* containerFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QMetaObject* type = widget->metaObject();
    if (className != QLatin1String(type->className()))
        return nullptr;
    if (widget->isWindow() && type->superClass() == &QWidget::staticMetaObject && !isQtClass(type))
        return new DecoratedContainer(widget, QAccessible::Window);
    if (widget->isWindow())
        return nullptr;
    if (type == &QWidget::staticMetaObject)
        return new DecoratedContainer(widget, QAccessible::Client);
    if (type == &QFrame::staticMetaObject)
        return new DecoratedContainer(widget, QAccessible::Border);
    if (type == &QGroupBox::staticMetaObject && !static_cast<QGroupBox*>(widget)->isCheckable())
        return new DecoratedContainer(widget, QAccessible::Grouping);
    return nullptr;
}
} // namespace

FormLabelAccessible::FormLabelAccessible(FormLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText)
{
}

void FormLabelAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(formLabelFactory);
        QAccessible::installFactory(containerFactory);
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
    if (l->isLive() && !l->isClickable())
        return followedByText(given, l);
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
        if (label()->isLive() && label()->isClickable())
            return followedByText(description, label());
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
