#pragma once
class QString;
class QWidget;

// The print module (numbrix3_print.so): the tape's print preview on Qt Print Support, which
// the main window loads when the user first prints (see ProgramModule).
namespace PrintModule {
constexpr const char* Name = "numbrix3_print";
constexpr const char* ShowPreviewSymbol = "numbrix3ShowPrintPreview";
// Shows `html` in a modal print preview over `parent`, from which the user prints it.
using ShowPreview = void (*)(const QString& html, QWidget* parent);
} // namespace PrintModule
