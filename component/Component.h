#pragma once
// The interfaces every component object and host share: reference counting with interface
// query, class factories, late-bound dispatch, property bags and the control's own verbs.
#include "Variant.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QUuid>
#include <cstdint>
#include <utility>

class QPainter;
class QWidget;

namespace component {

// Result codes: negative means failure, as every caller of a component expects.
using HResult = std::int32_t;
constexpr HResult code(std::uint32_t bits) { return static_cast<HResult>(bits); }
constexpr bool failed(HResult hr) { return hr < 0; }

constexpr HResult Ok = 0;
constexpr HResult False = 1;
constexpr HResult NotImplemented = code(0x80004001);
constexpr HResult NoInterface = code(0x80004002);
constexpr HResult NullPointer = code(0x80004003);
constexpr HResult Failure = code(0x80004005);
constexpr HResult InvalidArgument = code(0x80070057);
constexpr HResult NoAggregation = code(0x80040110);
constexpr HResult ClassNotAvailable = code(0x80040111);
constexpr HResult ClassNotRegistered = code(0x80040154);
constexpr HResult MemberNotFound = code(0x80020003);
constexpr HResult UnknownName = code(0x80020006);
constexpr HResult TypeMismatch = code(0x80020005);
constexpr HResult Overflow = code(0x8002000A);
constexpr HResult BadParamCount = code(0x8002000E);
constexpr HResult SelfRegTypeLibFailed = code(0x80040200);
constexpr HResult SelfRegClassFailed = code(0x80040201);

using DispId = std::int32_t;
constexpr DispId DispIdAboutBox = -552;

// What an Invoke asks for; a host may ask Method | PropertyGet when it does not know which.
enum InvokeFlags : std::uint16_t { Method = 1, PropertyGet = 2, PropertyPut = 4 };

// Standard verbs of a control.
constexpr int VerbPrimary = 0;
constexpr int VerbProperties = -7;

class IUnknown {
public:
    static constexpr QUuid iid() { return {0x2d1289fa, 0x90c8, 0x42e0, 0xb7, 0xc7, 0x83, 0xd0, 0x27, 0x9e, 0x25, 0x13}; }
    virtual HResult QueryInterface(const QUuid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
public:
    static constexpr QUuid iid() { return {0xa14564bc, 0x1eb1, 0x4dbc, 0x8b, 0x4d, 0x9f, 0x58, 0x89, 0x91, 0x5c, 0x08}; }
    // outer must be null: aggregation is not supported.
    virtual HResult CreateInstance(IUnknown* outer, const QUuid& iid, void** object) = 0;
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

class IDispatch : public IUnknown {
public:
    static constexpr QUuid iid() { return {0xbd102f4f, 0x0119, 0x46d7, 0xb1, 0x4e, 0x97, 0x80, 0x69, 0xd8, 0x5d, 0x5d}; }
    virtual HResult GetTypeInfoCount(std::uint32_t* count) = 0;
    // One id per name, in order; UnknownName (with -1 in its place) when a name is not a member.
    virtual HResult GetIDsOfNames(const QStringList& names, QList<DispId>* ids) = 0;
    virtual HResult Invoke(DispId id, std::uint16_t flags, const QList<Variant>& args, Variant* result) = 0;

protected:
    ~IDispatch() = default;
};

class IPropertyBag : public IUnknown {
public:
    static constexpr QUuid iid() { return {0x774f5b7f, 0xa9e8, 0x4baf, 0xb1, 0xb5, 0xcf, 0x98, 0xbd, 0xe5, 0x28, 0x19}; }
    // Failure (value untouched) when the bag holds nothing under name.
    virtual HResult Read(const QString& name, Variant* value) = 0;
    virtual HResult Write(const QString& name, const Variant& value) = 0;

protected:
    ~IPropertyBag() = default;
};

class IPersistPropertyBag : public IUnknown {
public:
    static constexpr QUuid iid() { return {0x23fae782, 0x69ad, 0x428a, 0x89, 0xcd, 0x65, 0xc8, 0x9b, 0x05, 0x79, 0xea}; }
    virtual HResult GetClassID(QUuid* clsid) = 0;
    virtual HResult InitNew() = 0;
    virtual HResult Load(IPropertyBag* bag) = 0;
    virtual HResult Save(IPropertyBag* bag, bool clearDirty) = 0;
    // Ok when modified since the last load or save, False otherwise.
    virtual HResult IsDirty() = 0;

protected:
    ~IPersistPropertyBag() = default;
};

// What a container asks of a control beyond its dispatch interface.
class IControl : public IUnknown {
public:
    static constexpr QUuid iid() { return {0x2471262a, 0x2ef5, 0x4386, 0xb6, 0xb6, 0xf8, 0x9f, 0xf1, 0xdc, 0xa2, 0x34}; }
    virtual HResult DoVerb(int verb) = 0;
    virtual HResult GetMiscStatus(std::uint32_t* status) = 0;
    virtual HResult GetUserType(QString* name) = 0;
    virtual HResult GetPropertyPages(QList<QUuid>* pages) = 0;
    virtual HResult GetExtent(QSize* pixels) = 0;
    virtual HResult Draw(QPainter* painter, const QRect& bounds) = 0;

protected:
    ~IControl() = default;
};

// One page of a control's property sheet, shown by the sheet's frame.
class IPropertyPage : public IUnknown {
public:
    static constexpr QUuid iid() { return {0x96dc1b1e, 0x09c4, 0x48b0, 0x96, 0x61, 0x1c, 0x5b, 0x1b, 0x5e, 0xdb, 0xf6}; }
    virtual HResult SetObject(IDispatch* object) = 0;
    virtual HResult GetTitle(QString* title) = 0;
    // Creates the page's widget inside parent and fills it from the object.
    virtual HResult Activate(QWidget* parent, QWidget** page) = 0;
    // Writes the changed fields back to the object; Failure (page stays open) when a field is invalid.
    virtual HResult Apply() = 0;

protected:
    ~IPropertyPage() = default;
};

// Holds one reference; a host never calls AddRef or Release by hand.
template <class T>
class Ptr {
public:
    Ptr() = default;
    // Takes over a reference the caller already owns (as QueryInterface and CreateInstance give).
    static Ptr adopt(T* raw)
    {
        Ptr p;
        p.m_raw = raw;
        return p;
    }
    Ptr(const Ptr& other) : m_raw(other.m_raw) { if (m_raw) m_raw->AddRef(); }
    Ptr(Ptr&& other) noexcept : m_raw(std::exchange(other.m_raw, nullptr)) {}
    Ptr& operator=(Ptr other) noexcept
    {
        std::swap(m_raw, other.m_raw);
        return *this;
    }
    ~Ptr() { if (m_raw) m_raw->Release(); }

    T* get() const { return m_raw; }
    T* operator->() const { return m_raw; }
    explicit operator bool() const { return m_raw != nullptr; }

    // The interface U of the same object, or null.
    template <class U>
    Ptr<U> query() const
    {
        void* out = nullptr;
        if (!m_raw || failed(m_raw->QueryInterface(U::iid(), &out)))
            return {};
        return Ptr<U>::adopt(static_cast<U*>(out));
    }

private:
    T* m_raw = nullptr;
};

} // namespace component
