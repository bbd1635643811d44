#pragma once
#include <QChar>
#include <QString>

// The financial tab's list: each calculation's entry text, its pictogram letter and the
// description shown while it is chosen. Index i runs clsAssets' routine i.
namespace FinanceCatalogue {
constexpr int Count = 10;
QString entry(int index);
QChar letter(int index);
QString description(int index);
// The entry whose text this is exactly, or -1 (a text the user typed).
int indexOf(const QString& text);
} // namespace FinanceCatalogue
