#pragma once
#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The result tape: record rows (expression, result text) and subtotal rows ("", "St<n>=<value>"),
// in the order added, with the totals. The main window's list and the report window both show
// this one model. The grand total and the sum since the last subtotal are kept as rows are
// added, so a record or a subtotal costs the same at any length of tape.
class TapeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Row {
        QString expression;
        QString result;
        // A record's value, exactly as its result text shows it; none on a subtotal row.
        std::optional<double> value;
        // A record: the decimal places its result text was written with.
        int16_t places = 2;
        // A subtotal row: its number and its sum (none when the sum overflowed).
        qint64 subtotalNumber = 0;
        std::optional<double> subtotalSum;
    };

    // What a run of the totals produced.
    struct Totals {
        double TotalValue = 0;
        bool tapeWasEmpty = true;
        bool subtotalAppended = false; // otherwise TotalValue is the grand total for Label5
        // The sum overflowed: TotalValue is not a number to show; the fronts show and report
        // the overflow error in its place (a subtotal row reads "St<n>=溢出").
        bool overflowed = false;
        // An overflowing subtotal, or a grand total that overflows where the last one did
        // not: reported once, not again at every record that follows.
        bool overflowIsNew = false;
    };

    explicit TapeModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An in-place edit of column 1 is only a request: the window confirms and re-evaluates first.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const Row& row(qsizetype i) const { return m_rows[size_t(i)]; }
    static bool isSubtotalRow(const Row& row) { return isSubtotalText(row.result); }
    static bool isSubtotalText(const QString& result) { return result.contains(QLatin1String("St")); }

    // The value and the decimal places are read back from the text, in the current locale.
    void addRecord(const QString& expression, const QString& resultText);
    // Rows whose texts are written in `locale`, from what a tape file keeps of them.
    static Row recordRow(const QString& expression, double value, int16_t places, const QLocale& locale = QLocale());
    static Row subtotalRow(qint64 number, std::optional<double> sum, const QLocale& locale = QLocale());
    // Decimal places a row may keep; the program sets 0, 2, 4 or 8.
    static constexpr int16_t kMostPlaces = 8;
    // Runs the totals; with a subtotal request appends "St<n>=<sum since the last subtotal>".
    Totals updateTotals(bool subtotalRequested);
    void clear();
    void removeRowAt(qsizetype i);
    void setExpression(qsizetype i, const QString& expression);
    // The tape becomes these rows, as a tape file kept them (their values as they are).
    void restore(std::vector<Row> rows, qint64 subtotalCount);
    const std::vector<Row>& rows() const { return m_rows; }
    // Column 1 of every row in order; a subtotal row gives an empty text.
    QStringList expressions() const;

    qint64 SubtotalCount = 0;

signals:
    // The user finished editing column 1 of a row.
    void expressionEdited(int row, const QString& newText);

private:
    void appendRow(Row row);
    void addToSums(const Row& row);
    // After a removal the running sums are summed again, in row order, on the next totals.
    void resumIfNeeded();

    std::vector<Row> m_rows;
    // Sums in row order, as a fresh sum over the rows would add them.
    double m_grandTotal = 0;
    double m_sinceLastSubtotal = 0;
    bool m_sumsStale = false;
    bool m_grandTotalOverflowed = false;
};
