#include "controls/WordEntryEdit.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace lexvra {

QString GamesForbiddenCharacters() {
  return QStringLiteral("%'*\"+?><:\\");
}

WordEntryEdit::WordEntryEdit(int maximumLength, const QString& forbidden, QWidget* parent)
    : QLineEdit(parent), m_maximumLength(maximumLength), m_forbidden(forbidden) {
  // Whatever changes the text (setText, a paste from the context menu or the
  // middle button, a drop) is brought into line at once.
  connect(this, &QLineEdit::textChanged, this, [this] { BringIntoLine(); });
}

void WordEntryEdit::SetMaximumLength(int length) {
  if (length == m_maximumLength) return;
  m_maximumLength = length;
  BringIntoLine();
}

QString WordEntryEdit::ValidText(const QString& text) const {
  QString valid = m_maximumLength > 0 ? text.left(m_maximumLength) : text;
  for (const QChar c : m_forbidden) valid.remove(c);
  return valid;
}

bool WordEntryEdit::AcceptsTyped(QChar ch) const {
  const char16_t u = ch.unicode();
  if (u < 0x20) return true;  // control characters keep their meaning
  const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
  return letter && !m_forbidden.contains(ch);
}

void WordEntryEdit::BringIntoLine() {
  if (m_cleaning) return;
  const QString now = text();
  const QString valid = ValidText(now);
  if (valid == now) return;
  const int caret = qMin(cursorPosition(), int(valid.size()));
  m_cleaning = true;
  setText(valid);
  setCursorPosition(caret);
  m_cleaning = false;
}

void WordEntryEdit::Paste() {
  const int start = selectionStart();
  const int length = selectedText().size();
  const int caret = cursorPosition();
  m_cleaning = true;  // clean up here, where the old selection is known
  paste();
  m_cleaning = false;
  const QString now = text();
  const QString valid = ValidText(now);
  if (valid == now) return;
  m_cleaning = true;
  setText(valid);
  if (start >= 0 && length > 0)
    setSelection(qMin(start, int(valid.size())),
                 qMin(length, int(valid.size()) - qMin(start, int(valid.size()))));
  else
    setCursorPosition(qMin(caret, int(valid.size())));
  m_cleaning = false;
}

void WordEntryEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    if (!isReadOnly()) Paste();
    event->accept();
    return;
  }
  const Qt::KeyboardModifiers chord =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const QString typed = event->text();
  if (chord || typed.size() != 1 || typed[0].unicode() < 0x20 || typed[0].unicode() == 0x7F) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  if (isReadOnly() || !AcceptsTyped(typed[0])) return;
  const QString ch = m_lowerCase ? typed.toLower() : typed;
  if (m_maximumLength > 0 && text().size() >= m_maximumLength) {
    // Typing over: the character at the caret is replaced, as one undoable
    // change; at the end of a full box the letter is dropped.
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    if (at >= m_maximumLength) return;
    setSelection(at, 1);
  }
  insert(ch);
}

}  // namespace lexvra
