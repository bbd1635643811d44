// The tape kept in its file: the round trip, the atomic replacement, damaged files, and the
// keeper that writes after changes, holds during a rebuild and sets a damaged file aside.
#include "PlatformDoubles.h"
#include "ProgramValues.h"
#include "TapeFile.h"
#include "TapeKeeper.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Each test gets its own temporary folder. The state/numbrix3 part of the path does not exist at
// first, so a write that succeeds has also made the folders.
class TapeFileTest : public ::testing::Test {
protected:
    // The records are given as text with a comma between thousands, which reads as 1234.5 only
    // under a locale such as this one.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    QString path() const { return dir.filePath(QStringLiteral("state/numbrix3/tape")); }
    // Leaves four rows: -8, 1234.5, the subtotal St1 and 5. The last expression holds a tab, a
    // backslash and a line break, which the file uses for its own fields, escapes and rows, so it
    // comes back whole only if they are escaped.
    void fill(TapeModel& tape)
    {
        tape.addRecord(QStringLiteral("12-20"), QStringLiteral("-8.00"));
        tape.addRecord(QStringLiteral("1000+234.5"), QStringLiteral("1,234.50"));
        tape.updateTotals(true);
        tape.addRecord(QStringLiteral("a\tb\\c\nd"), QStringLiteral("5.00")); // nothing a person types, all the same
    }
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    QByteArray fileBytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(TapeFileTest, RowsSubtotalsAndPlacesComeBackAsTheyWere)
{
    TapeModel tape;
    fill(tape);
    QString why;
    ASSERT_TRUE(TapeFile::write(path(), {tape.rows(), tape.SubtotalCount, 4}, &why)) << why.toStdString();
    const auto back = TapeFile::read(path(), &why);
    ASSERT_TRUE(back) << why.toStdString();
    EXPECT_EQ(back->decimalPlaces, 4);
    EXPECT_EQ(back->subtotalCount, 1);
    ASSERT_EQ(back->rows.size(), tape.rows().size());
    for (size_t i = 0; i < back->rows.size(); ++i) {
        EXPECT_EQ(back->rows[i].expression, tape.rows()[i].expression);
        EXPECT_EQ(back->rows[i].result, tape.rows()[i].result);
    }
    TapeModel restored;
    restored.restore(back->rows, back->subtotalCount);
    // -8 + 1234.5 + 5; the subtotal row between them is not added in.
    EXPECT_EQ(restored.updateTotals(false).TotalValue, 1231.5);
    EXPECT_EQ(restored.updateTotals(true).TotalValue, 5) << "the sum since the kept subtotal";
    // The number goes on from the restored count of 1, so the next subtotal is St2 and not a
    // second St1.
    EXPECT_EQ(restored.row(4).result, QStringLiteral("St2=5"));
}

// No file is a normal start and gives no reason, unlike a file that exists but is empty, which the
// reader refuses as damaged.
TEST_F(TapeFileTest, AMissingFileIsAnEmptyTape)
{
    QString why;
    const auto back = TapeFile::read(path(), &why);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->rows.empty());
    EXPECT_TRUE(why.isEmpty());
}

TEST_F(TapeFileTest, DamagedTextIsRefusedWithAReason)
{
    // A sound text to cut short below. It is parsed whole at the end, which shows that the cut is
    // what gets the short one refused.
    const QByteArray good = TapeFile::serialise({{TapeModel::recordRow(QStringLiteral("1"), 1, 2)}, 0, 2});
    const QByteArray damaged[] = {
        "",
        "numbrix3 tape 9\nplaces 2\nsubtotals 0\nend 0\n",          // a version we do not read
        "numbrix3 tape 1\nplaces 3\nsubtotals 0\nend 0\n",          // places the program never sets
        "numbrix3 tape 1\nplaces 2\nsubtotals -1\nend 0\n",
        "numbrix3 tape 1\nplaces 2\nsubtotals 0\nR\t1\nend 1\n",    // a field missing
        "numbrix3 tape 1\nplaces 2\nsubtotals 0\nS\t1\t1.00\nend 1\n", // a subtotal mark on a record
        "numbrix3 tape 1\nplaces 2\nsubtotals 0\nR\t1\\q\t1.00\nend 1\n",
        "numbrix3 tape 1\nplaces 2\nsubtotals 0\nR\t1\t1.00\nend 2\n", // a row missing
        good.left(good.size() - 8),                                  // cut short inside a row
    };
    for (const QByteArray& text : damaged) {
        QString why;
        EXPECT_FALSE(TapeFile::parse(text, &why)) << text.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_TRUE(TapeFile::parse(good, nullptr));
}

// A write that cannot finish (here the file-size limit cuts it short, as a full disk would)
// leaves the old file whole and says so.
TEST_F(TapeFileTest, AFailedWriteLeavesTheOldFileWhole)
{
    TapeModel tape;
    fill(tape);
    ASSERT_TRUE(TapeFile::write(path(), {tape.rows(), tape.SubtotalCount, 2}, nullptr));
    const QByteArray before = fileBytes();

    // Every row takes a line of its own, so 20000 of them run far past the 4096 bytes allowed
    // below.
    std::vector<TapeModel::Row> many(20000, TapeModel::recordRow(QStringLiteral("1+1"), 2, 2));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Going over the limit raises SIGXFSZ, which by default ends the process. It is ignored before
    // the limit drops, so the write fails with an error instead, and its handler comes back only
    // after the limit is raised.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, as a process without privileges could not raise the hard one
    // again.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    QString why;
    // The outcome is kept and checked later, because the limit holds for every file this process
    // writes, the test's own output included.
    const bool written = TapeFile::write(path(), {many, 0, 2}, &why);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::Files), QStringList{"tape"}) << "no temporary file left";
}

