// nbx3 capital TOTAL, nbx3 english AMOUNT, nbx3 speak [--digits] TEXT
#include "ChineseAmount.h"
#include "NumberToEnglish.h"
#include "Subcommands.h"
#include "ValueReading.h"
#include "Vocabulary.h"

#include <QLocale>

namespace {

constexpr double kLargestCapitalTotal = 1e16;

// The one positional argument, or nothing after printing the usage.
std::optional<QString> singlePositional(const CliArgs& parsed, CliContext& io)
{
    // Callers must not print the usage again: every empty answer has already reported its reason.
    if (!parsed.error().isEmpty() || parsed.positionals().size() != 1) {
        usageError(io, parsed.error());
        return std::nullopt;
    }
    return parsed.positionals().first();
}

// A plain number with "." as the decimal point, whatever the locale.
std::optional<double> numberArgument(const QString& text, CliContext& io)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok) {
        reportError(io, QStringLiteral("not a number: ") + text);
        return std::nullopt;
    }
    return value;
}

// Chains the two checks, so the number is only parsed once exactly one positional is known to
// exist. Either failure has been printed by then, and callers just return 2.
std::optional<double> numberOf(const QStringList& args, CliContext& io)
{
    const std::optional<QString> text = singlePositional(CliArgs(args, {}, {}), io);
    return text ? numberArgument(*text, io) : std::nullopt;
}

} // namespace

int runCapital(const QStringList& args, CliContext& io)
{
    const std::optional<double> total = numberOf(args, io);
    if (!total)
        return 2;
    bool speechMode = false;
    // The window refuses a total above 10^16; a script gets the same for one below -10^16,
    // which the capitals cannot write either (-1e308 came out as 700 characters of noise).
    const std::optional<QString> text =
        *total < -kLargestCapitalTotal ? std::nullopt : CapitalAmountOfTotal(*total, speechMode);
    if (!text) {
        reportError(io, kCapitalTooLargeMessage);
        return 1;
    }
    io.out << *text << '\n';
    return 0;
}

int runEnglish(const QStringList& args, CliContext& io)
{
    const std::optional<double> amount = numberOf(args, io);
    if (!amount)
        return 2;
    const QString words = NumberToEnglishToEven(*amount);
    if (words == kEnglishError) {
        reportError(io, QStringLiteral("only amounts below 10^15 can be written in words: ") + args.last());
        return 1;
    }
    io.out << words << '\n';
    return 0;
}

int runSpeak(const QStringList& args, CliContext& io)
{
    const QString digitsFlag = QStringLiteral("--digits");
    const CliArgs parsed(args, {digitsFlag}, {});
    const std::optional<QString> text = singlePositional(parsed, io);
    if (!text)
        return 2;
    // With --digits the text is used as typed; otherwise its value reading is built first. The
    // sound names come from whichever was chosen.
    const QString speechText = parsed.has(digitsFlag) ? *text : BuildValueReading(*text);
    QStringList names = soundNamesOfReading(speechText);
    for (QString& name : names)
        if (name.isEmpty())
            name = QStringLiteral("-");
    io.out << speechText << '\n' << names.join(u' ') << '\n';
    return 0;
}
