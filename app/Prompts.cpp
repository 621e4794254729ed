/*
 * Routes three kinds of question through one function, Ask, which gives them to an installed hook
 * or else to a Qt dialog. The public functions differ only in the request they build, and each
 * uses *answer both as the value offered and as the place for the result.
 */
#include "app/Prompts.h"

#include <QFileDialog>
#include <QInputDialog>

namespace lexvra {
namespace {

// A function-local static is built on first use, so a hook can be installed even during static
// initialisation.
PromptHook& Hook() {
  static PromptHook hook;
  return hook;
}

bool Ask(QWidget* parent, const PromptRequest& request, QString* answer) {
  // The hook's result is returned as it is: the blank check and the guarded write below apply only
  // to real dialogs.
  if (Hook()) return Hook()(request, answer);
  QString value;
  bool ok = false;
  switch (request.kind) {
    case PromptRequest::Kind::Text:
      value = QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal,
                                    request.value, &ok);
      // Blank text counts as Cancel, but accepted text keeps its outer spaces.
      ok = ok && !value.trimmed().isEmpty();
      break;
    case PromptRequest::Kind::OpenFile:
      value = QFileDialog::getOpenFileName(parent, request.title, request.value, request.label);
      // The file dialogs have no ok flag; an empty name is how they report Cancel.
      ok = !value.isEmpty();
      break;
    case PromptRequest::Kind::SaveFile:
      value = QFileDialog::getSaveFileName(parent, request.title, request.value, request.label);
      ok = !value.isEmpty();
      break;
  }
  if (ok) *answer = value;
  return ok;
}

}  // namespace

PromptHook SetPromptHook(PromptHook hook) {
  PromptHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

bool AskText(QWidget* parent, const QString& title, const QString& label, QString* answer) {
  // *answer is read before anything is asked, so it must point to a valid string, empty for no
  // suggestion. The request holds its own copy, which stays intact when the answer is written.
  return Ask(parent, {PromptRequest::Kind::Text, title, label, *answer}, answer);
}

bool AskOpenFile(QWidget* parent, const QString& title, const QString& filter, QString* answer) {
  return Ask(parent, {PromptRequest::Kind::OpenFile, title, filter, *answer}, answer);
}

bool AskSaveFile(QWidget* parent, const QString& title, const QString& filter, QString* answer) {
  return Ask(parent, {PromptRequest::Kind::SaveFile, title, filter, *answer}, answer);
}

}  // namespace lexvra
