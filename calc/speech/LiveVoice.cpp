/*
 * Decides when spoken feedback is withheld or a key draws a warning, and hands results to one of
 * the two readers.
 */
#include "LiveVoice.h"

bool tooLargeToRead(double LastResult) { return LastResult > 1e15; }

bool warnsOperatorPair(const QString& exprText, QChar key)
{
    const QString typed = exprText + key;
    if (typed.size() < 2)
        return false;
    const QChar previous = typed[typed.size() - 2];
    // After "12+", "*" warns but "-" does not.
    return QStringLiteral("+-*/").contains(previous) && QStringLiteral("*+/").contains(typed.back());
}

void speakResult(SpeechReaders& readers, const QString& fixedText, bool readsValues)
{
    if (readsValues)
        readers.SplitString(fixedText);
    else
        readers.MkWavFile(fixedText);
    readers.state().SingleReading = true;
}
