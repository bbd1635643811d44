// The file dialog of the export, as a Chinese user reads it: its columns in Chinese whatever
// the system's locale, and the name and the filter chosen handed back.
#include "ChineseQtTranslations.h"
#include "PlatformDoubles.h" // readable texts in failures
#include "QtDialogs.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

// Every row's texts, column by column, of the dialog's detail list once the folder is read.
QList<QStringList> listedRows(QFileDialog& dialog, int expectedRows)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return {};
    QAbstractItemModel* model = list->model();
    QElapsedTimer waited; // the folder is read on a worker thread
    waited.start();
    while (model->rowCount(list->rootIndex()) < expectedRows && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(list->rootIndex()); ++c)
            cells << model->index(r, c, list->rootIndex()).data().toString();
        rows << cells;
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(ExportFileDialog, ReadsChineseAndHandsBackTheNameAndTheFilter)
{
    QTranslator* translator = installChineseQtTranslations(*QCoreApplication::instance());
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("旧纸带")));
    QFile file(dir.filePath(QStringLiteral("a.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(500, 'x'));
    file.close();

    QList<QStringList> rows;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setViewMode(QFileDialog::Detail);
        rows = listedRows(*dialog, 2);
        dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setCurrentIndex(1);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("tape"));
        QMetaObject::invokeMethod(dialog, "accept"); // as the 保存 button does
    });
    QtDialogs dialogs;
    QString filter;
    const std::optional<QString> name = dialogs.saveFileName(
        QStringLiteral("导出纸带"), dir.filePath(QStringLiteral("纸带.csv")), QStringLiteral("CSV 文件 (*.csv);;文本文件 (*.txt)"),
        &filter);
    QCoreApplication::removeTranslator(translator);
    delete translator;

    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].mid(0, 3), (QStringList{"a.csv", "500 字节", "CSV 文件"}));
    EXPECT_EQ(rows[1].mid(0, 3), (QStringList{"旧纸带", "", "文件夹"}));
    // The date as a Chinese date: digits and separators, no month or day names.
    const QRegularExpression chineseDate(QStringLiteral(R"(^\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}$)"));
    for (const QStringList& row : rows)
        EXPECT_TRUE(chineseDate.match(row.value(3)).hasMatch()) << row.value(3).toStdString();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, dir.filePath(QStringLiteral("tape")));
    EXPECT_EQ(filter, QStringLiteral("文本文件 (*.txt)"));
}

} // namespace
