// The tape written out: CSV and plain text as exported from the tape's menu, the file names,
// what a spreadsheet makes of the CSV, and the menu.
#include "AccessibleTree.h"
#include "ControlIndices.h"
#include "MainWindowRig.h"
#include "PrintModule.h"
#include "ProgramModule.h"
#include "TapeExport.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <clocale>
#include <limits>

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

// The CSV holds the expressions as shown and the results as plain numbers a spreadsheet reads
// whatever its locale; the text export holds both as shown.
TEST_F(TapeExportTest, TheCsvHoldsTheRowsAndTheTotal)
{
    EXPECT_EQ(TapeExport::csv(tapeModel, form->Label5->text()),
              QByteArray("\xEF\xBB\xBF"
                         "过程,结果\r\n"
                         "'1000+234.5,1234.50\r\n"
                         "'12-20,-8.00\r\n"
                         "'5,5.00\r\n"
                         ",St1=1231.5\r\n"
                         "∑,1231.50\r\n"));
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

// A name typed without an extension takes the chosen filter's; a completed name that exists
// is replaced only when the user agrees.
TEST_F(TapeExportTest, ANameWithoutExtensionTakesTheChosenFilters)
{
    const QString csvFilter = QStringLiteral("CSV 文件 (*.csv)");
    const QString textFilter = QStringLiteral("文本文件 (*.txt)");
    doubles.dialogs.saveNames = {dir.filePath(QStringLiteral("tape")), dir.filePath(QStringLiteral("list")),
                                 dir.filePath(QStringLiteral("notes.dat")), dir.filePath(QStringLiteral("tape"))};
    doubles.dialogs.chosenFilters = {csvFilter, textFilter, textFilter, csvFilter};
    doubles.dialogs.answers = {MsgAnswer::No};
    for (int i = 0; i < 4; ++i)
        form->mnuExport_Click();
    EXPECT_EQ(read(dir.filePath(QStringLiteral("tape.csv"))), TapeExport::csv(tapeModel, form->Label5->text()));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("list.txt"))), TapeExport::plainText(tapeModel, form->Label5->text()));
    EXPECT_EQ(read(dir.filePath(QStringLiteral("notes.dat"))), TapeExport::plainText(tapeModel, form->Label5->text()));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(doubles.dialogs.texts(), QStringList{QStringLiteral("tape.csv 已存在，要替换它吗？")});
}

// Export and print from the tape's menu leave the clipboard as it was; the copy and a menu
// dismissed with an item highlighted still copy.
TEST_F(TapeExportTest, ExportAndPrintFromTheMenuLeaveTheClipboard)
{
    auto chooseFromMenu = [this](int downs, Qt::Key last) {
        const QRect row = form->ListView1->visualRect(tapeModel.index(0, 0));
        QTest::mouseClick(form->ListView1->viewport(), Qt::RightButton, {}, row.center());
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(form->MMcopy, Qt::Key_Down);
        QTest::keyClick(form->MMcopy, last);
        for (int round = 0; round < 5; ++round)
            QCoreApplication::processEvents();
    };
    QTimer closePreviews; // the print preview is modal: close it as soon as it shows
    QObject::connect(&closePreviews, &QTimer::timeout, [] {
        if (QWidget* preview = QApplication::activeModalWidget())
            preview->close();
    });
    closePreviews.start(0);
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    chooseFromMenu(2, Qt::Key_Return); // 导出..., cancelled
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    chooseFromMenu(3, Qt::Key_Return); // 打印...
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    chooseFromMenu(2, Qt::Key_Escape); // 导出... highlighted, then dismissed
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1000+234.5=1,234.50"));
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    chooseFromMenu(1, Qt::Key_Return); // 复制
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1000+234.5=1,234.50"));
}

