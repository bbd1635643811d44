#include "frmConvert.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

using NumberFormats::Negatives;

frmConvert::frmConvert(QWidget* mainWindow)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    createControls();
    WindowHelpers::closeOnEscape(this);
    // Every opening starts afresh: length, two decimals, plain notation, formatted.
    HScroll1->setValue(2);
    Text1->setValue(HScroll1->value());
    Option3->setChecked(true);
    Option1[0]->setFocus();
    Option1[0]->setChecked(true);
    showCategory(0);
    placeOver(mainWindow);
}

frmConvert::~frmConvert() = default;

void frmConvert::placeOver(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    // Settles the size first, as centring needs the final frame.
    adjustSize();
    QRect frame(QPoint(), frameSize());
    frame.moveCenter(mainWindow->frameGeometry().center());
    move(frame.topLeft());
    WindowHelpers::keepOnScreen(this, mainWindow);
}

const UnitCategory& frmConvert::units() const { return UnitCatalogue::category(m_category); }

ConvertDisplay::Options frmConvert::displayOptions() const
{
    // Filled by position in the order of the fields of Options; swapping the two flags would still
    // compile.
    return {Check1->isChecked(), Option2->isChecked(), HScroll1->value(), SciPattern};
}

namespace {

// The room a box has for its text: inside its frame, text margins and the line edit's own
// margin of 2 pixels each side, less the cursor.
int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
    return contents.width() - 2 * 2 - 1;
}

// Every character a figure is written with, in each locale's forms.
const QString kFigureCharacters = QStringLiteral("0123456789,.()-+EIFN \u00A0\u202F'");

// A pixel to spare for any kerning between the characters added up.
constexpr int kKerningAllowance = 1;

} // namespace

// The unit boxes are all of one size and face: measured once.
const frmConvert::BoxRoom& frmConvert::boxRoom()
{
    const QLineEdit* box = txtBox[0];
    if (m_boxRoom.width != box->width() || m_boxRoom.font != box->font()) {
        const QFontMetrics metrics = box->fontMetrics();
        m_boxRoom.width = box->width();
        m_boxRoom.font = box->font();
        m_boxRoom.pixels = textRoom(box) - kKerningAllowance;
        m_boxRoom.figureAdvances.clear();
        for (QChar c : kFigureCharacters)
            m_boxRoom.figureAdvances.insert(c, metrics.horizontalAdvance(c));
    }
    return m_boxRoom;
}

// A figure's width added up from its characters' advances, without laying it out; any other
// text is measured.
int frmConvert::BoxRoom::widthOf(const QString& text, const QFontMetrics& metrics) const
{
    int sum = 0;
    for (QChar c : text) {
        const auto advance = figureAdvances.constFind(c);
        if (advance == figureAdvances.cend())
            return metrics.horizontalAdvance(text);
        sum += *advance;
    }
    return sum;
}

// A formatted display leaves a box alone when its kept text is no number. A figure wider than
// its box is shown in a shorter form, never cut; the whole figure is the box's tool tip.
void frmConvert::showBox(int position, Negatives negatives)
{
    const std::optional<QString> full = ConvertDisplay::boxText(ValueText[position], displayOptions(), negatives);
    if (!full)
        return;
    QLineEdit* box = txtBox[position];
    const QFontMetrics metrics = box->fontMetrics();
    const BoxRoom& room = boxRoom();
    const auto fits = [&](const QString& text) { return room.widthOf(text, metrics) <= room.pixels; };
    const std::optional<QString> fitted = ConvertDisplay::fitted(*full, ValueText[position], HScroll1->value(), fits);
    const QString shown = fitted ? *fitted : metrics.elidedText(*full, Qt::ElideRight, room.pixels);
    box->setText(shown);
    box->setCursorPosition(0);
    const QString tip = shown == *full ? QString() : *full;
    if (box->toolTip() != tip)
        box->setToolTip(tip);
    if (position == CurBox)
        m_sourceShown = shown;
}

void frmConvert::convertFrom(int box)
{
    // Set even when the box is empty, because the format handlers convert again from CurBox.
    CurBox = int16_t(box);
    const QString shown = txtBox[box]->text();
    if (shown.isEmpty())
        return;
    // The window's own rendering of the source stands for the text kept behind it, so a
    // re-run after fewer decimals does not convert the rounded value.
    const QString text = shown == m_sourceShown && !ValueText[box].isEmpty() ? ValueText[box] : shown;
    UnitConversion::convertTyped(units(), box, text, ValueText);
    const Negatives negatives = units().convertsByFormulas() ? Negatives::Minus : Negatives::Brackets;
    for (int k = 0; k < units().unitCount(); ++k)
        if (k != box)
            showBox(k, negatives);
}

void frmConvert::Form_Activate() { WindowHelpers::MakeTopmost(this); }

void frmConvert::Option1_Click(int index)
{
    Option1[index]->setChecked(true);
    if (index != m_category) // the category shown again: nothing to erase
        showCategory(index);
}

// A category starts fresh: nothing typed or computed in another one shows in it.
void frmConvert::showCategory(int index)
{
    for (QLineEdit* box : txtBox) {
        box->clear();
        box->setToolTip(QString());
    }
    CurBox = 0;
    ValueText.fill(QString());
    m_sourceShown.clear();
    m_category = index;
    const UnitCategory& category = units();
    for (int p = 0; p < UnitCatalogue::kMaxUnits; ++p) {
        const bool used = p < category.unitCount();
        if (used)
            Label1[p]->setText(category.names[p]);
        Label1[p]->setVisible(used);
        txtBox[p]->setVisible(used);
    }
}

void frmConvert::txtBox_Change(int index)
{
    m_sourceShown.clear(); // edited: the box holds the user's own text
    convertFrom(index);
}

void frmConvert::HScroll1_Change()
{
    Text1->setValue(HScroll1->value());
    if (Option2->isChecked())
        SciPattern = ConvertDisplay::sciPattern(HScroll1->value());
    for (int k = 0; k < units().unitCount(); ++k)
        showBox(k, Negatives::Brackets);
}

void frmConvert::Option2_Click()
{
    // Must precede the conversion: it renews SciPattern and redraws the source box, whose
    // rendering convertFrom then recognises and replaces with the kept text.
    HScroll1_Change();
    convertFrom(CurBox);
}

void frmConvert::Option3_Click() { convertFrom(CurBox); }

void frmConvert::Check1_Click()
{
    // The frame's settings have no effect on unformatted text.
    Frame2->setEnabled(!Check1->isChecked());
    convertFrom(CurBox);
}

// Zero is zero in every unit of a category with factors; a temperature has no such value.
void frmConvert::Command1_Click()
{
    CurBox = 0;
    ValueText.fill(units().convertsByFormulas() ? QString() : QStringLiteral("0"));
    for (QLineEdit* box : txtBox) {
        box->clear();
        box->setToolTip(QString());
    }
    m_sourceShown.clear();
}

void frmConvert::Label1_MouseMove(int index)
{
    // Shows the kept text in full, however far the box rounds it.
    Text2->setText(ValueText[index]);
    Text2->setCursorPosition(0);
}

void frmConvert::mnuExit_Click() { close(); }

void frmConvert::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    QMainWindow::closeEvent(event);
}

void frmConvert::changeEvent(QEvent* event)
{
    // ActivationChange arrives on losing activation as well, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    QMainWindow::changeEvent(event);
}
