// The spoken feedback: typed keys, warnings, the result read out, voice checks of the tape,
// and the total shown in words.
#include "ChineseAmount.h"
#include "ExpressionForm.h"
#include "FittedText.h"
#include "FontMap.h"
#include "LiveVoice.h"
#include "NumberToEnglish.h"
#include "ControlIndices.h"
#include "TapeVoice.h"
#include "Vocabulary.h"

namespace {
const QColor kVoiceOn(0, 255, 0);
const QColor kVoiceOff(255, 0, 0);

// A voice toggle shows its switch by its text colour only.
void toggleVoice(FormLabel* label, bool& voiceOn)
{
    voiceOn = label->foreColor() != kVoiceOn;
    label->setForeColor(voiceOn ? kVoiceOn : kVoiceOff);
    label->setToggleState(voiceOn);
}
} // namespace

void ExpressionForm::PlaySoundRes(const QString& soundName) { m_player.PlaySoundRes(soundName); }

void ExpressionForm::SpeakKey(QChar key)
{
    if (!ProcessVoiceOn)
        return;
    LastKeySound = key == u'\b' ? QString() : GetSoundName(QString(key));
    PlaySoundRes(LastKeySound);
}

void ExpressionForm::playCheckSound() { PlaySoundRes(QStringLiteral("error")); }

void ExpressionForm::CheckOperatorPair(QChar key)
{
    if (warnsOperatorPair(ExprText->text(), key))
        playCheckSound();
}

void ExpressionForm::lblSpeak1_Click() { toggleVoice(lblSpeak1, ProcessVoiceOn); }

void ExpressionForm::lblSpeak2_Click() { toggleVoice(lblSpeak2, ResultVoiceOn); }

void ExpressionForm::ReadOutResult()
{
    if (!ResultVoiceOn)
        return;
    if (tooLargeToRead(LastResult)) {
        m_platform.dialogs.message(kTooLargeToReadMessage, AppTitle, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    speakResult(m_voice.readers(), DisplayForms::spoken(LastResult, m_values.DecimalPlaces), readsValues());
}

void ExpressionForm::startVoiceCheck(int mode)
{
    m_voice.voiceCheck().ChkListWithSound(mode);
    // A result read just before must not stop the check after its first row.
    m_values.SingleReading = false;
}

void ExpressionForm::cmdPlay_Click(int index)
{
    if (index == PlayButton::Stop) {
        // The sound already playing ends by itself.
        m_voice.readers().stop();
        return;
    }
    if (index != PlayButton::Start || tape->isEmpty())
        return;
    startVoiceCheck(int(CheckMode::WholeRecord));
    ListView1->setFocus();
}

void ExpressionForm::ListView1_ColumnClick(int column)
{
    if (!tape->isEmpty())
        startVoiceCheck(column + 1);
}

void ExpressionForm::mnuConvertC_Click()
{
    if (Label5->text().isEmpty())
        return;
    const std::optional<QString> capital = CapitalAmountOfTotal(m_values.TotalValue, m_values.SpeechMode);
    if (!capital) {
        m_platform.dialogs.message(kCapitalTooLargeMessage, AppTitle, MsgIcon::None, MsgButtons::Ok);
        return;
    }
    showInWords(*capital);
}

void ExpressionForm::mnuConvertE_Click()
{
    if (!Label5->text().isEmpty())
        showInWords(EnglishAmountOfTotalLabel(Label5->text()));
}

void ExpressionForm::showInWords(const QString& text)
{
    Label2->setText(text);
    // Every line whole: a long amount takes a smaller face.
    FittedText::shrinkToFit(*Label2, FontMap::chinese(9), 6);
    Label1->hide();
    lblResult->hide();
    Label2->show();
    Label2->raise();
    m_wordsShown = true;
    Label2->announce();
}

// The next result takes the result area back, also from an amount that came out empty.
void ExpressionForm::removeWordsOverlay()
{
    if (!m_wordsShown)
        return;
    m_wordsShown = false;
    Label2->clear();
    Label1->show();
    lblResult->show();
}
