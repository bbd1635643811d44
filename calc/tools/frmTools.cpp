#include "frmTools.h"
#include "AboutLinks.h"
#include "AssetLogo.h"
#include "FinanceCatalogue.h"
#include "FittedText.h"
#include "QtDialogs.h"
#include "WindowHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

// Labels show line breaks as "\n"; the texts themselves keep the form's CR LF.
QString forLabel(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// An equation too long for its line may wrap after a term (after an unknown's name), never
// inside a number.
QString termBreaks(QString equations)
{
    for (const QChar name : {u'x', u'y'})
        equations.replace(name, QString(name) + QChar(0x200B));
    return equations;
}

// The smallest face the equations box takes to show its equations whole.
constexpr double kSmallestEquationPoints = 6;

// The list's face, in half points down from its own, in which every row shows at once.
void showAllRows(QListWidget* list)
{
    constexpr double kSmallestPoints = 7;
    QFont face = list->font();
    for (double size = face.pointSizeF(); size >= kSmallestPoints; size -= 0.5) {
        face.setPointSizeF(size);
        list->setFont(face);
        int height = 2 * list->frameWidth();
        for (int row = 0; row < list->count(); ++row)
            height += list->sizeHintForRow(row);
        if (height <= list->height())
            return;
    }
}

bool isTabFocus(Qt::FocusReason reason) { return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason; }

} // namespace

frmTools::frmTools(ProgramValues& values, Platform& platform, QWidget* mainWindow)
    : m_platform(platform),
      m_mainWindow(mainWindow),
      m_formula(values, platform.dialogs),
      m_equations(platform.dialogs),
      Assets(platform.dialogs)
{
    createControls();
    connectControls();
    WindowHelpers::closeOnEscape(this);
    m_resizeHint.setSingleShot(true);
    m_resizeHint.setInterval(0);
    connect(&m_resizeHint, &QTimer::timeout, this, &frmTools::Form_Resize);
    Form_Load();
}

frmTools::~frmTools() = default;

QString frmTools::instructionText()
{
    return QStringList{
        QStringLiteral("公式填写添加方法："),
        QStringLiteral("如方程组为： X + 2Y -3Z = 3 "),
        QStringLiteral("            3X - 2Y + Z = 0"),
        QStringLiteral("            2X +  Y + Z = 8"),
        QStringLiteral("则数字可依次填入,点 [↓添加] 按钮导入公式框："),
        QStringLiteral("             1    2   -3    3"),
        QStringLiteral("             3   -2    1    0"),
        QStringLiteral("             2    1    1    8  "),
    }.join(QStringLiteral("\r\n"));
}

void frmTools::Form_Load()
{
    fmuText1->setPlainText(forLabel(instructionText()));
    for (int i = 0; i < FinanceCatalogue::Count; ++i)
        Combo1->addItem(FinanceCatalogue::entry(i));
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    for (int i = 0; i < OperatorList::Count; ++i) {
        auto* row = new QListWidgetItem(OperatorList::item(i), lstTocan);
        // The blanks line the rows up on screen; read aloud they are noise.
        row->setData(Qt::AccessibleTextRole, row->text().trimmed());
    }
    showAllRows(lstTocan);
    // Constants outlive a closed window; their rows come back with it.
    lstConstants->addItems(m_formula.constantRows());
    WindowHelpers::placeBelow(this, m_mainWindow);
    // Only the window's own pending events: the evaluator may be loading it in the middle of a
    // calculation, and the program's input, timers and queued calls could re-enter it there.
    QCoreApplication::sendPostedEvents(this);
}

void frmTools::showTab(int tab)
{
    // A number outside the three pages changes nothing: an about panel that is open stays open.
    if (tab < FormulaPage || tab > EquationPage)
        return;
    SSTab1->setCurrentIndex(tab);
    SSTab1->show();
    FrameAbout->hide();
}

void frmTools::showAbout()
{
    SSTab1->hide();
    FrameAbout->show();
}

AngleMode frmTools::angleMode() { return OpArc->isChecked() ? AngleMode::Radians : AngleMode::Degrees; }

