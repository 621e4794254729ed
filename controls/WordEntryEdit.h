// WordEntryEdit: a one-line box that takes letters only, never more than a
// maximum number of characters, and cleans up text that arrives by pasting,
// dropping or being set by the program. The games window's letter box.
//
// Typed characters: of the printable ones only the letters A-Z and a-z
// pass (and not when they are among the forbidden characters); control
// keys (Backspace, the arrows, shortcuts) keep the plain edit's handling.
// With the box full, a letter types over the character at the caret, or is
// dropped with the caret at the end. Pasted or set text is only cut to the
// maximum length and cleared of the forbidden characters; other characters
// stay.
#pragma once

#include <QLineEdit>
#include <QString>

namespace lexvra {

class WordEntryEdit : public QLineEdit {
  Q_OBJECT

 public:
  // maximumLength 0: no limit.
  explicit WordEntryEdit(int maximumLength = 0, const QString& forbidden = QString(),
                         QWidget* parent = nullptr);
  Q_DISABLE_COPY(WordEntryEdit)

  // When the length differs from the current one, stores it and cuts the
  // text to it.
  void SetMaximumLength(int length);
  int MaximumLength() const { return m_maximumLength; }
  const QString& Forbidden() const { return m_forbidden; }

  // Letters typed in a lower-case box are turned into small letters.
  void SetLowerCase(bool on) { m_lowerCase = on; }

  // The text cut to the maximum length with every forbidden character
  // removed.
  QString ValidText(const QString& text) const;

  // Whether a typed character may enter the box (before the length rule).
  bool AcceptsTyped(QChar ch) const;

  // Pastes the clipboard, then cleans the text up, keeping the selection
  // that was there before the paste when anything had to be removed.
  void Paste();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BringIntoLine();

  int m_maximumLength = 0;
  QString m_forbidden;
  bool m_lowerCase = false;
  bool m_cleaning = false;
};

// The ten characters the games' letter box refuses: % ' * " + ? > < : and
// the backslash.
QString GamesForbiddenCharacters();

}  // namespace lexvra
