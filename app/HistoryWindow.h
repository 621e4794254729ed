// HistoryWindow: the History list, a small window beside the main window:
// the entries shown, newest first, each with the time it was shown; choosing
// one shows it. It also holds the "Keep history" setting, "Clear history"
// and the export of the list as flashcards. It renders what the browse
// session holds and reports what the user does; the main window acts.
#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace lexvra {

class BrowseHistory;

class HistoryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HistoryWindow(QWidget* parent = nullptr);
  Q_DISABLE_COPY(HistoryWindow)

  // Shows the items of history (times in the local time zone) and the
  // setting.
  void Render(const BrowseHistory& history, bool keep);

 signals:
  void itemChosen(int index);
  void clearRequested();
  void keepChanged(bool on);
  void exportRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTreeWidget* m_list = nullptr;
  QCheckBox* m_keep = nullptr;
  QPushButton* m_clear = nullptr;
  QPushButton* m_export = nullptr;
};

}  // namespace lexvra
