// nbx3 tape [--places N] [--style general|scientific|thousands] [--csv] < expressions
#include "CliDialogs.h"
#include "NumberFormats.h"
#include "ProgramValues.h"
#include "Subcommands.h"
#include "TapeExport.h"
#include "TapeModel.h"

namespace {

// Names must match exactly, letter case included: "General" gives nothing, which runTape answers
// with the usage error.
std::optional<FormatStyle> styleNamed(const QString& name)
{
    if (name == QLatin1String("general"))
        return FormatStyle::General;
    if (name == QLatin1String("scientific"))
        return FormatStyle::Scientific;
    if (name == QLatin1String("thousands"))
        return FormatStyle::Thousands;
    return std::nullopt;
}

std::optional<int16_t> placesNamed(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // A failed toInt returns 0, itself an accepted count, so without the test of ok a text such as
    // "x" would pass as 0 places.
    if (ok && (n == 0 || n == 2 || n == 4 || n == 8))
        return int16_t(n);
    return std::nullopt;
}

} // namespace

int runTape(const QStringList& args, CliContext& io)
{
    const CliArgs parsed(args, {QStringLiteral("--csv")}, {QStringLiteral("--places"), QStringLiteral("--style")});
    // A missing option takes its default through the same check as a given one: 2 places, general
    // style.
    const auto places = placesNamed(parsed.value(QStringLiteral("--places")).value_or(QStringLiteral("2")));
    const auto style = styleNamed(parsed.value(QStringLiteral("--style")).value_or(QStringLiteral("general")));
    if (!parsed.error().isEmpty() || !parsed.positionals().isEmpty() || !places || !style)
        return usageError(io, parsed.error());
    CliDialogs dialogs(io.err);
    ProgramValues values;
    values.dialogs = &dialogs;
    values.DecimalPlaces = *places;
    TapeModel tape;
    // Printed as the total when no pass of runTotals replaces it, as with empty input.
    QString totalLabel = QStringLiteral("0");
    int status = 0;

    // As the window: an overflowing sum shows and reports the overflow error, and fails the run.
    auto runTotals = [&](bool subtotal) {
        const TapeModel::Totals t = tape.updateTotals(subtotal);
        values.TotalValue = t.TotalValue;
        // A pass that found the tape empty or appended a subtotal keeps the earlier label, so a
        // closing blank line that adds a subtotal leaves the last total to be printed.
        if (!t.tapeWasEmpty && !t.subtotalAppended)
            totalLabel = t.overflowed ? kOverflowDescription : DisplayForms::total(t.TotalValue, values.DecimalPlaces, *style);
        // The message appears only when the overflow is new, but the status is set on every
        // overflowed pass and never goes back to 0.
        if (t.overflowIsNew)
            ShowEvaluatorMessage(&dialogs, kOverflowDescription);
        if (t.overflowed)
            status = 1;
    };

    // Each row is printed as soon as it is on the tape (rows never change once written), so a
    // terminal shows it at once; the total follows the last line.
    const bool csv = parsed.has(QStringLiteral("--csv"));
    // Index of the first row not yet printed; the loop catches up from there, however many rows
    // one input line added.
    qsizetype printed = 0;
    auto printNewRows = [&] {
        if (csv)
            return;
        for (; printed < tape.size(); ++printed) {
            io.out << tape.row(printed).expression << '\t' << tape.row(printed).result << '\n';
            io.lineDone();
        }
    };

    QString line;
    while (io.in.readLineInto(&line)) {
        const QString where = QStringLiteral("line %1: ").arg(io.in.lineNumber());
        dialogs.setWhere(where);
        if (io.in.lastLineTooLong() || io.in.lastLineInvalid()) {
            reportError(io, io.in.lastLineTooLong()
                                ? QStringLiteral("longer than %1 characters").arg(InputLines::kLongestLine)
                                : QStringLiteral("not UTF-8 text"),
                        where);
            status = 1;
            // Leaves before the test for a blank line, so an unusable line neither adds a row nor
            // asks for a subtotal, and reading goes on.
            continue;
        }
        if (line.isEmpty()) {
            runTotals(true);
        } else {
            const double result = values.Parser.ParseExpression(line);
            if (values.ParseFailed) {
                // Cleared here so that this failure is not carried into the next line; the failed
                // line leaves the tape and its total as they were.
                values.ParseFailed = false;
                status = 1;
                continue;
            }
            tape.addRecord(line, DisplayForms::tapeResult(result, values.DecimalPlaces));
            runTotals(false);
        }
        printNewRows();
    }
    // Without all of its input the tape has no total to show.
    if (const QString why = io.in.readError(); !why.isEmpty()) {
        // Rows already printed stay on standard output; with --csv nothing has been written yet.
        reportError(io, QStringLiteral("cannot read the input: ") + why);
        return 1;
    }
    if (csv) {
        io.out << QChar(0xFEFF) << TapeExport::csvText(tape, totalLabel); // as the window exports it
        return status;
    }
    io.out << QStringLiteral("∑\t") << totalLabel << '\n';
    return status;
}
