/*
 * Moves property values between an object's dispatch interface and the edit fields and check boxes
 * of its property pages, and shows those pages as tabs of one dialog. The frame hands each page
 * the object and then activates it, which builds the widget and loads its fields. OK and Apply run
 * the same DoDataExchange() bindings in the saving direction, and nothing is written until they
 * have all been passed. The entries in m_shown link the two passes: a field that still equals its
 * entry is left out of the writing.
 */
#include "OlePropertyPage.h"
#include "LunavexWindows.h"

#include <DispatchCalls.h>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace lunavex {

using namespace component;

namespace {

// A name the object does not know gives nullopt: bind() then passes the field over, while finish()
// counts it as a failure.
std::optional<DispId> idOf(IDispatch* object, const char* property)
{
    QList<DispId> ids;
    if (failed(object->GetIDsOfNames({QLatin1String(property)}, &ids)))
        return std::nullopt;
    return ids.first();
}

// Any field that is not a check box is cast to QLineEdit unchecked, so addField() may be given
// only these two kinds.
Variant fieldValue(QWidget* field)
{
    if (auto* box = qobject_cast<QCheckBox*>(field))
        return Variant(box->isChecked());
    return Variant(static_cast<QLineEdit*>(field)->text());
}

void showInField(QWidget* field, const Variant& value)
{
    if (auto* box = qobject_cast<QCheckBox*>(field))
        box->setChecked(value.toBool().value_or(false));
    else
        static_cast<QLineEdit*>(field)->setText(value.toString());
}

} // namespace

void DataExchange::bind(int id, const char* property, const std::function<Variant()>& member,
                        const std::function<bool(const Variant&)>& setMember)
{
    QWidget* field = m_page.field(id);
    const auto dispId = idOf(m_page.object(), property);
    // After one invalid field the remaining bindings do nothing, so the user sees a single message
    // and the focus stays on the first bad field.
    if (!field || !dispId || m_failed)
        return;
    if (!m_saving) {
        Variant value;
        // The field shows the member after conversion, and m_shown keeps what the field then
        // returns, so saving compares like with like. A failed read or unusable value leaves both
        // untouched.
        if (!failed(getProperty(m_page.object(), *dispId, &value)) && setMember(value)) {
            showInField(field, member());
            m_page.m_shown.insert(id, fieldValue(field));
        }
        return;
    }
    const Variant entered = fieldValue(field);
    if (!setMember(entered)) {
        m_failed = true;
        showWindowMessage(QStringLiteral("请输入一个 -32768 到 32767 之间的整数."));
        field->setFocus();
        return;
    }
    // With "5" shown, typing " 7 " queues the converted 16-bit integer 7, not the text. Writing
    // waits for finish(), so an invalid field further on holds this change back too.
    if (entered != m_page.m_shown.value(id))
        m_changes.append({QLatin1String(property), member()});
}

void DataExchange::text(int id, int& member, const char* property)
{
    bind(
        id, property, [&] { return Variant(std::int16_t(member)); },
        [&](const Variant& v) {
            // Integer text: digits with an optional sign, within 16 bits.
            bool ok = false;
            // Loaded values take this path as well, by way of their text. " 12 " gives 12, empty
            // text leaves ok false, and 40000 parses but fails the range test below, which keeps
            // the cast to 16 bits exact.
            const int parsed = v.toString().trimmed().toInt(&ok);
            if (!ok || parsed < std::numeric_limits<std::int16_t>::min() || parsed > std::numeric_limits<std::int16_t>::max())
                return false;
            member = parsed;
            return true;
        });
}

void DataExchange::text(int id, QString& member, const char* property)
{
    bind(
        id, property, [&] { return Variant(member); },
        [&](const Variant& v) {
            member = v.toString();
            return true;
        });
}

void DataExchange::check(int id, bool& member, const char* property)
{
    bind(
        id, property, [&] { return Variant(member); },
        [&](const Variant& v) {
            member = v.toBool().value_or(false);
            return true;
        });
}

bool DataExchange::finish()
{
    if (m_failed)
        return false;
    // The first refused write ends the loop; properties written before it keep their new values.
    for (const auto& [property, value] : m_changes) {
        const auto dispId = idOf(m_page.object(), property.toLatin1().constData());
        if (!dispId || failed(putProperty(m_page.object(), *dispId, value)))
            return false;
    }
    return true;
}

bool OlePropertyPage::UpdateData(bool saveAndValidate)
{
    if (!m_object)
        return false;
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    // After a failure the old entries stay, so the next attempt queues every differing field
    // again, including those already written.
    if (saveAndValidate && dx.finish()) {
        // What was written is now what the fields show.
        for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
            m_shown.insert(it.key(), fieldValue(it.value()));
        return true;
    }
    return !saveAndValidate;
}

HResult PropertyPageObject::SetObject(IDispatch* object)
{
    // The page holds a reference of its own, which adopt() takes over. Null clears the object, and
    // Activate() then fails.
    if (object)
        object->AddRef();
    m_object = Ptr<IDispatch>::adopt(object);
    return Ok;
}

HResult PropertyPageObject::GetTitle(QString* title)
{
    if (!title)
        return NullPointer;
    *title = m_title;
    return Ok;
}

HResult PropertyPageObject::Activate(QWidget* parent, QWidget** page)
{
    if (!page)
        return NullPointer;
    if (!m_object)
        return Failure;
    m_page = m_make(parent);
    // The object must be set before loading, because UpdateData() returns at once without one.
    m_page->setObject(m_object);
    m_page->UpdateData(false);
    *page = m_page;
    return Ok;
}

HResult PropertyPageObject::Apply()
{
    return m_page && m_page->UpdateData(true) ? Ok : Failure;
}

PropertyFrame::PropertyFrame(IDispatch* object, const Pages& pages, const QString& typeName, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(typeName + QStringLiteral(" 属性"));
    auto* tabs = new QTabWidget(this);
    for (const Ptr<IPropertyPage>& page : pages) {
        QWidget* widget = nullptr;
        QString title;
        // A page that is null, refuses the object or cannot be activated gets no tab and is not in
        // m_pages, so applyAll() never meets it.
        if (!page || failed(page->SetObject(object)) || failed(page->Activate(tabs, &widget)))
            continue;
        page->GetTitle(&title);
        tabs->addTab(widget, title);
        m_pages.append(page);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("应用"));
    // The dialog stays open when a page fails to apply. Cancel only closes it and does not take
    // back what Apply has written.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (applyAll())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &PropertyFrame::applyAll);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

bool PropertyFrame::applyAll()
{
    // Stops at the first page that fails; later pages are not applied. With no pages the result is
    // true.
    return std::all_of(m_pages.begin(), m_pages.end(), [](const auto& page) { return !failed(page->Apply()); });
}

void PropertyFrame::open(IDispatch* object, const Pages& pages, const QString& typeName)
{
    PropertyFrame frame(object, pages, typeName);
    frame.exec();
}

} // namespace lunavex
