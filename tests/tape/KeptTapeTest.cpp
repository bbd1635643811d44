// The tape across runs: values that read back alike under any locale (and files of the first
// version, kept texts, read without loss), headers the reader refuses and the writer never
// writes, damaged tapes set aside beside earlier ones, temporaries a killed write left, and
// the messages and the question when a save fails.
#include "NumberFormats.h"
#include "PlatformDoubles.h"
#include "ProgramValues.h"
#include "TapeFile.h"
#include "TapeKeeper.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QLocale kC = QLocale::c();
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

class KeptTapeTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(kUs); }
    QString path() const { return dir.filePath(QStringLiteral("state/numbrix3/tape")); }
    void put(const QString& file, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytesOf(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList filesBeside() const { return QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files, QDir::Name); }
    QTemporaryDir dir;
};

// Kept under one locale, read under another: the same values, shown the reader's way.
TEST_F(KeptTapeTest, ATapeKeptUnderOneLocaleReadsBackAlikeUnderAnother)
{
    struct Case {
        QLocale writer, reader;
        QString shown1234, shownSubtotal, shown1500;
    };
    const Case cases[] = {
        {kGerman, kC, "1,234.50", "St1=1244.5", "1,500"},
        {kC, kGerman, "1.234,50", "St1=1244,5", "1.500"},
        {kGerman, kGerman, "1.234,50", "St1=1244,5", "1.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer.name().toStdString() + " -> " + c.reader.name().toStdString());
        QLocale::setDefault(c.writer);
        {
            TapeModel tape;
            tape.addRecord(QStringLiteral("1000+234.5"), DisplayForms::tapeResult(1234.5, 2));
            tape.addRecord(QStringLiteral("10"), DisplayForms::tapeResult(10, 2));
            tape.updateTotals(true);
            tape.addRecord(QStringLiteral("1500"), DisplayForms::tapeResult(1500, 0));
            tape.addRecord(QStringLiteral("2500"), DisplayForms::tapeResult(2500, 0));
            ASSERT_TRUE(TapeFile::write(path(), {tape.rows(), tape.SubtotalCount, 0}, nullptr));
        }
        QLocale::setDefault(c.reader);
        QString why;
        auto back = TapeFile::read(path(), &why);
        ASSERT_TRUE(back) << why.toStdString();
        ASSERT_EQ(back->rows.size(), 5u);
        EXPECT_EQ(back->rows[0].result, c.shown1234);
        EXPECT_EQ(back->rows[2].result, c.shownSubtotal);
        EXPECT_EQ(back->rows[3].result, c.shown1500);
        TapeModel restored;
        restored.restore(std::move(back->rows), back->subtotalCount);
        EXPECT_EQ(restored.updateTotals(false).TotalValue, 1234.5 + 10 + 1500 + 2500);
        EXPECT_EQ(restored.updateTotals(true).TotalValue, 4000) << "the sum since the kept subtotal";
    }
}

TEST_F(KeptTapeTest, ValuesKeepEveryBitAndTheirOwnPlaces)
{
    const double values[] = {0.1 + 0.2, 1.0 / 3, -2.5e-300, 1.7976931348623157e308, 123456789012345678.0};
    TapeFile::Contents kept;
    kept.decimalPlaces = 8;
    for (double v : values)
        kept.rows.push_back(TapeModel::recordRow(QStringLiteral("x"), v, 4, kC));
    kept.rows.push_back(TapeModel::subtotalRow(1, 0.1 + 0.2 + 1.0 / 3, kC));
    kept.rows.push_back(TapeModel::subtotalRow(2, std::nullopt, kC)); // an overflowed sum
    kept.subtotalCount = 2;
    const auto back = TapeFile::parse(TapeFile::serialise(kept), nullptr, kGerman);
    ASSERT_TRUE(back);
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(back->rows[i].value, values[i]) << i;
        EXPECT_EQ(back->rows[i].places, 4);
    }
    EXPECT_EQ(back->rows[0].result, QStringLiteral("0,3000"));
    EXPECT_EQ(back->rows[5].subtotalSum, 0.1 + 0.2 + 1.0 / 3);
    EXPECT_EQ(back->rows[6].result, QStringLiteral("St2=溢出"));
    EXPECT_FALSE(back->rows[6].subtotalSum);
}

