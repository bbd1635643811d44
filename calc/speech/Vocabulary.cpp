/*
 * Turns characters into the names of recorded sounds by searching one constant table from the top.
 * Single lookups, whole readings and the list of required sounds all draw on that table, so a new
 * row reaches them together.
 */
#include "Vocabulary.h"

namespace {

struct VocabularyEntry {
    const char* characters; // each character of this UTF-8 text has the sound
    const char* soundName;
};

const VocabularyEntry kVocabulary[] = {
    {"零0", "ling2"}, {"壹1", "yi1"},  {"贰2", "er4"},    {"叁3", "san1"}, {"肆4", "si4"},   {"伍5", "wu3"},
    {"陆6", "liu4"},  {"柒7", "qi1"},  {"捌8", "ba1"},    {"玖9", "jiu3"}, {".", "dian3"},   {"+", "jia1"},
    {"-", "jian3"},   {"*", "cheng2"}, {"/", "chu2"},     {"=", "equal"},  {"亿", "yi4"},    {"万", "wan4"},
    {"仟", "qian1"},  {"佰", "bai3"},  {"拾", "shi2"},    {"负", "fu4"},
};

} // namespace

QString GetSoundName(const QString& ch)
{
    // The size counts UTF-16 units, so an empty text, a longer text and a surrogate pair all come
    // back without a sound.
    if (ch.size() != 1)
        return {};
    for (const VocabularyEntry& entry : kVocabulary)
        if (QString::fromUtf8(entry.characters).contains(ch[0]))
            return QString::fromLatin1(entry.soundName);
    return {};
}

QStringList librarySoundNames()
{
    QStringList names;
    for (const VocabularyEntry& entry : kVocabulary)
        names << QString::fromLatin1(entry.soundName);
    return names << QStringLiteral("error") << QStringLiteral("start");
}

QString withSpokenSign(QString text)
{
    if (text.startsWith(u'-'))
        text.replace(0, 1, QStringLiteral("负"));
    return text;
}

QStringList soundNamesOfReading(const QString& text)
{
    QStringList names;
    // "-5" is walked as "负5" and gives "fu4", "wu3", while the "-" in "5-2" gives "jian3".
    for (QChar c : withSpokenSign(text))
        names << GetSoundName(QString(c));
    return names;
}
