#pragma once
#include <QFont>
#include <QStringList>

class QLabel;

// A label whose text must show whole in the room the layout gives it.
namespace FittedText {

// The label's text, laid out as the label lays it out (its alignment and word wrap), lies
// inside the label's contents at `font`.
bool fits(const QLabel& label, const QFont& font);
// Gives the label `font` at the largest point size, in half points down to `smallest`, at
// which its text fits, and says whether one did; `smallest` where none does.
bool shrinkToFit(QLabel& label, const QFont& font, double smallest);

// Shows a one-line text in the label, in the font the label had when it was first given a
// fitted text, made smaller where the text is wider than the label (down to a smallest
// legible size), so that a long date in a wordy language is not cut off.
void setOneLine(QLabel* label, const QString& text);
// The first of `forms` (the same text, each shorter than the one before) that fits at a
// legible size; the last one when none does.
void setOneLine(QLabel* label, const QStringList& forms);

} // namespace FittedText