// A real spreadsheet importer reads the CSV: expressions it would take for a formula, a number,
// a date or a time come out as the text on the tape, the results as numbers whose sum it computes itself.
TEST_F(TapeExportTest, ASpreadsheetOpensTheTextsAsShownAndSumsTheResults)
{
    const QString ssconvert = QStandardPaths::findExecutable(QStringLiteral("ssconvert"));
    if (ssconvert.isEmpty())
        GTEST_SKIP() << "no spreadsheet importer (ssconvert)";
    form->lblListGroup_Click(TapeCommand::Clear);
    // Formulas, and expressions a spreadsheet would read as a date, a time or another number.
    const QStringList expressions = {"-5+3", "+7", "=1+2", "@sum(1)", "1000+234.5", "-0.25", "1/3",
                                     "12-20", "(5)", "1:30", "007", "1234.50", "50%", "sqrt(4)"};
    const QStringList results = {"-2.00", "7.00", "3.00", "1.00", "1,234.50", "-0.25", "0.33",
                                 "-8.00", "5.00", "0.00", "7.00", "1,234.50", "0.50", "2.00"};
    for (qsizetype i = 0; i < expressions.size(); ++i)
        tapeModel.addRecord(expressions[i], results[i]);
    const QString in = dir.filePath(QStringLiteral("tape.csv"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TapeExport::csv(tapeModel, QStringLiteral("1,242.25")));
    file.write("=SUM(B2:B15)\r\n"); // the spreadsheet's own sum of the result column
    file.close();
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    QProcess convert;
    convert.start(ssconvert, {in, out});
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QStringList lines = QString::fromUtf8(read(out)).remove(QChar(0xFEFF)).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    ASSERT_EQ(lines.size(), expressions.size() + 3) << lines.join(u'|').toStdString();
    for (qsizetype i = 0; i < expressions.size(); ++i) {
        QStringList cells = lines[i + 1].split(u',');
        ASSERT_EQ(cells.size(), 2) << lines[i + 1].toStdString();
        EXPECT_EQ(cells[0].remove(u'"'), expressions[i]);
        bool number = false;
        EXPECT_DOUBLE_EQ(cells[1].toDouble(&number), QLocale(QLocale::English).toDouble(QString(results[i]).remove(u',')));
        EXPECT_TRUE(number) << cells[1].toStdString();
    }
    // -2 + 7 + 3 + 1 + 1234.5 - 0.25 + 0.33 - 8 + 5 + 0 + 7 + 1234.5 + 0.5 + 2, summed by the spreadsheet.
    EXPECT_EQ(lines.last().section(u',', 0, 0), QStringLiteral("2484.58"));

    // A spreadsheet of a locale that writes a decimal comma reads the same numbers and sum.
    if (!locale_t(newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t(nullptr))))
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (scripts/setup.sh does)";
    QProcessEnvironment german = QProcessEnvironment::systemEnvironment();
    german.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    convert.setProcessEnvironment(german);
    convert.start(ssconvert, {in, out});
    ASSERT_TRUE(convert.waitForFinished(60000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    lines = QString::fromUtf8(read(out)).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), expressions.size() + 3);
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("\"2484,58\""))) << lines.last().toStdString();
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

// A paint device that keeps the texts drawn on it, with their size, page and line. (A text
// drawn comes as runs of one script each.)
class RecordingPages final : public QPaintDevice {
public:
    struct Text {
        QString text;
        qreal points;
        int page;
        qreal y;
    };
    std::vector<Text> texts;
    int page = 1;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 794; // A4 at 96 dots per inch
        case PdmHeight: return 1123;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmDepth: return 32;
        case PdmNumColors: return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 96; // the resolutions
        }
    }

private:
    class Engine final : public QPaintEngine {
    public:
        explicit Engine(RecordingPages& pages) : m_pages(pages) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            m_pages.texts.push_back({item.text(), item.font().pointSizeF(), m_pages.page, at.y()});
        }
        Type type() const override { return User; }

    private:
        RecordingPages& m_pages;
    };
    mutable Engine m_engine{*this};
};

