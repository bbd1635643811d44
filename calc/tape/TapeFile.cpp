#include "TapeFile.h"
#include "EvalError.h"
#include "NumberFormats.h"
#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace TapeFile {

namespace {

const QByteArray kMagic = "numbrix3 tape 2";
const QByteArray kShownTextsMagic = "numbrix3 tape 1";
// A tape file is text a person could type; far larger is not ours.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

QString escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

std::optional<QString> unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': out += u'\\'; break;
        case u't': out += u'\t'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

std::optional<qint64> headerValue(const QByteArray& line, const QByteArray& name)
{
    if (!line.startsWith(name + ' '))
        return std::nullopt;
    bool ok = false;
    const qint64 value = line.mid(name.size() + 1).toLongLong(&ok);
    return ok && value >= 0 ? std::optional<qint64>(value) : std::nullopt;
}

// Exactly the double the text names, in the C locale; finite only.
std::optional<double> exactValue(const QByteArray& text)
{
    double value = 0;
    const char* end = text.constData() + text.size();
    const auto [ptr, ec] = std::from_chars(text.constData(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || text.isEmpty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QByteArray exactText(double value)
{
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QByteArray(buffer, written.ptr - buffer);
}

std::optional<qint64> positiveNumber(QByteArrayView text)
{
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && n > 0 && text.front() != '+' ? std::optional<qint64>(n) : std::nullopt;
}

const QByteArray kOverflowMark = "overflow";

std::optional<TapeModel::Row> parseRow(const QByteArray& line, qint64 rowCount, const QLocale& locale)
{
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() == 4 && fields[0] == "R") {
        const auto expression = unescaped(QString::fromUtf8(fields[1]));
        const auto value = exactValue(fields[2]);
        bool ok = false;
        const int places = fields[3].toInt(&ok);
        if (!expression || !value || !ok || places < 0 || places > TapeModel::kMostPlaces || fields[3].startsWith('+'))
            return std::nullopt;
        return TapeModel::recordRow(*expression, *value, int16_t(places), locale);
    }
    if (fields.size() == 3 && fields[0] == "S") {
        const auto number = positiveNumber(fields[1]);
        const auto sum = exactValue(fields[2]);
        if (!number || *number > rowCount || (!sum && fields[2] != kOverflowMark))
            return std::nullopt;
        return TapeModel::subtotalRow(*number, sum, locale);
    }
    return std::nullopt;
}

// A row of version 1: its texts as some locale wrote them.
struct ShownRow {
    bool subtotal = false;
    QString expression;
    QString result;
    qint64 number = 0; // a subtotal row's
};

std::optional<ShownRow> parseShownRow(const QByteArray& line, qint64 rowCount)
{
    const QStringList fields = QString::fromUtf8(line).split(u'\t');
    if (fields.size() != 3 || (fields[0] != u"R" && fields[0] != u"S"))
        return std::nullopt;
    const auto expression = unescaped(fields[1]);
    const auto result = unescaped(fields[2]);
    if (!expression || !result)
        return std::nullopt;
    ShownRow row{fields[0] == u"S", *expression, *result};
    // The kind of row is its text, as on the tape; the mark only has to agree with it.
    if (row.subtotal != TapeModel::isSubtotalText(row.result))
        return std::nullopt;
    if (row.subtotal) {
        const qsizetype equals = row.result.indexOf(u'=');
        const auto number = row.result.startsWith(QLatin1String("St")) && equals > 2
            ? positiveNumber(row.result.mid(2, equals - 2).toLatin1())
            : std::nullopt;
        if (!row.expression.isEmpty() || !number || *number > rowCount)
            return std::nullopt;
        row.number = *number;
    }
    return row;
}

// What a version-1 row means when its texts are read in `writer`'s locale; `exact` when
// writing it again in that locale gives the very text kept.
struct ReadRow {
    std::optional<double> value;
    int16_t places = 0;
    bool exact = false;
};

ReadRow readShown(const ShownRow& row, const QLocale& writer)
{
    ReadRow r;
    if (row.subtotal) {
        const QString sum = row.result.mid(row.result.indexOf(u'=') + 1);
        if (sum == kOverflowDescription) {
            r.exact = true;
            return r;
        }
        r.value = NumberFormats::readNumber(sum, writer);
        r.exact = r.value && std::isfinite(*r.value) && NumberFormats::general(*r.value, writer) == sum;
        return r;
    }
    const qsizetype point = row.result.lastIndexOf(writer.decimalPoint());
    r.places = int16_t(point < 0 ? 0 : std::min<qsizetype>(row.result.size() - point - 1, TapeModel::kMostPlaces));
    r.value = NumberFormats::readNumber(row.result, writer);
    r.exact = r.value && std::isfinite(*r.value) && NumberFormats::fixedGrouped(*r.value, r.places, writer) == row.result;
    return r;
}

// The locales whose numbers may differ in how they are written: the reader's own, then C,
// then one of each other way of writing the digits, the point, the separator and the sign.
std::vector<QLocale> writerCandidates(const QLocale& reader)
{
    std::vector<QLocale> candidates{reader, QLocale::c()};
    QSet<QString> seen;
    const auto key = [](const QLocale& l) { return l.zeroDigit() + l.decimalPoint() + l.groupSeparator() + l.negativeSign(); };
    for (const QLocale& l : candidates)
        seen.insert(key(l));
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        if (!seen.contains(key(l))) {
            seen.insert(key(l));
            candidates.push_back(l);
        }
    return candidates;
}

// Version 1 kept no locale: it is the one in which every text reads back as it was written,
// or, for a file no single locale wrote, the one in which most do.
std::optional<std::vector<TapeModel::Row>> rowsFromShown(const std::vector<ShownRow>& shown, const QLocale& reader,
                                                         qsizetype* damagedRow)
{
    std::optional<QLocale> writer;
    qsizetype bestExact = -1;
    bool fromList = false;
    std::vector<QLocale> candidates{reader, QLocale::c()};
    for (size_t c = 0; c < candidates.size(); ++c) {
        qsizetype exact = 0;
        // A locale that can no longer beat the best so far is given up.
        for (qsizetype i = 0; i < qsizetype(shown.size()) && exact + qsizetype(shown.size()) - i > bestExact; ++i)
            exact += readShown(shown[size_t(i)], candidates[c]).exact;
        if (exact > bestExact) {
            bestExact = exact;
            writer = candidates[c];
        }
        if (exact == qsizetype(shown.size()))
            break;
        if (c + 1 == candidates.size() && !fromList) {
            candidates = writerCandidates(reader);
            fromList = true;
        }
    }
    std::vector<TapeModel::Row> rows;
    rows.reserve(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const ShownRow& row = shown[i];
        const ReadRow r = readShown(row, *writer);
        if (row.subtotal) {
            if (!r.exact && !r.value) {
                *damagedRow = qsizetype(i);
                return std::nullopt;
            }
            rows.push_back(TapeModel::subtotalRow(row.number, r.value, reader));
            continue;
        }
        if (!r.value || !std::isfinite(*r.value)) {
            *damagedRow = qsizetype(i);
            return std::nullopt;
        }
        rows.push_back(TapeModel::recordRow(row.expression, *r.value, r.places, reader));
    }
    return rows;
}

} // namespace

QString defaultPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/numbrix3/tape");
}

QByteArray serialise(const Contents& contents)
{
    // Counts within what the reader takes, whatever the model was given.
    const qint64 rows = qint64(contents.rows.size());
    QByteArray out = kMagic + '\n';
    out += "places " + QByteArray::number(contents.decimalPlaces) + '\n';
    out += "subtotals " + QByteArray::number(std::clamp<qint64>(contents.subtotalCount, 0, rows)) + '\n';
    for (const TapeModel::Row& row : contents.rows) {
        if (TapeModel::isSubtotalRow(row)) {
            out += "S\t" + QByteArray::number(std::clamp<qint64>(row.subtotalNumber, 1, rows)) + '\t' +
                   (row.subtotalSum ? exactText(*row.subtotalSum) : kOverflowMark) + '\n';
        } else {
            out += "R\t" + escaped(row.expression).toUtf8() + '\t' + exactText(row.value.value_or(0)) + '\t' +
                   QByteArray::number(row.places) + '\n';
        }
    }
    out += "end " + QByteArray::number(qint64(contents.rows.size())) + '\n';
    return out;
}

std::optional<Contents> parse(const QByteArray& text, QString* error, const QLocale& locale)
{
    QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.last().isEmpty())
        lines.removeLast(); // the final line break
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const bool shownTexts = !lines.isEmpty() && lines[0] == kShownTextsMagic;
    if (lines.size() < 4 || (lines[0] != kMagic && !shownTexts))
        return fail(QStringLiteral("不是纸带文件，或版本不对"));
    const auto rowCount = headerValue(lines.last(), "end");
    if (!rowCount || *rowCount != lines.size() - 4)
        return fail(QStringLiteral("文件不完整"));
    lines.removeLast();
    const auto places = headerValue(lines[1], "places");
    const auto subtotals = headerValue(lines[2], "subtotals");
    // Each subtotal made a row of its own: a count beyond the rows is not one the program kept,
    // and one at the edge of its range would overflow at the next subtotal.
    if (!places || (*places != 0 && *places != 2 && *places != 4 && *places != 8) || !subtotals ||
        *subtotals > *rowCount)
        return fail(QStringLiteral("文件头已损坏"));
    Contents contents;
    contents.decimalPlaces = int16_t(*places);
    contents.subtotalCount = *subtotals;
    const auto damagedRow = [&](qsizetype i) { return fail(QStringLiteral("第 %1 行已损坏").arg(i + 4)); };
    if (shownTexts) {
        std::vector<ShownRow> shown;
        shown.reserve(size_t(lines.size() - 3));
        for (qsizetype i = 3; i < lines.size(); ++i) {
            auto row = parseShownRow(lines[i], *rowCount);
            if (!row)
                return damagedRow(i - 3);
            shown.push_back(std::move(*row));
        }
        qsizetype damaged = 0;
        auto rows = rowsFromShown(shown, locale, &damaged);
        if (!rows)
            return damagedRow(damaged);
        contents.rows = std::move(*rows);
        return contents;
    }
    contents.rows.reserve(size_t(lines.size() - 3));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        auto row = parseRow(lines[i], *rowCount, locale);
        if (!row)
            return damagedRow(i - 3);
        contents.rows.push_back(std::move(*row));
    }
    return contents;
}

bool write(const QString& path, const Contents& contents, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法建立文件夹 ") + folder;
        return false;
    }
    QString why; // the writer always says why
    const bool written = component::writeWholeFile(path, serialise(contents), &why);
    if (!written && error)
        *error = why;
    return written;
}

std::optional<Contents> read(const QString& path, QString* error, const QLocale& locale)
{
    // Opened without blocking and checked before a byte is read: a FIFO or a device in the
    // tape's place can neither hold the start up nor fill the memory.
    QByteArray bytes;
    QString why;
    switch (component::readWholeFile(path, kLargestFile, &bytes, &why)) {
    case component::ReadResult::Missing:
        return Contents{};
    case component::ReadResult::Failed:
        if (error) {
            const QFileInfo info(path);
            *error = info.isFile() && info.size() <= kLargestFile ? why : QStringLiteral("不是普通文件，或文件太大");
        }
        return std::nullopt;
    case component::ReadResult::Ok:
        break;
    }
    return parse(bytes, error, locale);
}

} // namespace TapeFile
