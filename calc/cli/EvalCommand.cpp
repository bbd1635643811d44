// nbx3 eval [--radians] [--const NAME=VALUE]... EXPRESSION
#include "CliDialogs.h"
#include "NumberFormats.h"
#include "ProgramValues.h"
#include "Subcommands.h"

#include <cmath>

namespace {

// "NAME=VALUE": the value is a plain finite number with "." as the decimal point.
bool addConstant(ProgramValues& values, CliDialogs& dialogs, const QString& definition)
{
    // The split is at the first "=". With none, ok stays false and the check below rejects the
    // definition.
    const qsizetype eq = definition.indexOf(u'=');
    bool ok = false;
    const double value = eq < 0 ? 0 : QLocale::c().toDouble(definition.mid(eq + 1).trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        dialogs.message(QStringLiteral("--const needs NAME=VALUE with a number: ") + definition, AppTitle, MsgIcon::None,
                        MsgButtons::Ok);
        return false;
    }
    // The parser's complaints arrive as messages in this same dialogs object, so a count that has
    // risen after AddConstant means the constant was refused.
    const int before = dialogs.shown();
    values.Parser.AddConstant(definition.left(eq), value);
    return dialogs.shown() == before;
}

} // namespace

int runEval(const QStringList& args, CliContext& io)
{
    const CliArgs parsed(args, {QStringLiteral("--radians")}, {QStringLiteral("--const")});
    if (!parsed.error().isEmpty() || parsed.positionals().size() != 1)
        return usageError(io, parsed.error());
    // The dialogs and the angle source are declared before values, which holds pointers to them,
    // so they are destroyed after it.
    CliDialogs dialogs(io.err);
    FixedAngleMode angle(parsed.has(QStringLiteral("--radians")) ? AngleMode::Radians : AngleMode::Degrees);
    ProgramValues values;
    values.dialogs = &dialogs;
    values.angleSource = &angle;
    for (const QString& definition : parsed.values(QStringLiteral("--const")))
        if (!addConstant(values, dialogs, definition))
            return 2;

    // ParseFailed is read only after this call. A failed expression exits with 1, while bad
    // arguments or constants exit with 2.
    const double result = values.Parser.ParseExpression(parsed.positionals().first());
    if (values.ParseFailed)
        return 1;
    io.out << NumberFormats::general(result, QLocale::c()) << '\n';
    return 0;
}
