// CopyPrintDialog: shows an entry's rich text (EntryToRichText) formatted in
// a read-only browser, and copies the selection, or the whole entry when
// nothing is selected, to the clipboard, or prints it. Modal; closes itself
// after a copy, after a print that ran (or failed), and on Cancel. Keys reach
// it through its accelerators (Alt+C, Alt+P, Alt+X); Escape and Enter do not
// close it. Everything it needs from the program comes through
// CopyPrintHost.
#pragma once

#include "presentation/Palette.h"
#include "presentation/RtfDocument.h"
#include "presentation/widgets/Printing.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace lexvra {

class CopyPrintHost;

class CopyPrintDialog : public QDialog {
  Q_OBJECT
 public:
  // Control numbers, as the buttons' commands.
  static constexpr int kCancel = 1;
  static constexpr int kCopy = 1009;
  static constexpr int kPrint = 1017;
  static constexpr int kHint = 1077;
  static constexpr int kText = 1000;

  static constexpr int kMinimumWidth = 445;
  static constexpr int kMinimumHeight = 190;

  // rtf is the entry's rich text, kept for copying the whole entry.
  CopyPrintDialog(const std::string& rtf, const QString& caption, CopyPrintHost* host,
                  QWidget* parent = nullptr);
  ~CopyPrintDialog() override;
  Q_DISABLE_COPY(CopyPrintDialog)

  void RunCommand(int id);
  void Copy();
  void Print();

  // The entry's headword: it heads every printed page and names the printed
  // document (and so the file of a PDF).
  void SetHeadword(const QString& headword) { m_headword = headword; }

  // Prints the selection, or the whole text, onto a printer that is set up;
  // one-inch margins, as many pages as it takes, each headed by the
  // headword and footed by "page N of M"; no section heading is left at the
  // foot of a page. False when the printer failed (nothing can be drawn on
  // it or it ended in error), or when the print module cannot be loaded.
  bool PrintTo(QPrinter* printer);

  // Replaces the system print dialog (tests print to a file without it).
  // An empty chooser restores the print dialog.
  void SetPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

  // The palette the dialog draws with (the light table until told). The
  // entry shows in its colours; what is copied and printed keeps the rich
  // text's own.
  void SetColours(const Palette& palette);

  QTextBrowser* TextView() const { return m_text; }
  const RtfDocument& Model() const { return m_model; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPushButton* AddButton(int id, const char* name, const QString& text);
  void LayOut();
  static int AcceleratorCommand(const QKeyEvent* event);
  // Breaks the page before every section heading that the layout leaves as
  // the last line of a page (the page is the document's page size high).
  static void KeepHeadingsWithTheirText(const RtfDocument& doc, QTextDocument* pages);

  std::string m_rtf;
  RtfDocument m_model;
  QString m_headword;
  CopyPrintHost* m_host;
  // The entry as shown, in the palette's inks; copies and prints take the
  // entry as written (m_model).
  QTextDocument* m_shown = nullptr;
  const Palette* m_colours = &PaletteOf(PaletteKind::Light);
  QTextBrowser* m_text = nullptr;
  QLabel* m_hint = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_cancel = nullptr;
  PrinterChooser m_chooser;
  bool m_filtering = false;
  bool m_swallowRelease = false;
};

}  // namespace lexvra
