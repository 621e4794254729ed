// CopyPrintDialog: shows an entry's rich text (EntryToRichText) formatted in
// a read-only browser, and copies the selection, or the whole entry when
// nothing is selected, to the clipboard, or prints it. Modal; closes itself
// after a copy, after a print that ran (or failed), and on Cancel. Keys reach
// it through its accelerators (Alt+C, Alt+P, Alt+X); Escape and Enter do not
// close it. Everything it needs from the program comes through
// CopyPrintHost.
#pragma once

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

  // Prints the selection, or the whole text, onto a printer that is set up;
  // one-inch margins, as many pages as it takes. False when the printer
  // failed (nothing can be drawn on it or it ended in error), or when the
  // print module cannot be loaded.
  bool PrintTo(QPrinter* printer);

  // Replaces the system print dialog (tests print to a file without it).
  // An empty chooser restores the print dialog.
  void SetPrinterChooser(PrinterChooser chooser) { m_chooser = std::move(chooser); }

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

  std::string m_rtf;
  RtfDocument m_model;
  CopyPrintHost* m_host;
  QTextDocument* m_document = nullptr;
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
