// The window's own modes: the record-window toggle, the one-line small window and the way
// back, the background switch, minimising, and the pointer and hover effects.
#include "ControlIndices.h"
#include "ExpressionForm.h"
#include "FocusRing.h"
#include "FontMap.h"
#include "MouseMoveHook.h"
#include "Twips.h"
#include "WindowModes.h"

#include <QFrame>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

using namespace WindowModes;

namespace {
// Switches the window between its full layout and a one-line layout, and keeps the hover effects
// and pointer shapes in step with the mouse. The layouts come from the WindowModes functions in
// twips, so pixel sizes go through toTwips before a decision, and its answer comes back through
// twips or pixels. No member here records the current mode: isSmall judges it from the window
// height each time. Hover state likewise lives in the widgets, in Shape2's visibility and the
// labels' text colours, which one mouse move sets and a later one reads back.
QPoint pixels(QPoint twipsPoint) { return {twips(twipsPoint.x()), twips(twipsPoint.y())}; }

void paintAll(const QMap<int, FormLabel*>& labels, const QColor& colour)
{
    for (FormLabel* label : labels)
        label->setForeColor(colour);
}
} // namespace

void ExpressionForm::connectWindowModes()
{
    for (auto it = lblGroup.cbegin(); it != lblGroup.cend(); ++it)
        connect(it.value(), &FormLabel::mouseMoved, this, [this, i = it.key()] { lblGroup_MouseMove(i); });
    for (auto it = lblListGroup.cbegin(); it != lblListGroup.cend(); ++it)
        connect(it.value(), &FormLabel::mouseMoved, this, [this, i = it.key()] { lblListGroup_MouseMove(i); });
    connect(lblResult, &FormLabel::mouseMoved, this, &ExpressionForm::lblResult_MouseMove);
    connect(lblResult, &FormLabel::doubleClicked, this, &ExpressionForm::lblResult_DblClick);

    // A menu holds the mouse while it is open: no move over the background comes to take the
    // hover frame from the label that opened it.
    for (QMenu* menu : {mnuHelp, mnuTool})
        connect(menu, &QMenu::aboutToHide, this, &ExpressionForm::Form_MouseMove);

    m_moveHook = new MouseMoveHook(this);
    m_moveHook->watch(ExprText, [this] { ExprText_MouseMove(); });
    m_moveHook->watch(ListView1->viewport(), [this] { ListView1_MouseMove(); });
    m_moveHook->watch(ListView1->header()->viewport(), [this] { ListView1_MouseMove(); });
}

void ExpressionForm::ToggleRecordWindow()
{
    // The present width alone decides which way to toggle, so the glyph on label 12 follows the
    // size even if no earlier toggle was recorded.
    const RecordToggle toggled = recordToggle(toTwips(width()));
    resize(twips(toggled.width), height());
    lblGroup[12]->setText(toggled.glyph);
}

void ExpressionForm::ShowSmallWindow()
{
    const SmallWindow small = smallWindow(toTwips(ExprText->width()), toTwips(lblResult->width()));
    ExprText->move(pixels(small.entry));
    resize(twips(small.window.width()), twips(small.window.height()));
    lblResult->move(pixels(small.result));
    setResultLook(small.look);
    ListView1->hide();
    lblResult->show();
    lblResult->raise(); // over the tape's hint picture, which reaches into the one line
    move(pixels(small.window.topLeft()));
    keysForSmallWindow();
}

void ExpressionForm::keysForSmallWindow()
{
    if (lblResult->isClickable())
        return; // small already
    QWidget* focused = focusWidget();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) ||
            rect().intersects(QRect(w->mapTo(this, QPoint(0, 0)), w->size())))
            continue;
        m_cutOffStops.append({w, w->focusPolicy()});
        w->setFocusPolicy(Qt::NoFocus);
    }
    m_resultName = lblResult->accessibleName();
    m_resultDescription = lblResult->accessibleDescription();
    lblResult->setAccessibleName(QStringLiteral("恢复窗口"));
    lblResult->setAccessibleDescription(QStringLiteral("结果"));
    lblResult->setPressedAsDoubleClick(true);
    lblResult->setClickable(true);
    // The entry box's focus frame reaches over the result's left end: the digits start past it.
    lblResult->setContentsMargins(FocusRing::kBlackBand + FocusRing::kYellowBand, 0, 0, 0);
    // The way in is cut off now: the keys go on in the entry line.
    if (focused && focused->focusPolicy() == Qt::NoFocus)
        ExprText->setFocus(Qt::OtherFocusReason);
}

