// WordListsWindow: the user's word lists, a small window beside the main
// window: the lists (the one chosen is the current list, where the star
// adds), the words of the list chosen (choosing one shows its entry), and
// the commands that make, rename, delete, import and export lists. It
// renders the lists the browse session holds and reports what the user asks
// for; names and files are asked through app/Prompts.h.
#pragma once

#include <QWidget>

class QComboBox;
class QListWidget;
class QPushButton;

namespace lexvra {

class WordLists;

class WordListsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit WordListsWindow(QWidget* parent = nullptr);
  Q_DISABLE_COPY(WordListsWindow)

  void Render(const WordLists& lists);

 signals:
  void listChosen(const QString& name);
  void wordChosen(const QString& list, int index);
  void createRequested(const QString& name);
  void renameRequested(const QString& from, const QString& to);
  void deleteRequested(const QString& name);
  void removeWordRequested(const QString& list, int index);
  void importRequested(const QString& list, const QString& path);
  void exportRequested(const QString& list, const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString CurrentName() const;

  QComboBox* m_lists = nullptr;
  QListWidget* m_words = nullptr;
  QPushButton* m_new = nullptr;
  QPushButton* m_rename = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_import = nullptr;
  QPushButton* m_export = nullptr;
};

}  // namespace lexvra
