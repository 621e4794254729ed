// What the copy and print dialog needs from the window that opens it. The
// main window implements it; the dialog knows nothing else of the program.
// Every call comes on the user-interface thread.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace lexvra {

class CopyPrintHost {
 public:
  virtual ~CopyPrintHost() = default;

  // The dialog is about to put text on the clipboard: the clipboard watch
  // must not look up the change this makes.
  virtual void IgnoreNextClipboardChange() = 0;

  // Shows a message box with an OK button; `warning` gives it the warning
  // icon.
  virtual void ShowMessage(QWidget* parent, const QString& text, bool warning) = 0;

  // Makes the push button of control `id` (CopyPrintDialog::kCopy, kPrint,
  // kCancel) with its faces and tooltip, or returns nullptr for a plain
  // button with the text of its command.
  virtual QPushButton* MakeButton(int id, QWidget* parent) = 0;
};

}  // namespace lexvra
