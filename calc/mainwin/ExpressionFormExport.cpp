// The tape written out for others: exported to a file the user chooses, or printed.
#include "ExpressionForm.h"
#include "PrintModule.h"
#include "TapeExport.h"

#include <QFileInfo>
#include <WholeFile.h>

namespace {
// The filter picked in the dialog isn't reported back; mnuExport_Click goes by the file name's
// ending.
const QString kFilters = QStringLiteral("CSV 文件 (*.csv);;文本文件 (*.txt)");
}

void ExpressionForm::mnuExport_Click()
{
    const std::optional<QString> chosen =
        m_platform.dialogs.saveFileName(QStringLiteral("导出纸带"), QStringLiteral("纸带.csv"), kFilters);
    if (!chosen)
        return;
    // Case is ignored and the part after the last dot counts: "a.TXT" gives plain text, while
    // "a.txt.bak" or a name without a dot gives CSV.
    const bool text = QFileInfo(*chosen).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = text ? TapeExport::plainText(*tape, Label5->text()) : TapeExport::csv(*tape, Label5->text());
    QString why;
    if (!component::writeWholeFile(*chosen, bytes, &why))
        m_platform.dialogs.message(QStringLiteral("无法写入 %1：%2").arg(*chosen, why), QStringLiteral("提示"),
                                   MsgIcon::Exclamation, MsgButtons::Ok);
}

// The preview lives in the print module, loaded now.
void ExpressionForm::mnuPrint_Click()
{
    // Comes back empty when the module or its symbol can't be had; errorString() then gives the
    // reason shown to the user.
    const auto showPreview = m_printModule.function<PrintModule::ShowPreview>(PrintModule::ShowPreviewSymbol);
    if (!showPreview) {
        m_platform.dialogs.message(QStringLiteral("无法打印：%1").arg(m_printModule.errorString()), QStringLiteral("提示"),
                                   MsgIcon::Exclamation, MsgButtons::Ok);
        return;
    }
    // The total is passed as Label5 shows it, so paper and window agree.
    showPreview(TapeExport::html(*tape, Label5->text()), this);
}
