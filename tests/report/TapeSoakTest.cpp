// A long working day on one tape: 100000 records with subtotals, deletes, edits and full
// rebuilds, shown at once by the main window's list and the report's numbered view. The
// totals are checked against sums kept apart from the model, both views row for row, and
// the memory the tape holds against its length (allocator statistics, never timing).
#include "NumberFormats.h"
#include "NumberedTapeProxy.h"
#include "PlatformDoubles.h"
#include "TapeModel.h"
#include "TapeViews.h"
#include "clsExpressionParser.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <malloc.h>
#include <random>
#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define NUMBRIX3_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMBRIX3_ASAN 1
#endif
#endif
#ifdef NUMBRIX3_ASAN
// The sanitizer runtime's own count (g++ ships no header for it): ASan's malloc is not glibc's.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
// It counts freed blocks still held in ASan's quarantine, so it cannot show what the tape
// gives back: the heap checks hold in the ordinary build, the figures are printed in both.
constexpr bool kHeapShowsLiveBytes = false;
#else
constexpr bool kHeapShowsLiveBytes = true;
#endif

namespace {

constexpr int kRecords = 100000;
constexpr int kRecordsPerSubtotal = 1000;
constexpr int kPlaces = 2;

// Bytes the program holds on the heap now.
double heapBytes()
{
#ifdef NUMBRIX3_ASAN
    return double(__sanitizer_get_current_allocated_bytes());
#else
    return double(mallinfo2().uordblks);
#endif
}

double peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// One record: an expression whose value the test knows without the evaluator. Quarters and
// small whole numbers add up exactly, so the model's totals must equal the test's own.
struct Entry {
    QString expression; // empty: a subtotal
    double value = 0;
};

Entry recordFrom(std::mt19937& random)
{
    const int a = int(random() % 20000) - 10000;
    const int b = int(random() % 400);
    return {QStringLiteral("%1+%2*0.25").arg(a).arg(b), a + b * 0.25};
}

// The model's totals against sums over `entries` in row order, as kept beside it.
struct ExpectedSums {
    double grand = 0, sinceSubtotal = 0;
    void add(const Entry& e)
    {
        if (e.expression.isEmpty()) {
            sinceSubtotal = 0;
        } else {
            grand += e.value;
            sinceSubtotal += e.value;
        }
    }
};

class TapeSoak : public testing::Test {
protected:
    TapeSoak()
    {
        env.dialogs = &dialogs;
        report.setSourceModel(&tape);
        mainList.setModel(&tape);
        reportList.setModel(&report);
        mainList.resize(400, 300);
        reportList.resize(400, 300);
        mainList.show();
        reportList.show();
    }

    // As the window enters a row: a record with its fixed-form result, or a subtotal.
    void enter(const Entry& e)
    {
        if (e.expression.isEmpty()) {
            const TapeModel::Totals t = tape.updateTotals(true);
            ASSERT_TRUE(t.subtotalAppended);
            ASSERT_EQ(t.TotalValue, sums.sinceSubtotal);
            sums.add(e);
            return;
        }
        const double v = parser.ParseExpression(e.expression);
        ASSERT_FALSE(env.ParseFailed) << e.expression.toStdString();
        ASSERT_EQ(v, e.value) << e.expression.toStdString();
        tape.addRecord(e.expression, DisplayForms::tapeResult(v, kPlaces));
        sums.add(e);
        ASSERT_EQ(tape.updateTotals(false).TotalValue, sums.grand);
    }

    // As the window rebuilds after a delete or an edit: the tape cleared, every row entered again.
    void rebuild()
    {
        tape.clear();
        sums = {};
        for (const Entry& e : entries)
            ASSERT_NO_FATAL_FAILURE(enter(e));
        QCoreApplication::processEvents();
    }

    void removeAt(qsizetype row)
    {
        tape.removeRowAt(row);
        entries.erase(entries.begin() + row);
    }

    ExpectedSums sumsOfEntries() const
    {
        ExpectedSums s;
        for (const Entry& e : entries)
            s.add(e);
        return s;
    }

