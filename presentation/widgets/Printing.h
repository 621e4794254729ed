// Printing a text document: Qt Print Support in a module of its own,
// lexvra-print.so (PrintModule.cpp), which the copy and print dialog loads
// when it first prints (ProgramModule.h): the program starts without Qt
// Print Support. The module and the program are built together from this
// header; the name of the functions' table carries the version of the
// interface, so a module of another version is not taken.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QTextDocument;
class QWidget;

namespace lexvra {

// Asks the user for a printer and sets it up; false when cancelled.
using PrinterChooser = std::function<bool(QPrinter* printer, QWidget* parent)>;

enum class PrintOutcome { Cancelled, Printed, Failed };

// What every printed page carries besides the text.
struct PageDecor {
  // Set at the top left of every page.
  QString header;
  // Set centred at the foot of page `page` (1-based) of `pages`.
  std::function<QString(int page, int pages)> footer;
  // Called once the pages have their size, before they are drawn: it may
  // move page breaks (the text's page is its page size high).
  std::function<void(QTextDocument* pages)> breakPages;
};

struct PrintFunctions {
  // Makes a high-resolution printer for a document named docName, has it
  // chosen through the system print dialog (over parent) or through
  // chooser when there is one, and prints on it with printOn, which answers
  // whether the printer took the pages.
  PrintOutcome (*choosePrinterAndPrint)(QWidget* parent, const QString& docName,
                                        const PrinterChooser& chooser,
                                        const std::function<bool(QPrinter*)>& printOn);
  // Lays `pages` out on the printable area of `printer` with one-inch
  // margins, less a band at the top for decor.header and one at the foot
  // for decor.footer, as many pages as it takes, and prints them; the
  // document's units are pixels at documentDpi to the inch. False when the
  // printer failed (nothing can be drawn on it or it ended in error).
  bool (*printPages)(QPrinter* printer, QTextDocument* pages, double documentDpi,
                     const PageDecor& decor);
};

using PrintFunctionsGetter = const PrintFunctions* (*)();
constexpr char kPrintModule[] = "lexvra-print";
constexpr char kPrintFunctionsSymbol[] = "lexvra_print_functions_v2";

// The module's functions, loading it on the first call; nullptr when it
// cannot be loaded.
const PrintFunctions* LoadPrintFunctions();

}  // namespace lexvra
