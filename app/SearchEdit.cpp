#include "app/SearchEdit.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace lexvra {

SearchEdit::SearchEdit(QWidget* parent) : QLineEdit(parent) {
  // Every change of the text that ShowText does not make is the user's.
  connect(this, &QLineEdit::textChanged, this, [this] {
    emit changed();
    emit typed();
  });
}

void SearchEdit::ShowText(const QString& text) {
  {
    // Blocked, the edit's own textChanged reaches neither signal.
    const QSignalBlocker blocker(this);
    setText(text);
  }
  emit changed();
}

void SearchEdit::SelectAllAndFocus() {
  setFocus(Qt::TabFocusReason);
  selectAll();
}

void SearchEdit::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      emit navigationKey(event->key(), event->modifiers() & Qt::ShiftModifier);
      event->accept();
      return;
    case Qt::Key_Escape:
    case Qt::Key_Delete:
      // The whole text goes, wherever the caret is.
      selectAll();
      // Deletes the selection as one edit, so a filled box sends one changed() and an empty one
      // none.
      del();
      event->accept();
      return;
    default:
      break;
  }
  if (m_lowerCase && event->text() != event->text().toLower()) {
    QKeyEvent lowered(event->type(), event->key(), event->modifiers(), event->text().toLower(),
                      event->isAutoRepeat(), ushort(event->count()));
    QLineEdit::keyPressEvent(&lowered);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace lexvra
