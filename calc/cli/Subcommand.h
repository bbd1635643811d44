#pragma once
#include "InputLines.h"

#include <QStringList>
#include <QTextStream>
#include <optional>

// What a subcommand sees: its arguments (without the subcommand's name), standard input as
// UTF-8 lines and two UTF-8 output streams.
struct CliContext {
    InputLines& in;
    QTextStream& out;
    QTextStream& err;
    // This subcommand's usage from nbx3's subcommand table, the one place every usage text
    // is written: "usage: nbx3 ...", a line each.
    QString usage;
    // Standard output is a terminal: what is printed shows at once, a line at a time.
    bool interactive = false;

    // After a line of output that a reader may be waiting for.
    void lineDone()
    {
        if (interactive)
            out.flush();
    }
};

// An error on stderr, every line of it after "nbx3: " (and the `where`, such as "line 3: ").
void reportError(CliContext& io, const QString& message, const QString& where = {});
void reportError(QTextStream& err, const QString& message, const QString& where = {});

// For arguments a subcommand cannot take: "nbx3: WHY" when there is a why, then its usage,
// on stderr. Returns the exit status 2.
int usageError(CliContext& io, const QString& why = {});

using SubcommandFn = int (*)(const QStringList& args, CliContext& io);

// Splits arguments into options and positionals. Only the listed options are options:
// anything else is positional even when it begins with "-" (so "-2^2" is an expression),
// except "--" followed by a letter, which is an unknown option; "--" ends the options.
class CliArgs {
public:
    CliArgs(const QStringList& args, const QStringList& flags, const QStringList& valueOptions);

    bool has(const QString& flag) const { return m_flags.contains(flag); }
    // Every value given to a value option, in order ("--const A=1 --const B=2").
    QStringList values(const QString& option) const;
    std::optional<QString> value(const QString& option) const;
    const QStringList& positionals() const { return m_positionals; }
    // Set for an unknown option, or a value option last on the line with no value after it.
    const QString& error() const { return m_error; }

private:
    QStringList m_flags;
    QList<std::pair<QString, QString>> m_values;
    QStringList m_positionals;
    QString m_error;
};