// The printout: a heading with the program, date and time on every page, readable type, the
// rows in order and the grand total at its very end.
TEST_F(TapeExportTest, ThePrintoutHasAHeadingReadableTypeAndTheTotalAtItsEnd)
{
    ProgramModule module{QString::fromLatin1(PrintModule::Name)};
    const auto paint = module.function<PrintModule::Paint>(PrintModule::PaintSymbol);
    ASSERT_NE(paint, nullptr) << module.errorString().toStdString();
    for (int i = 1; i <= 200; ++i)
        evaluate(QString::number(i)); // several pages
    doubles.clock.time = QDateTime(QDate(2027, 1, 2), QTime(10, 45, 38));
    const PrintModule::Printout printout = form->printout();
    RecordingPages pages;
    {
        QPainter painter(&pages);
        paint(printout, painter, QRectF(48, 48, 794 - 96, 1123 - 96), [&pages] { return ++pages.page, true; });
    }
    ASSERT_GT(pages.page, 2);
    // Each page's lines, the texts drawn on one line joined.
    std::vector<QStringList> lines(size_t(pages.page) + 1);
    qreal lastY = -1;
    int lastPage = 0;
    for (const RecordingPages::Text& t : pages.texts) {
        EXPECT_GE(t.points, 10.0) << t.text.toStdString();
        QStringList& onPage = lines[size_t(t.page)];
        if (t.page != lastPage || t.y != lastY)
            onPage << QString();
        onPage.back() += t.text;
        lastPage = t.page;
        lastY = t.y;
    }
    const QString heading = QStringLiteral("numbrix3 纸带　打印于 2027-01-02 10:45:38");
    QStringList rows;
    for (int p = 1; p <= pages.page; ++p) {
        ASSERT_FALSE(lines[size_t(p)].isEmpty());
        EXPECT_EQ(lines[size_t(p)].first(), heading + QStringLiteral("第 %1 页，共 %2 页").arg(p).arg(pages.page));
        rows += lines[size_t(p)].mid(1);
    }
    QStringList expected;
    for (const TapeModel::Row& row : tapeModel.rows())
        expected << row.expression + row.result;
    // The total, 1231.5 + 1 + 2 + ... + 200, after the last row.
    expected << QStringLiteral("∑") + DisplayForms::total(200 * 201 / 2 + 1231.5, 2, FormatStyle::General);
    EXPECT_EQ(rows, expected);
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

// The preview by keys alone: Tab reaches every command of its tool bar, 打印 among them, and
// a screen reader hears a name for each stop.
TEST_F(TapeExportTest, ThePreviewsCommandsAreTabStopsWithNames)
{
    QStringList stops;
    QStringList commands;
    QStringList nameless;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        preview->resize(1200, 800); // every command in the tool bar, none in its overflow
        preview->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
        for (QToolButton* button : preview->findChildren<QToolButton*>()) {
            if (button->isVisible() && button->isEnabled() && button->defaultAction())
                commands << button->defaultAction()->text();
            // The overflow button of a narrow tool bar too.
            if (QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty())
                nameless << QString::fromLatin1(button->metaObject()->className());
        }
        // What a screen reader walks: every focusable object shown has a name.
        for (QAccessibleInterface* iface : accessibleTree(QAccessible::queryAccessibleInterface(preview)))
            if (iface->state().focusable && !iface->state().invisible && iface->text(QAccessible::Name).isEmpty())
                nameless << QString::fromLatin1(iface->object() ? iface->object()->metaObject()->className() : "?");
        for (int k = 0; k < 60; ++k) {
            QWidget* focused = preview->focusWidget();
            ASSERT_NE(focused, nullptr);
            const QString name = QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name);
            if (name.trimmed().isEmpty())
                nameless << QString::fromLatin1(focused->metaObject()->className());
            stops << name;
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        preview->close();
    });
    form->mnuPrint_Click();
    EXPECT_GE(commands.size(), 10);
    for (const QString& command : commands)
        EXPECT_TRUE(stops.contains(command)) << command.toStdString() << " in " << stops.join(u',').toStdString();
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(u',').toStdString();
}

} // namespace
