#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One physical quantity: the caption of its button, its units in list order and, except for
// temperature, how many of each unit make one base unit of the category.
struct UnitCategory {
    QString caption;
    QStringList names;
    QList<double> factors; // empty: the units convert by formulas

    int unitCount() const { return int(names.size()); }
    bool convertsByFormulas() const { return factors.isEmpty(); }
};

namespace UnitCatalogue {

constexpr int kCategoryCount = 9;
constexpr int kMaxUnits = 24;
constexpr int kTemperature = 7;

// Category 0 to 8, in the order of the converter's buttons.
const UnitCategory& category(int position);
// A category by its caption or its position written in digits.
std::optional<int> findCategory(const QString& captionOrPosition);
// A unit of `category` by its name or its position written in digits.
std::optional<int> findUnit(const UnitCategory& category, const QString& nameOrPosition);

} // namespace UnitCatalogue
