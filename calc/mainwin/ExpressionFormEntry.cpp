// Typing, evaluating the entry, revealing the result, the caption mirror.
#include "ControlIndices.h"
#include "ExpressionForm.h"
#include "NarrowForms.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QValidator>

#include <limits>

namespace {

// What the entry line holds. Qt's own limit would cut a longer insertion and keep its start.
constexpr qsizetype kEntryLimit = 32767;

// Any change that would make the line longer than it holds is refused whole (the line
// control undoes an insertion its validator finds invalid).
class EntryLengthValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override { return text.size() > kEntryLimit ? Invalid : Acceptable; }
};

} // namespace

void ExpressionForm::limitEntryLength()
{
    ExprText->setMaxLength(std::numeric_limits<int>::max());
    ExprText->setValidator(new EntryLengthValidator(ExprText));
    connect(ExprText, &QLineEdit::inputRejected, this, [this] {
        m_platform.dialogs.message(QStringLiteral("算式框最多容纳 %1 个字符，这段文字放不下，没有放入。").arg(kEntryLimit),
                                   AppTitle, MsgIcon::Exclamation, MsgButtons::Ok);
    });
}

void ExpressionForm::Form_KeyPress(int keyAscii)
{
    // A full-width key (a Chinese input method's full-width mode) counts as its ASCII form.
    keyAscii = NarrowForms::narrowed(QString(QChar(char16_t(keyAscii)))).at(0).unicode();
    LastKeyAscii = int16_t(keyAscii);
    if (keyAscii == KeyCode::Enter) {
        EvaluateEntry();
        lblResult->raise();
        return;
    }
    SpeakKey(QChar(char16_t(keyAscii)));
    if (keyAscii == KeyCode::Plus || keyAscii == KeyCode::Minus || keyAscii == KeyCode::Times ||
        keyAscii == KeyCode::Point || keyAscii == KeyCode::Divide)
        CheckOperatorPair(QChar(char16_t(keyAscii)));
    if (keyAscii == KeyCode::Escape)
        close();
}

void ExpressionForm::Form_KeyDown(int keyCode)
{
    switch (keyCode) {
    case Qt::Key_F10: lblListGroup_Click(TapeCommand::Subtotal); break;
    case Qt::Key_F11: lblListGroup_Click(TapeCommand::Delete); break;
    case Qt::Key_F12: lblListGroup_Click(TapeCommand::Clear); break;
    default: break;
    }
}

bool ExpressionForm::isTapeCommandKey(int keyCode)
{
    return keyCode == Qt::Key_F10 || keyCode == Qt::Key_F11 || keyCode == Qt::Key_F12;
}

void ExpressionForm::Form_KeyUp(int keyCode)
{
    // previewKey turns both Return and keypad Enter into 13, so neither sounds the error here.
    if (ExprText->text().isEmpty() && keyCode != KeyCode::Enter) {
        PlaySoundRes(QStringLiteral("error"));
        LastKeySound.clear();
    }
}

void ExpressionForm::ExprText_GotFocus() { AutoSelect(ExprText); }

void ExpressionForm::AutoSelect(QLineEdit* textBox)
{
    textBox->deselect();
    textBox->setCursorPosition(int(textBox->text().size()));
}

void ExpressionForm::EvaluateEntry()
{
    if (ExprText->text().isEmpty())
        return;
    // Enter during a rebuild: the rebuild first, so that this record follows the rebuilt rows.
    finishRebuild();
    if (evaluate(ExprText->text())) {
        if (!Rebuilding)
            startReveal();
        AfterCalcu(LastResult);
    }
    removeWordsOverlay();
}

bool ExpressionForm::evaluate(const QString& expression)
{
    lblResult->clear();
    LastResult = m_values.Parser.ParseExpression(expression);
    if (!m_values.ParseFailed)
        return true;
    m_values.ParseFailed = false;
    return false;
}

void ExpressionForm::startReveal()
{
    // A new result restarts a reveal still under way at its first character.
    RevealPos = 0;
    Timer1->start();
}

void ExpressionForm::Timer1_Timer()
{
    if (Rebuilding)
        return;
    PlaySoundRes(QStringLiteral("start"));
    // Worked out afresh at each tick, so a format change counts in mid-reveal. "12.50" takes five
    // ticks, the last stopping the timer; an empty text stops at the first.
    RevealText = DisplayForms::revealed(LastResult, m_values.DecimalPlaces, formatStyle);
    ++RevealPos;
    if (RevealPos <= RevealText.size())
        lblResult->setText(lblResult->text() + RevealText.at(RevealPos - 1));
    if (RevealPos >= RevealText.size()) {
        RevealPos = 0;
        Timer1->stop();
        // Screen readers hear the result once it is whole, then the total it changed.
        lblResult->announce();
        Label5->announce();
        // Lets the last character be painted before the reading. The timer is already stopped and
        // RevealPos reset, because a key handled in here may start a new reveal.
        QCoreApplication::processEvents();
        ReadOutResult();
    }
}

bool ExpressionForm::parkedBeyondRightEdge() const
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int screenWidthTwips = toTwips(screen ? screen->geometry().width() : 0);
    // In twips: on a screen 28800 wide, the window counts as parked from x = 28751.
    return toTwips(x()) > screenWidthTwips - 50;
}

void ExpressionForm::ExprText_Change()
{
    // Full-width digits and signs, typed, committed by an input method or pasted, are put in
    // the entry as their ASCII forms (one for one, so the cursor keeps its place).
    if (NarrowForms::hasWideForms(ExprText->text())) {
        const int cursor = ExprText->cursorPosition();
        ExprText->setText(NarrowForms::narrowed(ExprText->text())); // comes back here narrow
        ExprText->setCursorPosition(cursor);
        return;
    }
    if (!parkedBeyondRightEdge())
        return;
    if (ExprText->text().isEmpty() && LastKeyAscii == KeyCode::Enter) {
        // With no record left the caption shows the empty text.
        QString caption;
        if (!tape->isEmpty()) {
            const TapeModel::Row& last = tape->row(tape->size() - 1);
            caption = last.expression + u'=' + last.result;
        }
        setWindowTitle(caption);
    } else {
        setWindowTitle(ExprText->text());
    }
}
