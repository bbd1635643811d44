#include "PrintModule.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

#include <type_traits>

extern "C" Q_DECL_EXPORT void numbrix3ShowPrintPreview(const QString& html, QWidget* parent)
{
    static_assert(std::is_same_v<decltype(&numbrix3ShowPrintPreview), PrintModule::ShowPreview>);
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowFlag(Qt::WindowStaysOnTopHint); // not behind the topmost calculator
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&html](QPrinter* target) {
        QTextDocument document;
        document.setHtml(html);
        document.print(target);
    });
    preview.exec();
}