// Files of the first version, written by the program before values were kept, under C and
// under de_DE (1,234.50 and 1.234,50): read under either locale without loss.
TEST_F(KeptTapeTest, FilesOfTheFirstVersionReadWithoutLossUnderEitherLocale)
{
    // The records and subtotals both files hold, worked out by hand, as C writes them.
    const double records[] = {1234.5, 10, -0.5, 1234567.5, 1500, 2500, 0.33333333, 1e20, 6.5};
    const int places[] = {2, 2, 2, 2, 0, 0, 8, 2, 4};
    const QStringList shown{"1,234.50", "10.00", "St1=1244.5", "-0.50", "1,234,567.50", "1,500", "2,500",
                            "0.33333333", "St2=1238567.33333333", "100,000,000,000,000,000,000.00", "St3=1E+20", "6.5000"};
    // German swaps the point and the separator.
    const auto inGerman = [](QString text) { return text.replace(u'.', u'#').replace(u',', u'.').replace(u'#', u','); };
    const double subtotals[] = {1244.5, 1238567.33333333, 1e20};
    for (const char* file : {"tape-1-C", "tape-1-de_DE"})
        for (const QLocale& reader : {kC, kGerman}) {
            SCOPED_TRACE(std::string(file) + " read under " + reader.name().toStdString());
            QString why;
            const auto back = TapeFile::read(QStringLiteral(TAPE_DATA_DIR "/") + QLatin1String(file), &why, reader);
            ASSERT_TRUE(back) << why.toStdString();
            EXPECT_EQ(back->decimalPlaces, 4);
            EXPECT_EQ(back->subtotalCount, 3);
            ASSERT_EQ(back->rows.size(), 12u);
            size_t r = 0, s = 0;
            for (size_t i = 0; i < back->rows.size(); ++i) {
                const TapeModel::Row& row = back->rows[i];
                EXPECT_EQ(row.result, reader == kC ? shown[qsizetype(i)] : inGerman(shown[qsizetype(i)]));
                if (TapeModel::isSubtotalRow(row)) {
                    EXPECT_EQ(row.subtotalNumber, qint64(s + 1));
                    EXPECT_EQ(row.subtotalSum, subtotals[s]);
                    ++s;
                    continue;
                }
                EXPECT_EQ(row.value, records[r]) << row.expression.toStdString();
                EXPECT_EQ(row.places, places[r]);
                ++r;
            }
            EXPECT_EQ(r, std::size(records));
        }
}

