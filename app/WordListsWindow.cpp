/*
 * Shows the word lists and turns clicks into requests, without changing a list itself. The
 * constructor builds the widgets and connects them to the signals; Render fills them from a
 * WordLists, and has to be called again after a change for the window to show it. The list names
 * and row numbers sent with the signals are read from the widgets, so they refer to the lists as
 * last rendered.
 */
#include "app/WordListsWindow.h"

#include "app/Prompts.h"
#include "app/core/WordLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace lexvra {

WordListsWindow::WordListsWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("wordListsWindow"));
  setWindowTitle(QStringLiteral("Word lists"));
  m_lists = new QComboBox(this);
  m_lists->setObjectName(QStringLiteral("listChooser"));
  m_lists->setAccessibleName(QStringLiteral("Current word list"));
  m_words = new QListWidget(this);
  m_words->setObjectName(QStringLiteral("listWords"));
  auto button = [this](const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    return b;
  };
  m_new = button("newListButton", QStringLiteral("&New..."));
  m_rename = button("renameListButton", QStringLiteral("&Rename..."));
  m_delete = button("deleteListButton", QStringLiteral("&Delete"));
  m_remove = button("removeWordButton", QStringLiteral("Re&move word"));
  m_import = button("importListButton", QStringLiteral("&Import..."));
  m_export = button("exportListButton", QStringLiteral("E&xport..."));

  auto* buttons = new QGridLayout;
  buttons->addWidget(m_new, 0, 0);
  buttons->addWidget(m_rename, 0, 1);
  buttons->addWidget(m_delete, 0, 2);
  buttons->addWidget(m_remove, 1, 0);
  buttons->addWidget(m_import, 1, 1);
  buttons->addWidget(m_export, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_lists);
  layout->addWidget(m_words);
  layout->addLayout(buttons);
  resize(340, 420);

  connect(m_lists, &QComboBox::textActivated, this, &WordListsWindow::listChosen);
  // Both signals below lead here, so one gesture can report the same row twice where a single
  // click also activates items.
  auto choose = [this](QListWidgetItem* item) {
    if (item) emit wordChosen(CurrentName(), m_words->row(item));
  };
  connect(m_words, &QListWidget::itemClicked, this, choose);
  connect(m_words, &QListWidget::itemActivated, this, choose);
  connect(m_new, &QPushButton::clicked, this, [this] {
    QString name;
    if (AskText(this, QStringLiteral("New word list"), QStringLiteral("Name of the new list:"),
                &name))
      emit createRequested(name);
  });
  connect(m_rename, &QPushButton::clicked, this, [this] {
    QString name = CurrentName();
    // AskText writes its answer to name, so the old one is kept here.
    const QString from = name;
    if (!from.isEmpty() &&
        AskText(this, QStringLiteral("Rename word list"), QStringLiteral("New name:"), &name))
      emit renameRequested(from, name);
  });
  connect(m_delete, &QPushButton::clicked, this, [this] {
    if (!CurrentName().isEmpty()) emit deleteRequested(CurrentName());
  });
  connect(m_remove, &QPushButton::clicked, this, [this] {
    // The row is -1 while no word is current, as after Render has refilled the list, even though
    // the button is enabled.
    if (m_words->currentRow() >= 0) emit removeWordRequested(CurrentName(), m_words->currentRow());
  });
  connect(m_import, &QPushButton::clicked, this, [this] {
    QString path;
    // Import stays enabled with no list at all, so the list name sent may be empty.
    if (AskOpenFile(this, QStringLiteral("Import words"),
                    QStringLiteral("Words, one a line (*.txt);;All files (*)"), &path))
      emit importRequested(CurrentName(), path);
  });
  connect(m_export, &QPushButton::clicked, this, [this] {
    QString path;
    // Only the path is passed on, not the filter chosen in the dialog.
    if (!CurrentName().isEmpty() &&
        AskSaveFile(this, QStringLiteral("Export word list"),
                    QStringLiteral("Anki package (*.apkg);;CSV (*.csv);;Words, one a line (*.txt)"),
                    &path))
      emit exportRequested(CurrentName(), path);
  });
}

QString WordListsWindow::CurrentName() const {
  return m_lists->currentText();
}

void WordListsWindow::Render(const WordLists& lists) {
  // Keeps the refill below from reaching the connections as if the user had acted.
  const QSignalBlocker blockLists(m_lists);
  const QSignalBlocker blockWords(m_words);
  m_lists->clear();
  for (const WordList& l : lists.Lists()) m_lists->addItem(QString::fromStdString(l.name));
  const QString current = QString::fromStdString(lists.Current());
  // The first addItem made item 0 current, so the choice is set anew; a name that is not found
  // gives -1, which leaves CurrentName() empty.
  m_lists->setCurrentIndex(m_lists->findText(current));
  m_words->clear();
  // Rows follow the order of l->words, so a row number is also the word's index in its list.
  if (const WordList* l = lists.Find(lists.Current()))
    for (const ListWord& w : l->words) m_words->addItem(QString::fromStdString(w.word));
  const bool any = !lists.Lists().empty();
  for (QPushButton* b : {m_rename, m_delete, m_export}) b->setEnabled(any);
  m_remove->setEnabled(m_words->count() > 0);
}

// Keys that the focused child leaves unhandled arrive here; a plain QWidget does not close on
// Escape by itself.
void WordListsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace lexvra
