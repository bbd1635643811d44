#include "LocaleFormats.h"

#include <algorithm>
#include <vector>

namespace LocaleFormats {
namespace {

// One piece of a pattern: a run of one pattern letter, a quoted text (kept with its quotes)
// or the plain text between them.
struct Piece {
    enum Kind { Field, Quoted, Plain } kind;
    QString text;
    bool removed = false;
};

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::vector<Piece> split(const QString& pattern)
{
    std::vector<Piece> pieces;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        qsizetype end = i + 1;
        Piece::Kind kind = Piece::Plain;
        if (c == u'\'') {
            kind = Piece::Quoted;
            while (end < pattern.size() && pattern[end] != u'\'')
                ++end;
            end = qMin(end + 1, pattern.size());
        } else if (isAsciiLetter(c)) {
            kind = Piece::Field;
            while (end < pattern.size() && pattern[end] == c)
                ++end;
        } else {
            while (end < pattern.size() && pattern[end] != u'\'' && !isAsciiLetter(pattern[end]))
                ++end;
        }
        // '' inside or between quotes is one quote character, kept as it stands.
        pieces.push_back({kind, pattern.mid(i, end - i)});
        i = end;
    }
    return pieces;
}

// The letters Qt fills in: day, month, year, hours, minutes, seconds, milliseconds, AM/PM.
bool isQtField(QChar letter) { return QStringLiteral("dMyhHmszaApP").contains(letter); }

bool isSeparator(QChar c) { return c.isSpace() || c == u',' || c == u'\u060C' || c == u'\u3001'; }

QChar closingOf(QChar opening)
{
    switch (opening.unicode()) {
    case u'(': return u')';
    case u'[': return u']';
    case u'\uFF08': return u'\uFF09'; // full-width parentheses
    case u'\u3010': return u'\u3011';
    default: return QChar();
    }
}

void chopSeparators(QString& text)
{
    while (!text.isEmpty() && isSeparator(text.back()))
        text.chop(1);
}

void dropLeadingSeparators(QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && isSeparator(text[n]))
        ++n;
    text.remove(0, n);
}

bool keptContentIn(const std::vector<Piece>& pieces, size_t from, size_t to)
{
    for (size_t k = from; k < to; ++k)
        if (!pieces[k].removed && pieces[k].kind != Piece::Plain)
            return true;
    return false;
}

// Takes the brackets around a removed field, and the separator that joined it to the rest.
void closeGap(std::vector<Piece>& pieces, size_t i)
{
    QString none;
    QString& before = i > 0 && pieces[i - 1].kind == Piece::Plain ? pieces[i - 1].text : none;
    QString& after = i + 1 < pieces.size() && pieces[i + 1].kind == Piece::Plain ? pieces[i + 1].text : none;
    if (!before.isEmpty() && !after.isEmpty() && closingOf(before.back()) == after.front()) {
        before.chop(1);
        after.remove(0, 1);
    }
    const bool contentBefore = keptContentIn(pieces, 0, i);
    const bool contentAfter = keptContentIn(pieces, i + 1, pieces.size());
    if (!contentAfter) {
        chopSeparators(before);
        dropLeadingSeparators(after);
    } else if (!contentBefore) {
        dropLeadingSeparators(after);
    } else if (!before.isEmpty() && before.back().isSpace()) {
        dropLeadingSeparators(after);
    }
}

} // namespace

QString withoutZoneOrUnknownFields(const QString& pattern)
{
    std::vector<Piece> pieces = split(pattern);
    const bool hasAmPm = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) {
        return p.kind == Piece::Field && (p.text.front() == u'a' || p.text.front() == u'A');
    });
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        if (p.kind != Piece::Field)
            continue;
        const QChar letter = p.text.front();
        if ((letter == u'B' || letter == u'b') && !hasAmPm) {
            p.text = QStringLiteral("AP"); // the day period Qt cannot name: morning or afternoon
            continue;
        }
        if (isQtField(letter))
            continue;
        p.removed = true; // the time zone ("t"), or a letter Qt would copy as it stands
        closeGap(pieces, i);
    }
    QString result;
    for (const Piece& p : pieces)
        if (!p.removed)
            result += p.text;
    return result.trimmed();
}

namespace {
QString shortDate(QDate date, const QLocale& locale)
{
    return locale.toString(date, withoutZoneOrUnknownFields(locale.dateFormat(QLocale::ShortFormat)));
}
} // namespace

QString generalDate(const QDateTime& local, const QLocale& locale)
{
    return shortDate(local.date(), locale) + u' ' +
           locale.toString(local.time(), withoutZoneOrUnknownFields(locale.timeFormat(QLocale::LongFormat)));
}

QString compactDateTime(const QDateTime& local, const QLocale& locale)
{
    return shortDate(local.date(), locale) + u' ' + locale.toString(local.time(), QStringLiteral("HH:mm:ss"));
}

} // namespace LocaleFormats
