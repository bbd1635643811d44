// The result tape: records, totals, the tape commands, editing with the timed rebuild, copying.
#include "ControlIndices.h"
#include "ExpressionForm.h"
#include "TapeViews.h"
#include "WindowDirectory.h"
#include "Twips.h"
#include "WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {
// Keeps the tape of records, its total and the labels around it in agreement. A new result is
// appended by AfterCalcu, and UpdateTotals then recomputes the sum and refreshes the display.
// Deleting or editing a row instead empties the tape and replays the saved expressions through the
// entry box, one for each Timer2 tick. Rebuilding, SavedExpressions and RebuildPos carry that
// replay from tick to tick, and an empty expression in it asks for a subtotal. The right-click
// handlers share one menu and leave the text to copy in m_pendingCopy.
const QString kNoteTitle = QStringLiteral("提示");
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
} // namespace

void ExpressionForm::AfterCalcu(double result)
{
    // The record takes its expression straight from the entry box, so the box may be cleared only
    // afterwards.
    tape->addRecord(ExprText->text(), DisplayForms::tapeResult(result, m_values.DecimalPlaces));
    selectLastRow();
    ExprText->clear();
    UpdateTotals();
}

void ExpressionForm::UpdateTotals()
{
    const TapeModel::Totals totals = tape->updateTotals(SubtotalRequested);
    m_values.TotalValue = totals.TotalValue;
    // The request counts for one call only. It is dropped before the empty-tape return, so a
    // subtotal asked of an empty tape does not reach the next record.
    SubtotalRequested = false;
    if (totals.tapeWasEmpty)
        return;
    if (totals.subtotalAppended) {
        // mid(2) cuts off the "St": a row reading "St3=150" gives a caption ending in "3=150".
        selectLastRow();
        // The subtotal row reads "St<n>=<sum>"; the caption says the same after 小计.
        if (parkedBeyondRightEdge())
            setWindowTitle(QStringLiteral("小计") + tape->row(tape->size() - 1).result.mid(2));
    } else {
        Label5->setText(totals.overflowed ? kOverflowDescription
                                          : DisplayForms::total(totals.TotalValue, m_values.DecimalPlaces, formatStyle));
        // A reveal under way announces the total after its result; a rebuild when it ends.
        if (!Rebuilding && !Timer1->isActive())
            Label5->announce();
    }
    // Red goes with a tape that holds records; clearTape turns the label green again.
    Label4->setForeColor(kRed);
    // The record stays; the sum that cannot be made is the evaluator's overflow error.
    if (totals.overflowIsNew)
        ShowEvaluatorMessage(&m_platform.dialogs, kOverflowDescription);
}

void ExpressionForm::lblListGroup_Click(int index)
{
    // A row's editor left open would be closed under the command's question, its edit
    // applied to whatever row then has its number.
    if (index != TapeCommand::Report)
        ListView1->cancelEdit();
    switch (index) {
    case TapeCommand::Subtotal: subtotal(); break;
    case TapeCommand::Clear: clearTape(); break;
    case TapeCommand::Delete: deleteSelectedRecord(); break;
    case TapeCommand::Report:
        if (m_windows)
            m_windows->showReport();
        break;
    default: break;
    }
    ExprText->setFocus();
}

void ExpressionForm::subtotal()
{
    // It sums the tape as the user sees it: whole.
    finishRebuild();
    SubtotalRequested = true;
    UpdateTotals();
}

bool ExpressionForm::clearTape()
{
    if (m_platform.dialogs.message(QStringLiteral("清空纪录，全部数据将丢失，继续吗?"), kNoteTitle, MsgIcon::None,
                                   MsgButtons::OkCancel) != MsgAnswer::Ok)
        return false;
    tape->clear();
    showEmptyTotals();
    lblResult->clear();
    ExprText->clear();
    // Nothing of the old tape comes back from a rebuild under way.
    if (Rebuilding)
        endRebuild();
    return true;
}

void ExpressionForm::showEmptyTotals()
{
    m_values.TotalValue = 0;
    Label5->clear();
    Label5->announce();
    Label4->setForeColor(kGreen);
}

