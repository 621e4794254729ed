// SearchEdit: the search bar's edits 1033 and 1034. A single-line edit whose
// navigation keys go to the panes: Up, Down, Home, End, Page Up and Page Down
// move the headword list, or with Shift scroll the entry pane; Escape and
// Delete empty the edit. Every other key is the plain edit's.
#pragma once

#include <QLineEdit>

namespace lexvra {

class SearchEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit SearchEdit(QWidget* parent = nullptr);
  Q_DISABLE_COPY(SearchEdit)

  // Typed letters become lower case (edit 1034).
  void SetLowerCase(bool on) { m_lowerCase = on; }

  // Shows text the program wrote (a looked-up word, a saved term): exactly
  // one changed(), also when the text stays the same, and no typed(), so it
  // starts no search. Every other change of the text is the user's.
  void ShowText(const QString& text);

  // Selects the whole text and gives the edit the focus.
  void SelectAllAndFocus();

 signals:
  // The text changed: once for every change, typed or shown.
  void changed();
  // The user changed the text: typing, a paste, Escape or Delete, letters
  // typed into the panes. The search follows it.
  void typed();
  // A navigation key for the list (toEntryPane false) or the entry pane.
  void navigationKey(int key, bool toEntryPane);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool m_lowerCase = false;
};

}  // namespace lexvra
