#pragma once
#include "SpeechReaders.h"

#include <QString>

// The main window's spoken feedback that needs no window.

inline const QString kTooLargeToReadMessage = QStringLiteral("超过百万亿的数值，太大了，我不想读...^－^");

// Results above 10^15 are not read out (large negative ones are).
bool tooLargeToRead(double LastResult);

// CheckOperatorPair: whether typing `key` after `exprText` puts "+", "*" or "/" straight
// after an operator. A "-" there is a sign and a "." a decimal point, so neither warns.
bool warnsOperatorPair(const QString& exprText, QChar key);

// ReadOutResult once a result may be read: the fixed-form text goes to the value reading
// (Option1, `readsValues`) or to the immediate reader, and the timed reader is told to stop
// at its end rather than read the report's rows.
void speakResult(SpeechReaders& readers, const QString& fixedText, bool readsValues);
