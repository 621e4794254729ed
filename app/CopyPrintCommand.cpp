/*
 * Exports one entry as rich text and runs a modal dialog that copies or prints it. The export
 * comes first, so a failed one ends the command before a dialog exists. The dialog calls back
 * through a host object for its buttons, its message boxes and the clipboard mark it leaves in the
 * shared AppState.
 */
#include "app/CopyPrintCommand.h"

#include "app/AppState.h"
#include "app/MessageBox.h"
#include "app/WindowPalette.h"
#include "app/core/CardExport.h"
#include "app/core/Commands.h"
#include "controls/BitmapButton.h"
#include "engine/DictionaryFile.h"
#include "presentation/RichText.h"
#include "presentation/widgets/CopyPrintDialog.h"
#include "presentation/widgets/CopyPrintHost.h"

#include <string>

namespace lexvra {

const char kCopyPrintCaption[] = "Copy or print the entry";

namespace {

class DialogHost : public CopyPrintHost {
 public:
  explicit DialogHost(AppState& state) : m_state(state) {}

  // Assigned, not added to: two copies in a row still leave the count at 1.
  void IgnoreNextClipboardChange() override { m_state.ignoreClipboardCount = 1; }

  void ShowMessage(QWidget* parent, const QString& text, bool warning) override {
    ShowMessageBox(parent, text, QString(), warning ? QMessageBox::Warning : QMessageBox::NoIcon);
  }

  // Finds the face and tooltip by id. An id without a row in the table gives null, so a new dialog
  // button needs a row here.
  QPushButton* MakeButton(int id, QWidget* parent) override {
    struct Button {
      int id;
      ButtonFaces faces;
      const char* tooltip;
    };
    static const Button kButtons[] = {
        {CopyPrintDialog::kCopy, face::kCopy, "Copy (Alt+C)"},
        {CopyPrintDialog::kPrint, face::kPrint, "Print (Alt+P)"},
        {CopyPrintDialog::kCancel, face::kCancel, "Cancel (Alt+X)"},
    };
    for (const Button& f : kButtons) {
      if (f.id != id) continue;
      auto* button = new BitmapButton(parent);
      // The normal face serves as the disabled face too.
      button->SetFaces(f.faces.normal, f.faces.pressed, f.faces.hover, f.faces.normal, 0, 0,
                       BitmapButton::Natural, false, 0);
      button->SetTooltipText(QString::fromLatin1(f.tooltip));
      return button;
    }
    return nullptr;
  }

 private:
  AppState& m_state;
};

}  // namespace

void RunCopyPrintDialog(QWidget* parent, DictionaryFile& dict, int32_t entry, AppState& state,
                        const WindowPalette* colours) {
  std::string rtf;
  if (EntryToRichText(dict, entry, &rtf) != DictStatus::Ok) return;
  // Declared before the dialog, which keeps its address, so that it is destroyed after it.
  DialogHost host(state);
  CopyPrintDialog dialog(rtf, QString::fromLatin1(kCopyPrintCaption), &host, parent);
  dialog.SetHeadword(QString::fromStdString(EntryWord(dict, entry)));
  if (colours) {
    dialog.SetColours(colours->Current());
    // The dialog is the connection's context: Qt drops the connection when the dialog is
    // destroyed, so the captured reference cannot be called later.
    QObject::connect(colours, &WindowPalette::changed, &dialog,
                     [&dialog, colours] { dialog.SetColours(colours->Current()); });
  }
  dialog.exec();
}

}  // namespace lexvra
