#include "TapeFile.h"
#include <WholeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TapeFile {

namespace {

const QByteArray kMagic = "numbrix3 tape 1";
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

std::optional<TapeModel::Row> parseRow(const QByteArray& line)
{
    const QString text = QString::fromUtf8(line);
    const QStringList fields = text.split(u'\t');
    if (fields.size() != 3 || (fields[0] != u"R" && fields[0] != u"S"))
        return std::nullopt;
    const auto expression = unescaped(fields[1]);
    const auto result = unescaped(fields[2]);
    if (!expression || !result)
        return std::nullopt;
    TapeModel::Row row{*expression, *result, std::nullopt};
    // The kind of row is its text, as on the tape; the mark only has to agree with it.
    if ((fields[0] == u"S") != TapeModel::isSubtotalRow(row))
        return std::nullopt;
    return row;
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
    QByteArray out = kMagic + '\n';
    out += "places " + QByteArray::number(contents.decimalPlaces) + '\n';
    out += "subtotals " + QByteArray::number(contents.subtotalCount) + '\n';
    for (const TapeModel::Row& row : contents.rows) {
        out += TapeModel::isSubtotalRow(row) ? "S\t" : "R\t";
        out += escaped(row.expression).toUtf8() + '\t' + escaped(row.result).toUtf8() + '\n';
    }
    out += "end " + QByteArray::number(qint64(contents.rows.size())) + '\n';
    return out;
}

std::optional<Contents> parse(const QByteArray& text, QString* error)
{
    QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.last().isEmpty())
        lines.removeLast(); // the final line break
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (lines.size() < 4 || lines[0] != kMagic)
        return fail(QStringLiteral("不是纸带文件，或版本不对"));
    const auto rowCount = headerValue(lines.last(), "end");
    if (!rowCount || *rowCount != lines.size() - 4)
        return fail(QStringLiteral("文件不完整"));
    lines.removeLast();
    const auto places = headerValue(lines[1], "places");
    const auto subtotals = headerValue(lines[2], "subtotals");
    if (!places || (*places != 0 && *places != 2 && *places != 4 && *places != 8) || !subtotals)
        return fail(QStringLiteral("文件头已损坏"));
    Contents contents;
    contents.decimalPlaces = int16_t(*places);
    contents.subtotalCount = *subtotals;
    contents.rows.reserve(size_t(lines.size() - 3));
    for (qsizetype i = 3; i < lines.size(); ++i) {
        auto row = parseRow(lines[i]);
        if (!row)
            return fail(QStringLiteral("第 %1 行已损坏").arg(i + 1));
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
    return component::writeWholeFile(path, serialise(contents), error);
}

std::optional<Contents> read(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.exists())
        return Contents{};
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kLargestFile) {
        if (error)
            *error = QStringLiteral("不是普通文件，或文件太大");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return parse(file.readAll(), error);
}

} // namespace TapeFile
