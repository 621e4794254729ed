// Every message box of the program goes through ShowMessageBox, so that a
// test can capture the boxes instead of blocking on them.
#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace lexvra {

struct MessageBoxRequest {
  QString text;
  QString caption;  // the application's name when none is given
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// A hook receives the box instead of the user and returns the button
// pressed (QMessageBox::Ok by default).
using MessageBoxHook = std::function<int(const MessageBoxRequest&)>;

// Installs hook and returns the previous one; an empty hook shows real boxes.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);

// Shows a modal box with an OK button. The caption defaults to the
// application's name ("lexvra").
int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
                   QMessageBox::Icon icon = QMessageBox::NoIcon);

}  // namespace lexvra
