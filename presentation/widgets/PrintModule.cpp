// The print module (Printing.h): printers and the print dialog of Qt Print
// Support.
#include "presentation/widgets/Printing.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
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

bool PrintPages(QPrinter* printer, QTextDocument* pages, double documentDpi,
                const PageDecor& decor) {
  printer->setFullPage(false);
  printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
  // The printable area less a band at the top for the header and one at the
  // foot for the footer.
  const QRectF area = printer->pageLayout().paintRectPixels(printer->resolution());
  if (area.width() < 1 || area.height() < 1) return false;
  QFont bandFont(QStringLiteral("Arial"));
  bandFont.setPointSizeF(8);
  const qreal band = QFontMetricsF(bandFont, printer).height() * 2;
  const QRectF body = area.adjusted(0, band, 0, -band);
  if (body.height() < 1) return false;
  const double scale = printer->resolution() / documentDpi;
  const QSizeF page(body.width() / scale, body.height() / scale);
  pages->setPageSize(page);
  if (decor.breakPages) decor.breakPages(pages);

  QPainter painter;
  if (!painter.begin(printer)) return false;
  const int count = pages->pageCount();
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !printer->newPage()) break;
    painter.setFont(bandFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), band * 0.75),
                     Qt::AlignLeft | Qt::AlignTop, decor.header);
    if (decor.footer) {
      painter.drawText(QRectF(area.left(), area.bottom() - band * 0.75, area.width(), band * 0.75),
                       Qt::AlignHCenter | Qt::AlignBottom, decor.footer(i + 1, count));
    }
    painter.save();
    painter.translate(body.topLeft());
    painter.scale(scale, scale);
    painter.translate(0, -i * page.height());
    const QRectF shown(QPointF(0, i * page.height()), page);
    painter.setClipRect(shown);
    // The layout draws every line that touches its clip, and a line moved to
    // the next page starts exactly at this one's foot: the clip for the
    // layout stops short of both edges, so that each line is drawn on its
    // own page alone (the PDF holds no hidden copy of it).
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    pages->documentLayout()->draw(&painter, context);
    painter.restore();
  }
  painter.end();
  return printer->printerState() != QPrinter::Error;
}

const PrintFunctions kFunctions{ChoosePrinterAndPrint, PrintPages};

}  // namespace
}  // namespace lexvra

extern "C" Q_DECL_EXPORT const lexvra::PrintFunctions* lexvra_print_functions_v2() {
  return &lexvra::kFunctions;
}