void ExpressionForm::deleteSelectedRecord()
{
    const qsizetype row = selectedRow();
    if (tape->isEmpty() || row < 0)
        return;
    if (m_platform.dialogs.message(QStringLiteral("删除一条数据，总计结果将更新，确定吗？?"), kNoteTitle, MsgIcon::None,
                                   MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    tape->removeRowAt(row);
    const QStringList remaining = wholeTapeExpressions();
    if (remaining.isEmpty()) {
        // Cancelled, the tape is empty all the same: its totals say so.
        if (!clearTape())
            showEmptyTotals();
        return;
    }
    startRebuild(remaining);
}

void ExpressionForm::ListView1_AfterLabelEdit(int row, const QString& newString)
{
    if (row < 0 || row >= tape->size())
        return;
    if (m_platform.dialogs.message(QStringLiteral("总计数据将更新，确定吗？"), kNoteTitle, MsgIcon::None,
                                   MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    // The new text is parsed before the tape is touched. On failure the flag is lowered again and
    // the row keeps its old expression.
    m_values.Parser.ParseExpression(newString);
    if (m_values.ParseFailed) {
        m_values.ParseFailed = false;
        return;
    }
    tape->setExpression(row, newString);
    startRebuild(wholeTapeExpressions());
}

// The tape as the user sees it: during a rebuild the rows rebuilt so far, then the saved
// expressions not yet reached, so a delete or an edit in between loses none of them.
QStringList ExpressionForm::wholeTapeExpressions() const
{
    QStringList expressions = tape->expressions();
    // RebuildPos counts the expressions already taken up. With five saved and RebuildPos at 2,
    // mid(2) adds the third to the fifth behind the rows rebuilt so far.
    if (Rebuilding)
        expressions += SavedExpressions.mid(RebuildPos);
    return expressions;
}

// Starts the replay from the first expression and replaces one already under way. The caller must
// pass the complete list, because the tape is emptied here and its rows return only through
// Timer2_Timer.
void ExpressionForm::startRebuild(const QStringList& expressions)
{
    Rebuilding = true;
    SavedExpressions = expressions;
    RebuildPos = 0;
    tape->clear();
    Timer2->start();
    emit rebuildRunning(true);
}

// A short tape is rebuilt a row a tick, as it always was; a long one in as many rows a tick
// as keep the whole within kRebuildTicks ticks (about a second). Every expression is evaluated
// afresh and recorded without passing through the entry line, which keeps what the user types.
void ExpressionForm::Timer2_Timer()
{
    // An evaluator's message in the middle of a tick runs an event loop in which the timer
    // ticks again.
    if (m_rebuildTickRunning)
        return;
    const qsizetype count = SavedExpressions.size();
    if (RebuildPos >= count) { // the tick after the last row
        endRebuild();
        return;
    }
    m_rebuildTickRunning = true;
    const qsizetype perTick = std::max<qsizetype>(1, (count + kRebuildTicks - 1) / kRebuildTicks);
    const qsizetype end = std::min(count, RebuildPos + perTick);
    while (Rebuilding && RebuildPos < end) {
        ++RebuildPos;
        rebuildRow(SavedExpressions.at(RebuildPos - 1));
    }
    m_rebuildTickRunning = false;
    // The selection and the total once a tick: the model keeps its sums as rows come.
    if (Rebuilding) {
        selectLastRow();
        UpdateTotals();
    }
}

void ExpressionForm::rebuildRow(const QString& expression)
{
    if (expression.isEmpty()) { // a former subtotal row
        SubtotalRequested = true;
        UpdateTotals();
        return;
    }
    // A row the evaluator refuses is left out and the rebuild goes on.
    if (evaluate(expression))
        tape->addRecord(expression, DisplayForms::tapeResult(LastResult, m_values.DecimalPlaces));
    removeWordsOverlay();
}

void ExpressionForm::endRebuild()
{
    RebuildPos = 0;
    Timer2->stop();
    Rebuilding = false;
    SavedExpressions.clear();
    Label5->announce();
    emit rebuildRunning(false);
}

void ExpressionForm::finishRebuild()
{
    while (Timer2->isActive() && !m_rebuildTickRunning)
        Timer2_Timer();
}

void ExpressionForm::showRestoredTape(int16_t decimalPlaces)
{
    // The decimal places are applied even to an empty tape, and before UpdateTotals, which formats
    // the total.
    mDeci_Click(decimalPlaces);
    if (tape->isEmpty())
        return;
    UpdateTotals();
    selectLastRow();
}

// Rows are counted from 1 on this path, so the tape's size is its last row, while selectedRow and
// tape->row count from 0.
void ExpressionForm::selectLastRow() { selectTapeRecord(int(tape->size())); }

void ExpressionForm::selectTapeRecord(int row)
{
    ListView1->selectRow1(row);
}

qsizetype ExpressionForm::selectedRow() const
{
    const QModelIndexList rows = ListView1->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ExpressionForm::ListView1_MouseDown(Qt::MouseButton button, QPoint globalPos)
{
    if (button != Qt::RightButton || tape->isEmpty())
        return;
    // The press reaches us before the list selects the row under the mouse: that row is meant.
    const QModelIndex underMouse = ListView1->indexAt(ListView1->viewport()->mapFromGlobal(globalPos));
    // A press below the last row falls back on the selected record.
    const qsizetype row = underMouse.isValid() ? underMouse.row() : selectedRow();
    if (row < 0)
        return;
    const TapeModel::Row& r = tape->row(row);
    // Expression "1+2" with result "3" is offered for copying as "1+2=3"; the last argument also
    // shows the export and print entries.
    copyOnMenuClose(r.expression + u'=' + r.result, globalPos, true);
}

bool ExpressionForm::opensTapeMenu(const QKeyEvent* key, const QWidget* widget)
{
    const bool menuKey = key->key() == Qt::Key_Menu ||
                         (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
    if (!menuKey || key->type() != QEvent::KeyPress)
        return false;
    if (widget != ListView1 && widget != ListView1->viewport())
        return key->key() == Qt::Key_F10; // Shift+F10 is no subtotal anywhere
    const qsizetype row = selectedRow();
    if (row < 0)
        return true;
    const QRect place = ListView1->visualRect(tape->index(int(row), 0));
    const QPoint at = ListView1->viewport()->mapToGlobal(place.isValid() ? place.bottomLeft() : QPoint());
    const TapeModel::Row& r = tape->row(row);
    copyOnMenuClose(r.expression + u'=' + r.result, at, true);
    return true;
}

void ExpressionForm::ListView1_GotFocus()
{
    QFont f = ListView1->font();
    f.setPointSizeF(9);
    ListView1->setFont(f);
}

void ExpressionForm::lblResult_MouseDown(Qt::MouseButton button, QPoint globalPos)
{
    // Any other press, including a right click on an empty result, drags the window.
    if (button == Qt::RightButton && !lblResult->text().isEmpty())
        copyOnMenuClose(lblResult->text(), globalPos);
    else
        WindowHelpers::startDrag(this, globalPos);
}

void ExpressionForm::Label2_MouseDown(Qt::MouseButton button, QPoint globalPos)
{
    if (button == Qt::RightButton && !Label2->text().isEmpty())
        copyOnMenuClose(Label2->text(), globalPos);
}

void ExpressionForm::Label5_MouseDown(Qt::MouseButton button, QPoint globalPos)
{
    if (button == Qt::RightButton && !Label5->text().isEmpty())
        copyOnMenuClose(Label5->text(), globalPos);
}

void ExpressionForm::copyOnMenuClose(const QString& text, QPoint globalPos, bool tapeMenu)
{
    // popup() returns at once, so the text has to be kept until the menu is done with.
    m_pendingCopy = text;
    // The labels use this same menu, so both entries are set at each opening, or they would stay
    // as the last caller left them.
    mnuExport->setVisible(tapeMenu);
    mnuPrint->setVisible(tapeMenu);
    MMcopy->popup(globalPos);
}

// Whether "复制" was chosen or the menu dismissed, the text goes to the clipboard; export and
// print leave the clipboard as it was. The menu hides before it says which item was chosen:
// with export or print highlighted, the choice is known once the item has run (its handler
// marks it first thing).
void ExpressionForm::MMcopy_Hide()
{
    QAction* highlighted = MMcopy->activeAction();
    m_menuRanOwnItem = false;
    if (highlighted != mnuExport && highlighted != mnuPrint) {
        QApplication::clipboard()->setText(m_pendingCopy);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this, text = m_pendingCopy] {
            if (!m_menuRanOwnItem)
                QApplication::clipboard()->setText(text);
            m_menuRanOwnItem = false;
        },
        Qt::QueuedConnection);
}