void ExpressionForm::keysForLargeWindow()
{
    if (!lblResult->isClickable())
        return;
    const bool resultFocused = lblResult->hasFocus();
    for (const TabStop& stop : std::as_const(m_cutOffStops))
        if (stop.widget)
            stop.widget->setFocusPolicy(stop.policy);
    m_cutOffStops.clear();
    lblResult->setClickable(false);
    lblResult->setPressedAsDoubleClick(false);
    lblResult->setContentsMargins(0, 0, 0, 0);
    lblResult->setAccessibleName(m_resultName);
    lblResult->setAccessibleDescription(m_resultDescription);
    // Back where the keys went in.
    if (resultFocused)
        lblGroup[CommandLabel::SmallWindow]->setFocus(Qt::OtherFocusReason);
}

void ExpressionForm::lblResult_DblClick()
{
    if (!isSmall(toTwips(height())))
        return;
    const LargeWindow large = largeWindow();
    resize(twips(large.size.width()), twips(large.size.height()));
    ExprText->move(pixels(large.entry));
    lblResult->move(pixels(large.result));
    setResultLook(large.look);
    ListView1->show();
    // The way back opens the tape, whatever the toggle showed before the small window.
    lblGroup[12]->setText(recordGlyph(toTwips(width())));
    // An amount in words gives the result area back, with the "=" in front of the result.
    removeWordsOverlay();
    unsetCursor();
    keysForLargeWindow();
}

void ExpressionForm::setResultLook(const ResultLook& look)
{
    lblResult->setFont(FontMap::font(look.family, look.points));
    lblResult->setBackColor(look.back);
    lblResult->setForeColor(look.fore);
}

void ExpressionForm::SwitchBackground()
{
    // isHidden reports the panel's own flag, so the answer does not depend on whether the window
    // itself is showing.
    const BackgroundSwitch next = backgroundSwitch(!Shape1->isHidden());
    Shape1->setVisible(next.panelVisible);
    // The result colour is optional: without one the result label keeps the colour it has.
    if (next.resultFore)
        lblResult->setForeColor(*next.resultFore);
    setEntryTextColour(next.entryFore);
}

void ExpressionForm::setEntryTextColour(const QColor& colour)
{
    // Working on a copy of the current palette changes the text role and leaves the other roles
    // alone.
    QPalette p = ExprText->palette();
    p.setColor(QPalette::Text, colour);
    ExprText->setPalette(p);
}

void ExpressionForm::MinimiseWindow() { showMinimized(); }

void ExpressionForm::mouseMoveEvent(QMouseEvent* event)
{
    // Moves over most controls travel on to the window; only those over the bare background
    // (or the solid panel, which is part of it) are the window's own.
    QWidget* under = childAt(event->position().toPoint());
    if (!under || under == Shape1)
        Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

void ExpressionForm::Form_MouseMove()
{
    // Shape2 being shown marks that a command was hovered, so the labels are reset once on leaving
    // and not on each further move.
    if (!Shape2->isHidden()) {
        Shape2->hide();
        for (int i = kFirstRectCommand; i <= kLastRectCommand; ++i)
            lblGroup[i]->setForeColor(Qt::black);
    }
    paintAll(lblListGroup, kMediumGreen);
}

void ExpressionForm::ExprText_MouseMove() { unsetCursor(); }

void ExpressionForm::lblGroup_MouseMove(int index)
{
    // value() gives null for an unknown index, where operator[] would add an empty entry to the
    // map.
    FormLabel* label = lblGroup.value(index);
    if (!label)
        return;
    if (takesSpeakerPointer(index)) {
        label->setCursor(lblSpeak1->cursor());
        return;
    }
    if (!carriesHoverRect(index))
        return;
    Shape2->show();
    Shape2->setGeometry(hoverRectOver(Shape2->geometry(), label->geometry()));
    // A label that needs no lighting ends the work here, which spares a repaint of the whole group
    // on each move within it.
    if (!needsLighting(label->foreColor()))
        return;
    // The group goes black first and the hovered label turns green last; the other way round, the
    // sweep could wipe out the highlight.
    for (int i = kFirstRectCommand; i <= kLastRecolouredCommand; ++i)
        lblGroup[i]->setForeColor(Qt::black);
    label->setForeColor(kGreen);
}

void ExpressionForm::lblListGroup_MouseMove(int index)
{
    FormLabel* label = lblListGroup.value(index);
    if (!label || !needsLighting(label->foreColor()))
        return;
    paintAll(lblListGroup, kMediumGreen);
    label->setForeColor(kGreen);
}

void ExpressionForm::ListView1_MouseMove() { paintAll(lblListGroup, kMediumGreen); }

void ExpressionForm::lblResult_MouseMove()
{
    // The pointer is set on the window, not on the label, which is why ExprText_MouseMove and
    // lblResult_DblClick can undo it with unsetCursor.
    if (isSmall(toTwips(height()))) {
        lblResult->setToolTip(QStringLiteral("按下左键拖动，双击返回"));
        setCursor(Qt::SizeAllCursor);
    } else {
        lblResult->setToolTip(QString());
    }
}
