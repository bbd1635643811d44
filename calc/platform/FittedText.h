#pragma once
#include <QFont>

class QLabel;

// A label whose text must show whole in the room the layout gives it.
namespace FittedText {

// The label's text, laid out as the label lays it out (its alignment and word wrap), lies
// inside the label's contents at `font`.
bool fits(const QLabel& label, const QFont& font);
// Gives the label `font` at the largest point size, in half points down to `smallest`, at
// which its text fits, and says whether one did; `smallest` where none does.
bool shrinkToFit(QLabel& label, const QFont& font, double smallest);

} // namespace FittedText
