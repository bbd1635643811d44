/*
 * Sorts a subcommand's arguments into flags, option values and positionals, and writes messages
 * and usage to the error stream. Parsing stops at the first bad option and keeps what was gathered
 * before it, so a caller looks at the error before it uses the rest.
 */
#include "Subcommand.h"

namespace {

// "--radians", "--x": no expression or number begins so; a text that does follows "--".
bool looksLikeOption(const QString& a)
{
    // The size test comes first so that a[2] exists; "--5" and "-2" fail and stay positionals.
    return a.size() > 2 && a.startsWith(QLatin1String("--")) && a[2].isLetter();
}

} // namespace

void reportError(QTextStream& err, const QString& message, const QString& where)
{
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Line ends at the end go first, or the split would print a bare prefix for each.
    while (text.endsWith(u'\n'))
        text.chop(1);
    for (const QString& line : text.split(u'\n'))
        err << "nbx3: " << where << line << '\n';
    err.flush();
}

void reportError(CliContext& io, const QString& message, const QString& where) { reportError(io.err, message, where); }

int usageError(CliContext& io, const QString& why)
{
    if (!why.isEmpty())
        reportError(io, why);
    io.err << io.usage;
    return 2;
}

CliArgs::CliArgs(const QStringList& args, const QStringList& flags, const QStringList& valueOptions)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!optionsEnded && a == QLatin1String("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && flags.contains(a)) {
            m_flags << a;
        } else if (!optionsEnded && valueOptions.contains(a)) {
            if (i + 1 >= args.size()) {
                m_error = QStringLiteral("option %1 needs a value").arg(a);
                return;
            }
            // The next argument is taken whatever it looks like: a value option followed by "--"
            // gets "--" as its value.
            m_values.append({a, args[++i]});
        } else if (!optionsEnded && looksLikeOption(a)) {
            m_error = QStringLiteral("unknown option %1").arg(a);
            return;
        } else {
            m_positionals << a;
        }
    }
}

QStringList CliArgs::values(const QString& option) const
{
    QStringList out;
    for (const auto& [name, v] : m_values)
        if (name == option)
            out << v;
    return out;
}

std::optional<QString> CliArgs::value(const QString& option) const
{
    const QStringList all = values(option);
    if (all.isEmpty())
        return std::nullopt;
    // The last one given wins.
    return all.last();
}
