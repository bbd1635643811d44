#pragma once
#include <QStringList>

class QLabel;

// Shows a one-line text in the label, in the font the label had when it was first given a
// fitted text, made smaller where the text is wider than the label (down to a smallest
// legible size), so that a long date in a wordy language is not cut off.
void setFittedText(QLabel* label, const QString& text);
// The first of `forms` (the same text, each shorter than the one before) that fits at a
// legible size; the last one when none does.
void setFittedText(QLabel* label, const QStringList& forms);
