/*
 * Exports one entry as rich text and shows it in a modal dialog with copy and print buttons. The
 * dialog calls back through a small host object that builds its buttons, shows its messages and
 * marks the next clipboard change in the shared AppState as the program's own.
 */
#include "app/CopyPrintCommand.h"

#include "app/AppState.h"
#include "app/MessageBox.h"
#include "controls/BitmapButton.h"
#include "engine/DictionaryFile.h"
#include "presentation/RichText.h"
#include "presentation/widgets/CopyPrintDialog.h"
#include "presentation/widgets/CopyPrintHost.h"

#include <string>

namespace lexvra {

// The extern declaration in the header gives this array external linkage; without it, a const at
// namespace scope would be local to this source.
const char kCopyPrintCaption[] = "Copy or print the entry";

namespace {

class DialogHost : public CopyPrintHost {
 public:
  explicit DialogHost(AppState& state) : m_state(state) {}

  // The count is set and not added to, so several calls in a row still leave it at 1.
  void IgnoreNextClipboardChange() override { m_state.ignoreClipboardCount = 1; }

  void ShowMessage(QWidget* parent, const QString& text, bool warning) override {
    ShowMessageBox(parent, text, QString(), warning ? QMessageBox::Warning : QMessageBox::NoIcon);
  }

  // Looks the id up in a fixed table and returns null for an id that is not there. The new button
  // belongs to parent, which deletes it.
  QPushButton* MakeButton(int id, QWidget* parent) override {
    struct Faces {
      int id, normal, pressed, hover;
      const char* tooltip;
    };
    static const Faces kFaces[] = {
        {CopyPrintDialog::kCopy, 218, 219, 217, "Copy (Alt+C)"},
        {CopyPrintDialog::kPrint, 358, 356, 357, "Print (Alt+P)"},
        {CopyPrintDialog::kCancel, 363, 365, 364, "Cancel (Alt+X)"},
    };
    for (const Faces& f : kFaces) {
      if (f.id != id) continue;
      auto* button = new BitmapButton(parent);
      // The normal face serves as the disabled face too.
      button->SetFaces(f.normal, f.pressed, f.hover, f.normal, 0, 0, BitmapButton::Natural, false,
                       0);
      button->SetTooltipText(QString::fromLatin1(f.tooltip));
      return button;
    }
    return nullptr;
  }

 private:
  AppState& m_state;
};

}  // namespace

void RunCopyPrintDialog(QWidget* parent, DictionaryFile& dict, int32_t entry, AppState& state) {
  std::string rtf;
  // The export comes first, so an entry that fails leaves no half-built dialog on screen.
  if (EntryToRichText(dict, entry, &rtf) != DictStatus::Ok) return;
  // The host is declared before the dialog and so is destroyed after it; the dialog holds a
  // pointer to it.
  DialogHost host(state);
  CopyPrintDialog dialog(rtf, QString::fromLatin1(kCopyPrintCaption), &host, parent);
  dialog.exec();
}

}  // namespace lexvra
