// The print module (Printing.h): printers and the print dialog of Qt Print
// Support.
#include "presentation/widgets/Printing.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace lexvra {
namespace {

PrintOutcome ChoosePrinterAndPrint(QWidget* parent, const QString& docName,
                                   const PrinterChooser& chooser,
                                   const std::function<bool(QPrinter*)>& printOn) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(docName);
  bool chosen = false;
  if (chooser) {
    chosen = chooser(&printer, parent);
  } else {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("printDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    chosen = dialog.exec() == QDialog::Accepted;
  }
  if (!chosen) return PrintOutcome::Cancelled;
  return printOn(&printer) ? PrintOutcome::Printed : PrintOutcome::Failed;
}

bool PrintPages(QPrinter* printer, QTextDocument* pages, double documentDpi) {
  printer->setFullPage(false);
  printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  const QRectF area = printer->pageLayout().paintRectPixels(printer->resolution());
  if (area.width() < 1 || area.height() < 1) return false;
  const double scale = documentDpi / printer->resolution();
  pages->setPageSize(QSizeF(area.width() * scale, area.height() * scale));
  pages->print(printer);
  return printer->printerState() != QPrinter::Error;
}

const PrintFunctions kFunctions{ChoosePrinterAndPrint, PrintPages};

}  // namespace
}  // namespace lexvra

extern "C" Q_DECL_EXPORT const lexvra::PrintFunctions* lexvra_print_functions_v1() {
  return &lexvra::kFunctions;
}
