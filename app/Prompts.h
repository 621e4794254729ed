// The questions the word-list and history windows ask (a name, a file to
// read or write) go through these functions, so that a test can answer them
// instead of a user, as message boxes go through ShowMessageBox.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace lexvra {

struct PromptRequest {
  enum class Kind { Text, OpenFile, SaveFile };
  Kind kind = Kind::Text;
  QString title;
  QString label;  // Text: the question; files: the file types, as a filter
  QString value;  // the text or file name offered
};

// A hook answers instead of the user: true with *answer, or false for
// Cancel.
using PromptHook = std::function<bool(const PromptRequest&, QString* answer)>;

// Installs hook and returns the previous one; an empty hook asks the user.
PromptHook SetPromptHook(PromptHook hook);

// Asks for a line of text (QInputDialog) or a file name (QFileDialog).
// False when the user cancels; *answer is then unchanged.
bool AskText(QWidget* parent, const QString& title, const QString& label, QString* answer);
bool AskOpenFile(QWidget* parent, const QString& title, const QString& filter, QString* answer);
bool AskSaveFile(QWidget* parent, const QString& title, const QString& filter, QString* answer);

}  // namespace lexvra
