/*
 * Implements the ControlUi interface with Qt Widgets: modal boxes, the control's picture, and its
 * property page and sheet. The implementing object holds no state, so a single constant instance
 * is enough, and the message function falls back on that instance when no sink takes the text.
 */
#include "LunavexWindows.h"
#include "CLunavexPropPage.h"
#include "LunavexAboutBox.h"
#include "ModuleMessage.h"

#include <MessageSink.h>
#include <QMessageBox>
#include <QPainter>

namespace lunavex {

namespace {

class LunavexWindows final : public ControlUi {
public:
    void messageBox(const QString& title, const QString& text) const override
    {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        box.exec();
    }

    void aboutBox() const override
    {
        LunavexAboutBox box;
        box.exec();
    }

    void drawControl(QPainter& painter, const QRect& bounds) const override
    {
        painter.fillRect(bounds, Qt::white);
        painter.setPen(Qt::black);
        // drawText places the baseline, not the top, so the ascent is added: with an ascent of 12
        // the baseline lies 14 below the top edge.
        const QFontMetrics metrics(painter.font());
        // The character's top left corner at (2, 2), as a text-out at that point puts it.
        painter.drawText(bounds.topLeft() + QPoint(2, 2 + metrics.ascent()), QStringLiteral("历"));
    }

    component::IUnknown* createPropertyPage() const override { return CLunavexPropPage::create(); }

    void propertySheet(component::IDispatch* object, const QList<component::Ptr<component::IPropertyPage>>& pages,
                       const QString& typeName) const override
    {
        PropertyFrame::open(object, pages, typeName);
    }
};

} // namespace

const ControlUi& lunavexWindows()
{
    // Lives until exit, so its address may be handed out.
    static const LunavexWindows windows;
    return windows;
}

void showWindowMessage(const QString& text)
{
    if (!component::deliverToSink(kModuleName, text))
        lunavexWindows().messageBox(kModuleName, text);
}

} // namespace lunavex