QString frmTools::constantAdded(const QString&, double)
{
    // Both arguments are ignored: the row shows the name and value as typed in the boxes, not the
    // converted number.
    lstConstants->addItem(FormulaTab::constantRow(txtConstName->text(), txtConstValue->text()));
    return txtConstName->text();
}

// The hint belongs to the formula tab; the about panel and the other tabs go without.
void frmTools::Form_Resize()
{
    if (SSTab1->isHidden() || SSTab1->currentIndex() != FormulaPage)
        return;
    // Over this window, also when the window manager has not yet activated it.
    const DialogOwnerScope over(this);
    m_platform.dialogs.message(FormulaTab::hintText(), FormulaTab::HintTitle, MsgIcon::None, MsgButtons::Ok);
}

// Queued, so an opener that picks the tab right after show() is seen, and one burst of
// resizes gives one hint.
void frmTools::queueResizeHint() { m_resizeHint.start(); }

void frmTools::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first show event queues a hint; later ones do not. Resizes before it are ignored in
    // resizeEvent() because m_shown is still false.
    if (!m_shown) {
        m_shown = true;
        queueResizeHint();
    }
}

void frmTools::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_shown && isVisible())
        queueResizeHint();
}

void frmTools::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // Restoring from the minimized state need not change the size, so the hint is queued here as
    // well.
    if (change->oldState().testFlag(Qt::WindowMinimized) && !isMinimized())
        queueResizeHint();
}

void frmTools::cmdParse_Click() { Text1->setText(m_formula.parse(txtExpression->text())); }

void frmTools::cmdAddConst_Click() { m_formula.addConstant(txtConstName->text(), txtConstValue->text()); }

void frmTools::cmdRemoveConst_Click()
{
    const QListWidgetItem* current = lstConstants->currentItem();
    const int row = current && current->isSelected() ? lstConstants->currentRow() : -1;
    if (!m_formula.removeConstant(row))
        return;
    delete lstConstants->takeItem(row);
    // The next row (the previous after the last) is selected, so pressing again goes on.
    if (lstConstants->count() > 0)
        lstConstants->setCurrentRow(std::min(row, lstConstants->count() - 1), QItemSelectionModel::ClearAndSelect);
}