// A header at the edge of a range is refused as damaged; the tape never writes one.
TEST_F(KeptTapeTest, AbsurdHeadersAreRefusedAndNeverWritten)
{
    const QByteArray refused[] = {
        "numbrix3 tape 1\nplaces 2\nsubtotals 9223372036854775807\nS\t\tSt9223372036854775807=1\nend 1\n",
        "numbrix3 tape 2\nplaces 2\nsubtotals 9223372036854775807\nS\t9223372036854775807\t1\nend 1\n",
        "numbrix3 tape 2\nplaces 2\nsubtotals 2\nR\t1\t1\t2\nend 1\n",            // more subtotals than rows
        "numbrix3 tape 2\nplaces 2\nsubtotals 1\nS\t2\t1\nend 1\n",               // a subtotal past them
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\tinf\t2\nend 1\n",          // not a finite value
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\t1e999\t2\nend 1\n",
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\t1,5\t2\nend 1\n",          // a value in a locale's form
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\t1\t9\nend 1\n",            // more places than the program sets
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\t1\t-1\nend 1\n",
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nS\t0\t1\nend 1\n",
        "numbrix3 tape 2\nplaces 2\nsubtotals 0\nR\t1\t1.00\nend 1\n",            // a row of the first version
        "numbrix3 tape 1\nplaces 2\nsubtotals 0\nR\t1\tabc\nend 1\n",             // a text that is no number
    };
    for (const QByteArray& text : refused) {
        QString why;
        EXPECT_FALSE(TapeFile::parse(text, &why)) << text.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }

    // F10 at the counter's edge: no overflow, and a file the reader takes.
    QLocale::setDefault(kC);
    TapeModel tape;
    tape.addRecord(QStringLiteral("1"), QStringLiteral("1.00"));
    tape.SubtotalCount = std::numeric_limits<qint64>::max() - 1;
    tape.updateTotals(true);
    tape.updateTotals(true);
    for (qsizetype i = 1; i < tape.size(); ++i)
        EXPECT_FALSE(tape.row(i).result.contains(u'-')) << tape.row(i).result.toStdString();
    QString why;
    const auto back = TapeFile::parse(TapeFile::serialise({tape.rows(), tape.SubtotalCount, 2}), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_LE(back->subtotalCount, qint64(back->rows.size()));
}

class KeptTapeKeeperTest : public KeptTapeTest {
protected:
    void SetUp() override { QLocale::setDefault(kC); }
    PlatformDoubles doubles;
    ProgramValues values;
    TapeModel tape;
};

TEST_F(KeptTapeKeeperTest, EachDamagedTapeIsKeptBesideTheEarlierOnes)
{
    const QByteArray damaged[] = {"first", "second", "third"};
    for (const QByteArray& text : damaged) {
        put(path(), text);
        TapeKeeper keeper(tape, values, doubles.dialogs, path());
        EXPECT_FALSE(keeper.restore());
    }
    EXPECT_EQ(bytesOf(path() + ".bad"), "first");
    EXPECT_EQ(bytesOf(path() + ".bad.1"), "second");
    EXPECT_EQ(bytesOf(path() + ".bad.2"), "third");
    ASSERT_EQ(doubles.dialogs.shown.size(), 3u);
    EXPECT_TRUE(doubles.dialogs.shown[2].text.contains(QStringLiteral("tape.bad.2")));
}

// What a write killed half way leaves is removed at the next start; what is not ours stays.
TEST_F(KeptTapeKeeperTest, TemporariesOfAKilledWriteAreRemovedAtStart)
{
    put(path(), TapeFile::serialise({{TapeModel::recordRow("1", 1, 2)}, 0, 2}));
    put(path() + ".a1B2c3", "numbrix3 tape 2\nplaces 2\nsubtot");
    put(path() + ".ZZZZZZ", "");
    put(path() + ".notes1", "a note of the user's own");
    put(path() + ".bad", "an earlier rescued tape");
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    EXPECT_TRUE(keeper.restore());
    EXPECT_EQ(tape.size(), 1);
    EXPECT_EQ(filesBeside(), (QStringList{"tape", "tape.bad", "tape.notes1"}));
}

// A folder in the tape's place: every write fails.
TEST_F(KeptTapeKeeperTest, EachRunOfFailedSavesSaysSoOnceAndTheCloseAsks)
{
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    put(dir.filePath(QStringLiteral("plain")), "a file, so no folder can be made under it");
    keeper.rescueFolder = dir.filePath(QStringLiteral("plain/rescue"));
    QDir().mkpath(path()); // a folder where the file goes
    tape.addRecord(QStringLiteral("1"), QStringLiteral("1.00"));
    keeper.flush();
    tape.addRecord(QStringLiteral("2"), QStringLiteral("2.00"));
    keeper.flush();
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u) << "once for the run of failures";
    EXPECT_TRUE(doubles.dialogs.shown[0].text.contains(path()));
    EXPECT_TRUE(keeper.saveTimer->isActive()) << "tried again later";
    EXPECT_FALSE(TapeFile::write(path(), {}, nullptr)) << "a failure nobody asks the reason of";

    QDir().rmdir(path());
    keeper.flush();
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 2u);
    QFile::remove(path());
    QDir().mkpath(path());
    tape.addRecord(QStringLiteral("3"), QStringLiteral("3.00"));
    keeper.flush();
    EXPECT_EQ(doubles.dialogs.shown.size(), 2u) << "a success ends the run; the next failure says so";

    // Closing the window: asked; "yes" (the default) goes back to it, "no" quits without saving.
    QWidget window;
    window.installEventFilter(&keeper);
    window.show();
    doubles.dialogs.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(doubles.dialogs.shown.size(), 3u);
    EXPECT_EQ(doubles.dialogs.shown[2].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(doubles.dialogs.shown[2].text.contains(QStringLiteral("不保存就退出，纸带的 3 行将丢失")));
    doubles.dialogs.answers = {MsgAnswer::No};
    EXPECT_TRUE(window.close());
}

// When the tape's own folder cannot take it, the close says where the rows went instead.
TEST_F(KeptTapeKeeperTest, ACloseThatCannotSaveSaysWhereTheRowsWent)
{
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    keeper.rescueFolder = dir.filePath(QStringLiteral("rescue"));
    QDir().mkpath(path());
    tape.addRecord(QStringLiteral("7+7"), QStringLiteral("14.00"));
    QWidget window;
    window.installEventFilter(&keeper);
    window.show();
    EXPECT_TRUE(window.close());
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    const QStringList rescued = QDir(keeper.rescueFolder).entryList(QDir::Files);
    ASSERT_EQ(rescued.size(), 1);
    EXPECT_TRUE(doubles.dialogs.shown[0].text.contains(rescued[0]));
    EXPECT_EQ(TapeFile::read(QDir(keeper.rescueFolder).filePath(rescued[0]), nullptr)->rows.size(), 1u);
}

// The end with no one to ask: written at once, and nothing after it reaches the file (a box
// still open when a signal ends the loop answers as if OK had been pressed).
TEST_F(KeptTapeKeeperTest, AtTheEndTheTapeIsWrittenAndNothingAfterReachesTheFile)
{
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    tape.addRecord(QStringLiteral("1"), QStringLiteral("1.00"));
    keeper.saveForSession(); // the session may yet go on
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 1u);
    tape.addRecord(QStringLiteral("7+7"), QStringLiteral("14.00"));
    keeper.saveBeforeEnd();
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 2u) << "without waiting for the save delay";
    tape.clear();
    keeper.flush();
    keeper.saveBeforeEnd();
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 2u);
    EXPECT_FALSE(keeper.saveTimer->isActive());
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

} // namespace
