/*
 * Turns each call into a request that goes to the installed hook or, without one, to a modal
 * QMessageBox that blocks until it is closed.
 */
#include "app/MessageBox.h"

#include <QCoreApplication>
#include <QWidget>

namespace lexvra {

namespace {
// Built on the first call, so a hook can be installed even during static initialisation.
MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}
}  // namespace

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook) {
  MessageBoxHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption,
                   QMessageBox::Icon icon) {
  MessageBoxRequest request{text, caption, icon};
  if (request.caption.isEmpty()) request.caption = QCoreApplication::applicationName();
  if (Hook()) return Hook()(request);
  QMessageBox box(icon, request.caption, text, QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("messageBox"));
  return box.exec();
}

}  // namespace lexvra
