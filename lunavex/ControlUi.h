#pragma once
// The control's windowed parts: message boxes, the about box, the property sheet and its page,
// and the drawing. They need Qt Widgets, so they live in a module of their own that is loaded
// only when something must be shown: a host without windows never loads a widget library.
#include <Component.h>

namespace lunavex {

class ControlUi {
public:
    // A modal box with an OK button; returns when the user has closed it.
    virtual void messageBox(const QString& title, const QString& text) const = 0;
    virtual void aboutBox() const = 0;
    virtual void drawControl(QPainter& painter, const QRect& bounds) const = 0;
    // A new property page object holding one reference.
    virtual component::IUnknown* createPropertyPage() const = 0;
    // The modal property sheet of object with the given pages as tabs.
    virtual void propertySheet(component::IDispatch* object, const QList<component::Ptr<component::IPropertyPage>>& pages,
                               const QString& typeName) const = 0;

protected:
    ~ControlUi() = default;
};

enum class UiNeed {
    Painting, // the host paints: a painter proves it has Qt Gui loaded already
    Windows,  // a box or dialog: only a host with a QApplication can show one
};

// The windowed parts, or null when the host cannot show windows or the parts cannot be had.
// Loaded on the first need, once per process.
const ControlUi* controlUi(UiNeed need);

// How the parts are reached: from the module beside liblunavex.so, or linked in.
const ControlUi* loadControlUi();

// What the windowed module exports: its parts, or null when it was built for another version.
using ControlUiEntry = const ControlUi* (*)(int version);
inline constexpr char kControlUiEntry[] = "LunavexControlUi";
inline constexpr int kControlUiVersion = 1;

} // namespace lunavex
