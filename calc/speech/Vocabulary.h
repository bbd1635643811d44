#pragma once
#include <QString>
#include <QStringList>

// Which recorded sound speaks which character.

// The sound name of a one-character text, or the empty text when it has no sound.
// Capital digits and ASCII digits share a sound.
QString GetSoundName(const QString& ch);

// The 24 sounds the sound library must hold: the vocabulary's 22, "error" and "start".
QStringList librarySoundNames();

// A text as the readers speak it: a leading "-" becomes 负, so it is heard as "negative";
// a "-" anywhere else stays "minus".
QString withSpokenSign(QString text);

// The sound names of a text's characters in reading order, the empty text for a silent one.
QStringList soundNamesOfReading(const QString& text);
