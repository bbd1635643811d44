#include "TapeModel.h"
#include "NumberFormats.h"
#include "EvalError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const QString kHeaders[2] = {QStringLiteral("   过程"), QStringLiteral("  结果")};
}

TapeModel::TapeModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int TapeModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TapeModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TapeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const Row& r = m_rows[size_t(index.row())];
    return index.column() == 0 ? r.expression : r.result;
}

QVariant TapeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 2)
        return {};
    if (role == Qt::DisplayRole)
        return kHeaders[section];
    // Read without the blanks that place it on the header row.
    if (role == Qt::AccessibleTextRole)
        return kHeaders[section].trimmed();
    return {};
}

Qt::ItemFlags TapeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TapeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::EditRole)
        return false;
    const QString text = value.toString();
    if (text == m_rows[size_t(index.row())].expression)
        return false;
    emit expressionEdited(index.row(), text);
    return false; // the window writes the row if it accepts the edit
}

void TapeModel::addRecord(const QString& expression, const QString& resultText)
{
    Row row;
    row.expression = expression;
    row.result = resultText;
    row.value = NumberFormats::readNumber(resultText);
    const qsizetype point = resultText.lastIndexOf(QLocale().decimalPoint());
    row.places = int16_t(point < 0 ? 0 : std::min<qsizetype>(resultText.size() - point - 1, kMostPlaces));
    appendRow(std::move(row));
}

TapeModel::Row TapeModel::recordRow(const QString& expression, double value, int16_t places, const QLocale& locale)
{
    Row row;
    row.expression = expression;
    row.result = NumberFormats::fixedGrouped(value, places, locale);
    row.value = value;
    row.places = places;
    return row;
}

TapeModel::Row TapeModel::subtotalRow(qint64 number, std::optional<double> sum, const QLocale& locale)
{
    const bool overflowed = !sum || !std::isfinite(*sum);
    Row row;
    row.result = QStringLiteral("St") + QString::number(number) + u'=' +
                 (overflowed ? kOverflowDescription : NumberFormats::general(*sum, locale));
    row.subtotalNumber = number;
    row.subtotalSum = overflowed ? std::nullopt : sum;
    return row;
}

void TapeModel::appendRow(Row row)
{
    addToSums(row);
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(std::move(row));
    endInsertRows();
}

// A subtotal row starts the next sum since the last subtotal; a record adds to both sums.
void TapeModel::addToSums(const Row& row)
{
    if (isSubtotalRow(row)) {
        m_sinceLastSubtotal = 0;
    } else if (row.value) {
        m_grandTotal += *row.value;
        m_sinceLastSubtotal += *row.value;
    }
}

TapeModel::Totals TapeModel::updateTotals(bool subtotalRequested)
{
    Totals t;
    if (m_rows.empty())
        return t;
    resumIfNeeded();
    t.tapeWasEmpty = false;
    if (subtotalRequested) {
        t.TotalValue = m_sinceLastSubtotal;
        t.overflowed = t.overflowIsNew = !std::isfinite(t.TotalValue);
        // The count never passes the number of rows, so it cannot reach the edge of its range.
        if (SubtotalCount < std::numeric_limits<qint64>::max())
            ++SubtotalCount;
        appendRow(subtotalRow(SubtotalCount, t.TotalValue));
        t.subtotalAppended = true;
    } else {
        t.TotalValue = m_grandTotal;
        t.overflowed = !std::isfinite(t.TotalValue);
        t.overflowIsNew = t.overflowed && !m_grandTotalOverflowed;
        m_grandTotalOverflowed = t.overflowed;
    }
    return t;
}

void TapeModel::resumIfNeeded()
{
    if (!m_sumsStale)
        return;
    m_grandTotal = 0;
    m_sinceLastSubtotal = 0;
    for (const Row& r : m_rows)
        addToSums(r);
    m_sumsStale = false;
}

void TapeModel::clear()
{
    beginResetModel();
    m_rows.clear();
    SubtotalCount = 0;
    m_grandTotal = 0;
    m_sinceLastSubtotal = 0;
    m_sumsStale = false;
    m_grandTotalOverflowed = false;
    endResetModel();
}

void TapeModel::restore(std::vector<Row> rows, qint64 subtotalCount)
{
    beginResetModel();
    m_rows = std::move(rows);
    SubtotalCount = subtotalCount;
    m_sumsStale = true;
    m_grandTotalOverflowed = false;
    endResetModel();
}

void TapeModel::removeRowAt(qsizetype i)
{
    if (i < 0 || i >= size())
        return;
    beginRemoveRows(QModelIndex(), int(i), int(i));
    m_rows.erase(m_rows.begin() + i);
    m_sumsStale = true;
    endRemoveRows();
}

void TapeModel::setExpression(qsizetype i, const QString& expression)
{
    if (i < 0 || i >= size())
        return;
    m_rows[size_t(i)].expression = expression;
    emit dataChanged(index(int(i), 0), index(int(i), 0));
}

QStringList TapeModel::expressions() const
{
    QStringList out;
    out.reserve(size());
    for (const Row& r : m_rows)
        out << r.expression;
    return out;
}
