// The tape written out for others: exported to a file the user chooses, or printed.
#include "ExpressionForm.h"
#include "FontMap.h"
#include "PrintModule.h"
#include "TapeExport.h"

#include <QFileInfo>
#include <WholeFile.h>

namespace {
const QString kCsvFilter = QStringLiteral("CSV 文件 (*.csv)");
const QString kTextFilter = QStringLiteral("文本文件 (*.txt)");
const QString kNoteTitle = QStringLiteral("提示");

struct ExportTarget {
    QString path;
    bool plainText = false;
    bool extensionAdded = false;
};

// A .txt name is plain text and a .csv name CSV; any other name takes the chosen filter's
// form, and a name without an extension its extension too.
ExportTarget exportTarget(QString path, const QString& chosenFilter)
{
    ExportTarget target;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        target.plainText = true;
    } else if (suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) != 0) {
        target.plainText = chosenFilter == kTextFilter;
        if (suffix.isEmpty()) {
            if (path.endsWith(u'.'))
                path.chop(1);
            path += target.plainText ? QLatin1String(".txt") : QLatin1String(".csv");
            target.extensionAdded = true;
        }
    }
    target.path = path;
    return target;
}

} // namespace

void ExpressionForm::mnuExport_Click()
{
    m_menuRanOwnItem = true;
    QString filter;
    const std::optional<QString> chosen = m_platform.dialogs.saveFileName(
        QStringLiteral("导出纸带"), QStringLiteral("纸带.csv"), kCsvFilter + QLatin1String(";;") + kTextFilter, &filter);
    if (!chosen)
        return;
    const ExportTarget target = exportTarget(*chosen, filter);
    // The dialog asked about replacing the name typed, not the one completed here.
    if (target.extensionAdded && QFileInfo::exists(target.path) &&
        m_platform.dialogs.message(QStringLiteral("%1 已存在，要替换它吗？").arg(QFileInfo(target.path).fileName()), kNoteTitle,
                                   MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const QByteArray bytes =
        target.plainText ? TapeExport::plainText(*tape, Label5->text()) : TapeExport::csv(*tape, Label5->text());
    QString why;
    if (!component::writeWholeFile(target.path, bytes, &why))
        m_platform.dialogs.message(QStringLiteral("无法写入 %1：%2").arg(target.path, why), kNoteTitle,
                                   MsgIcon::Exclamation, MsgButtons::Ok);
}

// The preview lives in the print module, loaded now.
void ExpressionForm::mnuPrint_Click()
{
    m_menuRanOwnItem = true;
    const auto showPreview = m_printModule.function<PrintModule::ShowPreview>(PrintModule::ShowPreviewSymbol);
    if (!showPreview) {
        m_platform.dialogs.message(QStringLiteral("无法打印：%1").arg(m_printModule.errorString()), kNoteTitle,
                                   MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    showPreview(printout(), this);
}

PrintModule::Printout ExpressionForm::printout() const
{
    PrintModule::Printout out;
    out.heading = QStringLiteral("%1 纸带　打印于 %2")
                      .arg(AppTitle, m_platform.clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    out.font = FontMap::chinese(10.5);
    out.rows.reserve(tape->size());
    for (const TapeModel::Row& row : tape->rows())
        out.rows.append({row.expression, row.result});
    out.total = Label5->text();
    return out;
}
