// How long the print preview of a long tape keeps the window waiting: the preview's pages
// painted by the print module, beside the same tape laid out as one document table (how the
// preview was made before). Prints one line per tape length: rows, pages, seconds painted,
// seconds as a document (skipped past 20000 rows unless --document-all: it grows much faster).
#include "BenchArguments.h"
#include "PrintModule.h"
#include "ProgramModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>
#include <cstdio>

namespace {

PrintModule::Printout tapeOf(int rows)
{
    PrintModule::Printout out;
    out.heading = QStringLiteral("numbrix3 纸带　打印于 2027-01-02 10:45:38");
    out.font = QFont(QStringLiteral("AR PL SungtiL GB"), 10.5);
    for (int i = 0; i < rows; ++i)
        out.rows.append({QStringLiteral("1000+234.5"), QStringLiteral("1,234.50")});
    out.total = QStringLiteral("123450000.00");
    return out;
}

// Seconds until the preview widget has every page, and how many.
template <class Paint> std::pair<double, int> preview(Paint paint)
{
    QPrinter printer;
    QPrintPreviewWidget widget(&printer);
    QObject::connect(&widget, &QPrintPreviewWidget::paintRequested, &widget, paint);
    QElapsedTimer clock;
    clock.start();
    widget.updatePreview();
    QCoreApplication::processEvents();
    return {double(clock.nsecsElapsed()) / 1e9, widget.pageCount()};
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramModule module{QString::fromLatin1(PrintModule::Name)};
    const auto paint = module.function<PrintModule::Paint>(PrintModule::PaintSymbol);
    if (!paint) {
        std::fprintf(stderr, "no print module: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    bool documentAll = false;
    const std::vector<int> lengths = tapeLengths(argc, argv, "--document-all", documentAll);
    for (int rows : lengths) {
        const PrintModule::Printout printout = tapeOf(rows);
        const auto painted = preview([&](QPrinter* printer) {
            QPainter painter(printer);
            const QRectF page(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
            paint(printout, painter, page, [printer] { return printer->newPage(); });
        });
        double document = -1;
        if (documentAll || rows <= 20000) {
            QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
            for (const auto& row : printout.rows)
                html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>").arg(row.first, row.second);
            html += QStringLiteral("</table>");
            document = preview([&html](QPrinter* printer) {
                           QTextDocument text;
                           text.setHtml(html);
                           text.print(printer);
                       }).first;
        }
        std::printf("%d %d %.3f %.3f\n", rows, painted.second, painted.first, document);
        std::fflush(stdout);
    }
    return 0;
}