    // The report shows each of the tape's rows, numbered, and both lists know every row.
    void expectViewsAgree()
    {
        QCoreApplication::processEvents();
        ASSERT_EQ(size_t(tape.size()), entries.size());
        ASSERT_EQ(report.rowCount(), tape.rowCount());
        ASSERT_EQ(mainList.verticalHeader()->count(), tape.rowCount());
        ASSERT_EQ(reportList.verticalHeader()->count(), tape.rowCount());
        for (int r = 0; r < tape.rowCount(); ++r) {
            const TapeModel::Row& row = tape.row(r);
            ASSERT_EQ(row.expression, entries[size_t(r)].expression) << "row " << r;
            ASSERT_EQ(report.index(r, 0).data().toString(), QString::number(r + 1)) << "row " << r;
            ASSERT_EQ(report.index(r, 1).data().toString(), row.expression) << "row " << r;
            ASSERT_EQ(report.index(r, 2).data().toString(), row.result) << "row " << r;
        }
    }

    RecordingDialogs dialogs;
    EvaluatorEnvironment env;
    clsExpressionParser parser{env};
    TapeModel tape;
    NumberedTapeProxy report;
    TapeView mainList, reportList;
    std::vector<Entry> entries;
    ExpectedSums sums;
};

TEST_F(TapeSoak, HundredThousandRecordsWithSubtotalsDeletesEditsAndRebuilds)
{
    std::mt19937 random(20261222);
    const double heapAtStart = heapBytes();
    std::vector<double> heapAt; // after each half of the records
    for (int i = 1; i <= kRecords; ++i) {
        entries.push_back(recordFrom(random));
        ASSERT_NO_FATAL_FAILURE(enter(entries.back()));
        if (i % kRecordsPerSubtotal == 0) {
            entries.push_back({});
            ASSERT_NO_FATAL_FAILURE(enter(entries.back()));
        }
        if (i % (kRecords / 2) == 0) {
            QCoreApplication::processEvents();
            heapAt.push_back(heapBytes() - heapAtStart);
        }
    }
    ASSERT_NO_FATAL_FAILURE(expectViewsAgree());
    EXPECT_EQ(tape.SubtotalCount, kRecords / kRecordsPerSubtotal);

    // Memory linear in rows: the second half costs about what the first did (the row array
    // doubles its capacity once on the way), and a row little.
    const double perRow = heapAt.back() / kRecords;
    const double secondHalf = heapAt[1] - heapAt[0];
    if (kHeapShowsLiveBytes) {
        EXPECT_GT(secondHalf, 0.6 * heapAt[0]);
        EXPECT_LT(secondHalf, 1.5 * heapAt[0]);
        EXPECT_LT(perRow, 2048) << "bytes a row";
    }

    // Deletes anywhere, each followed by the totals the model sums again.
    for (int d = 0; d < 200; ++d) {
        removeAt(qsizetype(random() % entries.size()));
        const ExpectedSums expected = sumsOfEntries();
        ASSERT_EQ(tape.updateTotals(false).TotalValue, expected.grand) << "delete " << d;
    }
    ASSERT_NO_FATAL_FAILURE(expectViewsAgree());

    // Edits: a record's expression replaced, then the whole tape rebuilt from the expressions.
    for (int round = 0; round < 3; ++round) {
        for (int e = 0; e < 50; ++e) {
            const size_t row = random() % entries.size();
            if (entries[row].expression.isEmpty())
                continue;
            entries[row] = recordFrom(random);
            tape.setExpression(qsizetype(row), entries[row].expression);
        }
        const double heapBefore = heapBytes();
        ASSERT_NO_FATAL_FAILURE(rebuild());
        ASSERT_NO_FATAL_FAILURE(expectViewsAgree());
        EXPECT_EQ(tape.updateTotals(false).TotalValue, sumsOfEntries().grand) << "round " << round;
        // A rebuild of the same length holds what the tape held before it: nothing piles up.
        if (kHeapShowsLiveBytes) {
            EXPECT_LT(heapBytes(), heapBefore + 0.1 * heapAt.back()) << "round " << round;
        }
    }

    tape.clear();
    entries.clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(report.rowCount(), 0);
    EXPECT_EQ(reportList.verticalHeader()->count(), 0);
    // The texts go back; the row array keeps its capacity (at most twice the rows it held).
    const double rowArrayLimit = 2.0 * double(kRecords + kRecords / kRecordsPerSubtotal) * sizeof(TapeModel::Row);
    if (kHeapShowsLiveBytes) {
        EXPECT_LT(heapBytes() - heapAtStart, rowArrayLimit) << "a cleared tape gives its rows back";
    }

    RecordProperty("bytes_per_row", int(perRow));
    RecordProperty("peak_rss_mib", int(peakRssMiB()));
    std::printf("tape soak: %.0f bytes a row (halves %.1f/%.1f MiB), peak RSS %.0f MiB\n", perRow,
                heapAt[0] / 1048576, secondHalf / 1048576, peakRssMiB());
}

} // namespace