bool frmTools::eventFilter(QObject* watched, QEvent* event)
{
    // Enter or Space on the operator list writes the chosen operator, as a click does.
    if (watched == lstTocan && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            lstTocan_Click(lstTocan->currentRow());
            return true;
        }
    }
    // The line edit drops its selection when it loses the focus; the operator list still
    // inserts over it, so it is kept here.
    if (watched == txtExpression) {
        if (event->type() == QEvent::FocusOut)
            m_savedSelection = txtExpression->hasSelectedText()
                                   ? Selection{txtExpression->selectionStart(), int(txtExpression->selectedText().size())}
                                   : Selection{txtExpression->cursorPosition(), 0};
        else if (event->type() == QEvent::FocusIn)
            m_savedSelection.reset();
        // A line edit selects all of itself when Tab brings the focus; an operator inserted
        // next would then replace the whole formula. The box handles the event first, then
        // gives its caret to the end.
        if (event->type() == QEvent::FocusIn && isTabFocus(static_cast<QFocusEvent*>(event)->reason())) {
            static_cast<QObject*>(txtExpression)->event(event);
            txtExpression->end(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTools::lstTocan_Click(int index)
{
    const QString text = OperatorList::inserted(index);
    if (text.isEmpty())
        return;
    // Puts the selection or cursor back first, because insert() replaces what is selected or
    // writes at the cursor.
    if (m_savedSelection && !txtExpression->hasFocus()) {
        if (m_savedSelection->length > 0)
            txtExpression->setSelection(m_savedSelection->start, m_savedSelection->length);
        else
            txtExpression->setCursorPosition(m_savedSelection->start);
    }
    txtExpression->insert(text);
    // Moves the saved position behind the new text, so a second click continues there. With "1+2"
    // and the 2 selected, {2, 1} is saved; inserting four characters leaves {6, 0}.
    if (m_savedSelection)
        m_savedSelection = Selection{txtExpression->cursorPosition(), 0};
}

void frmTools::closeEvent(QCloseEvent* event)
{
    m_closed = true;
    QWidget::closeEvent(event);
}

void frmTools::mnuExit_Click()
{
    FrameAbout->hide();
    close();
}

void frmTools::setZBoxShown(bool shown)
{
    // The boxes count from 1 and the symbols from 0, so index 3 and index 2 both belong to z.
    textInput[3]->setVisible(shown);
    lblSymbol[2]->setVisible(shown);
}

void frmTools::fmuOption1_Click()
{
    // Keeps the button right when the slot is called directly; setChecked() does not emit
    // clicked(), so the slot is not entered again.
    fmuOption1->setChecked(true);
    m_equations.selectThreeUnknowns();
    setZBoxShown(true);
}

void frmTools::fmuOption2_Click()
{
    fmuOption2->setChecked(true);
    m_equations.selectTwoUnknowns();
    setZBoxShown(false);
}

void frmTools::showEquationTab()
{
    // One line each in the largest face that holds them; wrapped after a term only where even
    // the smallest face cannot.
    // One line each in the largest face that holds them; where even the smallest cannot,
    // wrapped after a term, and where that is still too tall, the box grows down over the
    // instructions as far as the tab goes.
    fmuLabel4->setText(forLabel(m_equations.fmuLabel4));
    fmuLabel4->setWordWrap(false);
    fmuLabel4->resize(fmuLabel4->width(), m_equationsHeight);
    fmuLabel4->setAutoFillBackground(false);
    if (!FittedText::shrinkToFit(*fmuLabel4, font(), kSmallestEquationPoints)) {
        fmuLabel4->setText(termBreaks(fmuLabel4->text()));
        fmuLabel4->setWordWrap(true);
        if (!FittedText::shrinkToFit(*fmuLabel4, font(), kSmallestEquationPoints)) {
            const int room = fmuLabel4->parentWidget()->height() - fmuLabel4->y();
            fmuLabel4->resize(fmuLabel4->width(), std::max(m_equationsHeight, std::min(room, fmuLabel4->heightForWidth(fmuLabel4->width()))));
            fmuLabel4->setAutoFillBackground(true); // covers the instructions it grows over
            fmuLabel4->raise();
        }
    }
    fmuLabel5->setText(m_equations.fmuLabel5);
    fmuLabel6->setText(m_equations.fmuLabel6);
    fmuLabel7->setText(m_equations.fmuLabel7);
    fmuFrame1->setTitle(m_equations.frameCaption);
}

void frmTools::fmuBtnAdd_Click()
{
    EquationTab::Boxes boxes;
    // Box 1 goes to element 0, giving the order x, y, z, right-hand side. The z box is read even
    // while hidden.
    for (size_t i = 1; i <= 4; ++i)
        boxes[i - 1] = textInput[i]->text();
    // The boxes are emptied only for an accepted equation; a refused one stays for correction. The
    // labels are refreshed either way.
    if (m_equations.add(boxes))
        for (size_t i = 1; i <= 4; ++i)
            textInput[i]->clear();
    showEquationTab();
}

void frmTools::fmuBtnEvalu_Click()
{
    m_equations.SolveEquations();
    showEquationTab();
}

void frmTools::fmuBtnClear_Click()
{
    m_equations.clear();
    for (size_t i = 1; i <= 4; ++i)
        textInput[i]->clear();
    showEquationTab();
}

void frmTools::Combo1_Click()
{
    const int index = Combo1->currentIndex();
    lblAssets->setText(forLabel(FinanceCatalogue::description(index)));
    lblLogo->setText(QString(FinanceCatalogue::letter(index)));
}

void frmTools::lblLogo_Click()
{
    // The combo box is editable, so the routine is looked up by the visible text, not by the
    // current index. Text outside the catalogue gives a negative index and runs nothing. The
    // catalogue must keep the order of clsAssets::routineNames(), since its index is handed to
    // run().
    const int index = FinanceCatalogue::indexOf(Combo1->currentText());
    if (index >= 0)
        Assets.run(index);
}

void frmTools::lblURL_Click() { m_platform.shell.open(AboutLinks::webUrl()); }

void frmTools::lblEmail_Click() { m_platform.shell.open(AboutLinks::mailUrl()); }
