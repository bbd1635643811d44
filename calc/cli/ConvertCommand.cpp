// nbx3 convert CATEGORY VALUE UNIT
#include "Subcommands.h"
#include "UnitConversion.h"

// VALUE is typed into UNIT's box; every unit of the category is printed with its text, the
// typed one as typed. Numbers are read and written with "." and no separators, whatever the locale.
int runConvert(const QStringList& args, CliContext& io)
{
    const CliArgs parsed(args, {}, {});
    const QStringList& positionals = parsed.positionals();
    if (!parsed.error().isEmpty() || positionals.size() != 3)
        return usageError(io, parsed.error());
    const std::optional<int> categoryIndex = UnitCatalogue::findCategory(positionals[0]);
    if (!categoryIndex) {
        reportError(io, QStringLiteral("unknown category: ") + positionals[0]);
        return 2;
    }
    const UnitCategory& category = UnitCatalogue::category(*categoryIndex);
    const std::optional<int> unit = UnitCatalogue::findUnit(category, positionals[2]);
    if (!unit) {
        reportError(io, QStringLiteral("unknown unit: ") + positionals[2]);
        return 2;
    }
    ValueTexts valueText;
    UnitConversion::convertTyped(category, *unit, positionals[1], valueText, QLocale::c());
    for (int k = 0; k < category.unitCount(); ++k)
        io.out << k << '\t' << category.names[k] << '\t' << valueText[std::size_t(k)] << '\n';
    return 0;
}
