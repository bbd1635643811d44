// The tape written out: CSV and plain text as exported from the tape's menu, and the menu.
#include "ControlIndices.h"
#include "MainWindowRig.h"
#include "TapeExport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test starts from the same tape: three results, 1234.5, -8 and 5, then a subtotal row St1 of
// 1231.5.
class TapeExportTest : public MainWindowRig {
protected:
    void SetUp() override
    {
        MainWindowRig::SetUp();
        form->ResultVoiceOn = false;
        for (const char* e : {"1000+234.5", "12-20", "5"})
            evaluate(QString::fromLatin1(e));
        // Adds the subtotal row. It must come after the three evaluations, whose sum it shows.
        key(Qt::Key_F10);
    }
    // A file that cannot be opened reads as empty, so comparing it with a real export fails.
    QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(TapeExportTest, TheCsvHoldsTheRowsAsShownAndTheTotal)
{
    // The comma inside 1,234.50 would split the field, hence the quotes. The subtotal row has an
    // empty first field and is not added again into the total.
    EXPECT_EQ(TapeExport::csv(tapeModel, form->Label5->text()),
              QByteArray("\xEF\xBB\xBF"
                         "过程,结果\r\n"
                         "1000+234.5,\"1,234.50\"\r\n"
                         "12-20,-8.00\r\n"
                         "5,5.00\r\n"
                         ",St1=1231.5\r\n"
                         "∑,1231.50\r\n"));
    // Tabs separate the fields here, so 1,234.50 needs no quotes. The literal is split after \xBF
    // because a hex escape would swallow the digits of 1000.
    EXPECT_EQ(TapeExport::plainText(tapeModel, form->Label5->text()),
              QByteArray("\xEF\xBB\xBF" "1000+234.5\t1,234.50\n12-20\t-8.00\n5\t5.00\n\tSt1=1231.5\n∑\t1231.50\n"));
}

TEST_F(TapeExportTest, ExportWritesTheChosenFileInItsFormAndNothingWhenCancelled)
{
    const QString csv = dir.filePath(QStringLiteral("tape.csv"));
    const QString text = dir.filePath(QStringLiteral("tape.txt"));
    // Each export takes the next name, and the file's suffix picks the form written.
    doubles.dialogs.saveNames = {csv, text};
    form->mnuExport_Click();
    form->mnuExport_Click();
    form->mnuExport_Click(); // cancelled: no name left
    EXPECT_EQ(read(csv), TapeExport::csv(tapeModel, form->Label5->text()));
    EXPECT_EQ(read(text), TapeExport::plainText(tapeModel, form->Label5->text()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

TEST_F(TapeExportTest, AFileThatCannotBeWrittenIsSaidSo)
{
    const QString blocked = dir.filePath(QStringLiteral("file"));
    QFile f(blocked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A plain file cannot act as a directory, so opening this path fails whatever rights the user
    // has.
    doubles.dialogs.saveNames = {blocked + QStringLiteral("/tape.csv")}; // inside a plain file
    form->mnuExport_Click();
    // An assertion, since the next line indexes the first entry.
    ASSERT_EQ(doubles.dialogs.shown.size(), 1u);
    EXPECT_TRUE(doubles.dialogs.shown[0].text.startsWith(QStringLiteral("无法写入 ")));
}

// Export and print belong to the tape's menu; the result's copy menu offers only the copy.
TEST_F(TapeExportTest, OnlyTheTapeMenuOffersExportAndPrint)
{
    const QRect row = form->ListView1->visualRect(tapeModel.index(0, 0));
    QTest::mouseClick(form->ListView1->viewport(), Qt::RightButton, {}, row.center());
    EXPECT_TRUE(form->mnuExport->isVisible());
    EXPECT_TRUE(form->mnuPrint->isVisible());
    // Both clicks open this same menu, so it is closed before the second one sets which entries
    // show.
    form->MMcopy->close();
    form->lblResult_MouseDown(Qt::RightButton, QPoint(10, 10));
    EXPECT_FALSE(form->mnuExport->isVisible());
    EXPECT_FALSE(form->mnuPrint->isVisible());
    form->MMcopy->close();
}

// Printing loads the print module and shows its preview over the main window.
TEST_F(TapeExportTest, PrintShowsThePreviewFromThePrintModule)
{
    QString shownTitle;
    bool overTheMainWindow = false;
    // Queued before the click, because the modal preview holds mnuPrint_Click until it is closed;
    // the timer fires inside the preview's event loop. If no preview opens, shownTitle stays empty
    // and the check below fails.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        shownTitle = QString::fromLatin1(preview->metaObject()->className());
        overTheMainWindow = preview->parentWidget() == form.get();
        preview->close();
    });
    form->mnuPrint_Click();
    EXPECT_EQ(shownTitle, QStringLiteral("QPrintPreviewDialog"));
    EXPECT_TRUE(overTheMainWindow);
    EXPECT_TRUE(doubles.dialogs.shown.empty());
}

} // namespace
