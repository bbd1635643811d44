/*
 * Reads INI text into an ordered list of sections and writes it back. m_sections holds the data in
 * file order, while m_index maps each section's key() to its position there, so whatever adds,
 * moves or removes a section must keep the two in step. Comments and blank lines are not stored,
 * so parse followed by toText loses them.
 */
#include "IniFile.h"

#include <QStringList>

namespace component {

std::optional<IniFile> IniFile::parse(const QString& text, QString* error)
{
    IniFile ini;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        // Lines are counted from 1 in messages, and the returned nullopt discards whatever was
        // parsed so far.
        const auto fail = [&](const QString& why) {
            *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why);
            return std::nullopt;
        };
        if (line.startsWith(QLatin1Char('['))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            // A name of blanks would be written back as "[]", which reads as malformed.
            if (!line.endsWith(QLatin1Char(']')) || name.isEmpty())
                return fail(QStringLiteral("malformed section header"));
            if (ini.m_index.contains(key(name)))
                return fail(QStringLiteral("section [%1] appears twice").arg(name));
            // The size before the append is the position the new section is about to take.
            ini.m_index.insert(key(name), ini.m_sections.size());
            ini.m_sections.append({name, {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Position 0 would mean an empty name. The first = divides the line, so "a=b=c" gives the
        // name "a" and the value "b=c".
        if (eq <= 0)
            return fail(QStringLiteral("expected name=value"));
        if (ini.m_sections.isEmpty())
            return fail(QStringLiteral("value outside any section"));
        ini.m_sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return ini;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section& s : m_sections) {
        if (!out.isEmpty())
            out += QLatin1Char('\n');
        out += QLatin1Char('[') + s.name + QLatin1String("]\n");
        for (const Entry& e : s.entries)
            out += e.name + QLatin1Char('=') + e.value + QLatin1Char('\n');
    }
    return out;
}

const IniFile::Section* IniFile::section(const QString& name) const
{
    const auto found = m_index.constFind(key(name));
    // The pointer leads into m_sections, so it must not be kept across a change to the sections.
    return found == m_index.constEnd() ? nullptr : &m_sections[*found];
}

std::optional<QString> IniFile::value(const QString& sectionName, const QString& name) const
{
    // Parsing accepts a repeated entry name within a section; the first one wins here.
    if (const Section* s = section(sectionName))
        for (const Entry& e : s->entries)
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return e.value;
    return std::nullopt;
}

void IniFile::setSection(const Section& section)
{
    const auto found = m_index.constFind(key(section.name));
    if (found != m_index.constEnd()) {
        // Replaces the section whole, in its old position: entries absent from the new one are
        // gone, not merged.
        m_sections[*found] = section;
        return;
    }
    m_index.insert(key(section.name), m_sections.size());
    m_sections.append(section);
}

bool IniFile::removeSection(const QString& name)
{
    const QString folded = key(name);
    return removeSections([&](const Section& s) { return key(s.name) == folded; }) > 0;
}

void IniFile::reindex()
{
    // Positions shift when a section leaves the middle of the list, so the index is rebuilt from
    // scratch rather than patched.
    m_index.clear();
    m_index.reserve(m_sections.size());
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_index.insert(key(m_sections[i].name), i);
}

} // namespace component
