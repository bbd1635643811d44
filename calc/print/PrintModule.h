#pragma once
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QPainter;
class QRectF;
class QWidget;

// The print module (numbrix3_print.so): the tape's print preview on Qt Print Support, which
// the main window loads when the user first prints (see ProgramModule).
namespace PrintModule {
constexpr const char* Name = "numbrix3_print";
constexpr const char* ShowPreviewSymbol = "numbrix3ShowPrintPreview";
constexpr const char* PaintSymbol = "numbrix3PaintPrintout";

// The tape as printed: every page starts with the heading and its page number, then the rows
// (expression, result) as the tape shows them; the grand total follows the last row.
struct Printout {
    QString heading; // the program, the date and the time
    QFont font;      // one face and size for everything (readable: 10 pt or more)
    QList<std::pair<QString, QString>> rows;
    QString total;
};

// Shows the printout in a modal print preview over `parent`, from which the user prints it.
using ShowPreview = void (*)(const Printout& printout, QWidget* parent);
// Paints the printout page after page into `page` (painter coordinates); `newPage` starts the
// next page and may refuse (false), which ends the printout. Pages are drawn directly, not
// laid out as a document, so that a long tape takes a moment, not minutes.
using Paint = void (*)(const Printout& printout, QPainter& painter, const QRectF& page,
                       const std::function<bool()>& newPage);
} // namespace PrintModule
