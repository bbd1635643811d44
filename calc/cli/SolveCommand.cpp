// nbx3 solve [--two] A,B,C,D ...
#include "EquationTab.h"
#include "Subcommands.h"

#include <QLocale>
#include <vector>

namespace {

// Message boxes are errors on stderr, a line each; any box makes the run fail.
class SolveDialogs final : public Dialogs {
public:
    explicit SolveDialogs(QTextStream& err) : m_err(err) {}
    MsgAnswer message(const QString& text, const QString&, MsgIcon, MsgButtons) override
    {
        reportError(m_err, text);
        // Never cleared again, so a single message is enough to make the exit status 1.
        m_shown = true;
        return MsgAnswer::Ok;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    bool shown() const { return m_shown; }

private:
    QTextStream& m_err;
    bool m_shown = false;
};

} // namespace

int runSolve(const QStringList& args, CliContext& io)
{
    const CliArgs parsed(args, {QStringLiteral("--two")}, {});
    if (!parsed.error().isEmpty() || parsed.positionals().isEmpty())
        return usageError(io, parsed.error());
    // Nothing is solved until every argument has proved to have four fields, so a malformed last
    // one leaves standard output empty.
    std::vector<EquationTab::Boxes> equations;
    for (const QString& argument : parsed.positionals()) {
        // Empty parts are kept: "1,,2,3" gives four fields with the second empty, while "1,2,3"
        // gives three and ends in the usage error.
        const QStringList fields = argument.split(u',');
        if (fields.size() != 4)
            return usageError(io);
        equations.push_back({fields[0], fields[1], fields[2], fields[3]});
    }

    SolveDialogs dialogs(io.err);
    EquationTab tab(dialogs, QLocale::c());
    if (parsed.has(QStringLiteral("--two")))
        tab.selectTwoUnknowns();
    for (const EquationTab::Boxes& boxes : equations)
        tab.add(boxes);
    tab.SolveEquations();

    // Blank lines are dropped here, while each of the three labels below gets its own line even
    // when it is empty.
    for (const QString& line : tab.fmuLabel4.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        io.out << line << '\n';
    io.out << tab.fmuLabel5 << '\n' << tab.fmuLabel6 << '\n' << tab.fmuLabel7 << '\n';
    // The labels are printed even after a message, so a caller has to look at the status.
    return dialogs.shown() ? 1 : 0;
}
