#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace component {

// A plain INI text: [section] headers and name=value lines, kept in file order so that a
// rewrite changes only what was changed. Lines starting with ';' or '#' are comments; any
// other line outside that shape makes the text corrupt. Section names are looked up through
// an index, so a file of many thousands of sections parses and answers in linear time.
class IniFile {
public:
    struct Entry {
        QString name;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    // nullopt with *error set ("line 7: ...") when the text is not INI.
    static std::optional<IniFile> parse(const QString& text, QString* error);
    QString toText() const;

    const QList<Section>& sections() const { return m_sections; }
    const Section* section(const QString& name) const;
    std::optional<QString> value(const QString& section, const QString& name) const;

    // Writes a whole section, replacing one of the same name in its place or appending it.
    void setSection(const Section& section);
    bool removeSection(const QString& name);
    // Removes every section the predicate picks, in one pass; the number removed.
    template <class Predicate>
    qsizetype removeSections(Predicate picks)
    {
        const qsizetype removed = m_sections.removeIf(picks);
        if (removed > 0)
            reindex();
        return removed;
    }

private:
    static QString key(const QString& name) { return name.toCaseFolded(); }
    void reindex();

    QList<Section> m_sections;
    QHash<QString, qsizetype> m_index; // case-folded name to position in m_sections
};

} // namespace component