// The keeper is a local of each test, so it is destroyed before the tape, values and dialogs it
// was given, which belong to the fixture.
class TapeKeeperTest : public TapeFileTest {
protected:
    PlatformDoubles doubles;
    ProgramValues values;
    TapeModel tape;
};

TEST_F(TapeKeeperTest, WritesOnceAfterChangesAndNotWhileHeld)
{
    // Made before the first record, so that it sees the changes. No event loop runs in this test,
    // so the timer cannot fire by itself and only flush() writes.
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    tape.addRecord(QStringLiteral("1"), QStringLiteral("1.00"));
    tape.addRecord(QStringLiteral("2"), QStringLiteral("2.00"));
    EXPECT_TRUE(keeper.saveTimer->isActive());
    EXPECT_FALSE(QFile::exists(path())) << "written after the delay, not at each change";
    keeper.flush();
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 2u);

    // While held, changes do not start the timer and even flush() writes nothing, so the file
    // keeps its two rows although the tape has one. Letting go starts the timer for what changed
    // meanwhile.
    keeper.setHeld(true); // a rebuild: the tape is half there
    tape.clear();
    tape.addRecord(QStringLiteral("1"), QStringLiteral("1.00"));
    EXPECT_FALSE(keeper.saveTimer->isActive());
    keeper.flush();
    EXPECT_EQ(TapeFile::read(path(), nullptr)->rows.size(), 2u);
    tape.addRecord(QStringLiteral("2"), QStringLiteral("2.00"));
    keeper.setHeld(false);
    EXPECT_TRUE(keeper.saveTimer->isActive());

    tape.clear(); // F12: the file is emptied too
    keeper.flush();
    EXPECT_TRUE(TapeFile::read(path(), nullptr)->rows.empty());
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

TEST_F(TapeKeeperTest, RestoresTheTapeWithoutWritingItAgain)
{
    {
        TapeModel kept;
        fill(kept);
        ASSERT_TRUE(TapeFile::write(path(), {kept.rows(), kept.SubtotalCount, 8}, nullptr));
    }
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    // restore() hands back the decimal places kept in the file. Filling the tape from the file
    // must not count as a change, or every start would write the same rows again.
    EXPECT_EQ(keeper.restore(), std::optional<int16_t>(8));
    EXPECT_EQ(tape.size(), 4);
    EXPECT_FALSE(keeper.saveTimer->isActive());
}

TEST_F(TapeKeeperTest, ADamagedFileIsSetAsideWithOneMessage)
{
    // The damaged file is written by hand, so its folder has to be made here first.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a tape");
    // QFile buffers what it writes; closing it makes sure the keeper finds the bytes on disk.
    f.close();
    TapeKeeper keeper(tape, values, doubles.dialogs, path());
    EXPECT_FALSE(keeper.restore());
    EXPECT_TRUE(tape.isEmpty());
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_TRUE(doubles.dialogs.shown[0].text.contains(QStringLiteral("tape.bad")));
    // The file is moved and not copied: its old place is free for the next save, and the bytes
    // beside it are unchanged.
    EXPECT_FALSE(QFile::exists(path()));
    QFile aside(path() + QStringLiteral(".bad"));
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("not a tape"));
}

} // namespace
