#pragma once
// Property pages: a page widget bound field by field to properties of a control, the page
// as a component object, and the modal frame the Properties verb opens.
#include <RefCounted.h>

#include <QDialog>
#include <QMap>
#include <QWidget>
#include <functional>

namespace lunavex {

class OlePropertyPage;

// One pass of data exchange between a page's fields and the object's properties. Loading
// reads each bound property into its member and shows it; saving reads and checks each
// field, and finish() then writes the fields the user changed, in binding order.
class DataExchange {
public:
    DataExchange(OlePropertyPage& page, bool saving) : m_page(page), m_saving(saving) {}
    bool saving() const { return m_saving; }

    void text(int id, int& member, const char* property);
    void text(int id, QString& member, const char* property);
    void check(int id, bool& member, const char* property);
    // The post-processing step; false when a field was invalid or a write was refused.
    bool finish();

private:
    void bind(int id, const char* property, const std::function<component::Variant()>& member,
              const std::function<bool(const component::Variant&)>& setMember);

    OlePropertyPage& m_page;
    bool m_saving;
    bool m_failed = false;
    QList<std::pair<QString, component::Variant>> m_changes;
};

class OlePropertyPage : public QWidget {
public:
    OlePropertyPage(QString caption, QWidget* parent) : QWidget(parent), m_caption(std::move(caption)) {}

    const QString& caption() const { return m_caption; }
    void setObject(component::Ptr<component::IDispatch> object) { m_object = std::move(object); }
    component::IDispatch* object() const { return m_object.get(); }

    // Fills the fields from the object (false) or writes them back (true).
    bool UpdateData(bool saveAndValidate);

    // The field with a dialog id; null when none.
    QWidget* field(int id) const { return m_fields.value(id); }

protected:
    virtual void DoDataExchange(DataExchange& dx) = 0;
    void addField(int id, QWidget* field) { m_fields.insert(id, field); }

private:
    friend class DataExchange;
    QString m_caption;
    component::Ptr<component::IDispatch> m_object;
    QMap<int, QWidget*> m_fields;
    QMap<int, component::Variant> m_shown; // what loading put in each field
};

// A page class as a component object; the frame talks to it only through IPropertyPage.
class PropertyPageObject final
    : public component::RefCounted<PropertyPageObject, component::IPropertyPage> {
public:
    using MakePage = std::function<OlePropertyPage*(QWidget* parent)>;
    PropertyPageObject(QString title, MakePage make) : m_title(std::move(title)), m_make(std::move(make)) {}

    component::HResult SetObject(component::IDispatch* object) override;
    component::HResult GetTitle(QString* title) override;
    component::HResult Activate(QWidget* parent, QWidget** page) override;
    component::HResult Apply() override;

private:
    QString m_title;
    MakePage m_make;
    component::Ptr<component::IDispatch> m_object;
    OlePropertyPage* m_page = nullptr; // owned by its parent widget
};

// The modal property sheet of one object: its pages as tabs, with OK, Cancel and Apply.
class PropertyFrame : public QDialog {
public:
    using Pages = QList<component::Ptr<component::IPropertyPage>>;
    PropertyFrame(component::IDispatch* object, const Pages& pages, const QString& typeName, QWidget* parent = nullptr);
    // Opens the sheet modally and returns when it is closed.
    static void open(component::IDispatch* object, const Pages& pages, const QString& typeName);

    bool applyAll();

private:
    Pages m_pages;
};

} // namespace lunavex
