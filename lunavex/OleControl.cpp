/*
 * Supplies the behaviour a control shares with its container, leaving identity, drawing and the
 * member table to virtual functions. Calls by id or name go through the dispatch map. Loading,
 * saving and resetting all run the virtual DoPropExchange, so a property listed there once takes
 * part in all three, and each caller then settles the modified flag. Verbs arrive at DoVerb and
 * are sorted by OnVerb.
 */
#include "OleControl.h"
#include "ControlUi.h"

#include <RegistrySearch.h>

namespace lunavex {

using namespace component;

void detail::markModified(OleControl& control) { control.SetModifiedFlag(); }

namespace {

// The usual shape of a query: the value into the caller's variable, when it gave one.
template <class T>
HResult answer(T* out, const T& value)
{
    if (!out)
        return NullPointer;
    *out = value;
    return Ok;
}

} // namespace

HResult OleControl::QueryInterface(const QUuid& iid, void** object)
{
    // The control's own dispatch interface is answered with its IDispatch pointer, and AddRef
    // gives the caller a reference to release. Other ids, and a null object pointer, are left to
    // the base.
    if (object && iid == dispatchIid()) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return Ok;
    }
    return RefCounted::QueryInterface(iid, object);
}

HResult OleControl::GetTypeInfoCount(std::uint32_t* count) { return answer(count, typeInfoCount()); }

HResult OleControl::GetIDsOfNames(const QStringList& names, QList<DispId>* ids)
{
    if (!ids)
        return NullPointer;
    ids->clear();
    HResult hr = Ok;
    for (const QString& name : names) {
        const auto& map = dispatchMap().entries();
        const auto it = std::find_if(map.begin(), map.end(), [&](const DispatchEntry& e) {
            return e.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // Unknown names still take a place, so ids stay in step with names: a known name followed
        // by an unknown one gives its id, then -1, and UnknownName.
        ids->append(it == map.end() ? -1 : it->id);
        if (it == map.end())
            hr = UnknownName;
    }
    return hr;
}

HResult OleControl::Invoke(DispId id, std::uint16_t flags, const QList<Variant>& args, Variant* result)
{
    const DispatchEntry* e = dispatchMap().find(id);
    if (!e)
        return MemberNotFound;
    // Tested before reading, so a call with both put and get flags writes.
    if (e->kind == DispatchEntry::Property && (flags & PropertyPut)) {
        if (args.size() != 1)
            return BadParamCount;
        return e->put(*this, args.first());
    }
    // A property may also be read with the Method flag, but a method called with PropertyGet alone
    // is MemberNotFound.
    const bool callable = e->kind == DispatchEntry::Property ? (flags & (PropertyGet | Method)) : (flags & Method);
    if (!callable)
        return MemberNotFound;
    if (!args.isEmpty())
        return BadParamCount;
    // Runs even when the caller wants no result, since a method is called for its effect.
    Variant value = e->get(*this);
    if (result)
        *result = std::move(value);
    return Ok;
}

HResult OleControl::GetClassID(QUuid* clsid) { return answer(clsid, classId()); }

HResult OleControl::InitNew()
{
    OnResetState();
    // Cleared last, so changes marked during the reset do not leave a new control dirty.
    SetModifiedFlag(false);
    return Ok;
}

HResult OleControl::Load(IPropertyBag* bag)
{
    if (!bag)
        return NullPointer;
    PropExchange px(PropExchange::Loading, bag);
    DoPropExchange(px);
    SetModifiedFlag(false);
    return Ok;
}

HResult OleControl::Save(IPropertyBag* bag, bool clearDirty)
{
    if (!bag)
        return NullPointer;
    PropExchange px(PropExchange::Saving, bag);
    DoPropExchange(px);
    // On request only: saving a copy can leave the control dirty.
    if (clearDirty)
        SetModifiedFlag(false);
    return Ok;
}

HResult OleControl::IsDirty() { return m_modified ? Ok : False; }

void OleControl::DoPropExchange(PropExchange& px)
{
    // The extent travels as 16-bit values, so sizes must stay within -32768 to 32767; a width of
    // 70000 would become 4464.
    std::int16_t width = std::int16_t(m_extent.width()), height = std::int16_t(m_extent.height());
    px.exchangeShort(QStringLiteral("_ExtentX"), width, width);
    px.exchangeShort(QStringLiteral("_ExtentY"), height, height);
    m_extent = QSize(width, height);
}

void OleControl::OnResetState()
{
    PropExchange px(PropExchange::Loading, nullptr);
    DoPropExchange(px);
}

bool OleControl::OnVerb(int verb)
{
    switch (verb) {
    case VerbPrimary:
        OnEdit();
        return true;
    case VerbProperties:
        OnProperties();
        return true;
    default:
        return false;
    }
}

void OleControl::OnProperties()
{
    // A host without windows has nowhere to show the sheet.
    const ControlUi* ui = controlUi(UiNeed::Windows);
    if (!ui)
        return;
    QList<Ptr<IPropertyPage>> pages;
    // A page that cannot be created is left out, so the sheet may get fewer pages than there are
    // ids.
    for (const QUuid& clsid : propertyPageIds())
        if (auto page = createModuleObject<IPropertyPage>(clsid))
            pages.append(page);
    ui->propertySheet(this, pages, userTypeName());
}

HResult OleControl::DoVerb(int verb) { return OnVerb(verb) ? Ok : NotImplemented; }

HResult OleControl::GetMiscStatus(std::uint32_t* status) { return answer(status, miscStatus()); }

HResult OleControl::GetUserType(QString* name) { return answer(name, userTypeName()); }

HResult OleControl::GetPropertyPages(QList<QUuid>* pages) { return answer(pages, propertyPageIds()); }

HResult OleControl::GetExtent(QSize* pixels) { return answer(pixels, m_extent); }

HResult OleControl::Draw(QPainter* painter, const QRect& bounds)
{
    if (!painter)
        return NullPointer;
    OnDraw(*painter, bounds);
    return Ok;
}

const std::optional<TypeLibrary>& OleControl::typeLibrary()
{
    // The outer optional records that the search ran, the inner one whether it found anything, so
    // a failed search is kept too and not repeated.
    if (!m_typeLibrary) {
        const auto [major, minor] = typeLibVersion();
        QString unregistered;
        m_typeLibrary = RegistrySearch().findTypeLib(typeLibId(), major, minor, &unregistered);
    }
    return *m_typeLibrary;
}

} // namespace lunavex
