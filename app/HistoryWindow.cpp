/*
 * Builds a small tool window with a two-column list, a check box and two buttons, and turns clicks
 * and keys into signals. Render is the way data comes in: it rebuilds the whole list from the
 * history and sets the check box. Nothing here changes the history, so the owner acts on a signal
 * and calls Render again to show the result.
 */
#include "app/HistoryWindow.h"

#include "app/core/BrowseHistory.h"

#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lexvra {

HistoryWindow::HistoryWindow(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("historyWindow"));
  setWindowTitle(QStringLiteral("History"));
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QStringLiteral("historyList"));
  m_list->setColumnCount(2);
  m_list->setHeaderLabels({QStringLiteral("Entry"), QStringLiteral("Shown")});
  m_list->setRootIsDecorated(false);
  // Spares the tree measuring every row; it holds as long as each row is a single line of text.
  m_list->setUniformRowHeights(true);
  m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  m_keep = new QCheckBox(QStringLiteral("&Keep history"), this);
  m_keep->setObjectName(QStringLiteral("keepHistoryBox"));
  m_clear = new QPushButton(QStringLiteral("&Clear history"), this);
  m_clear->setObjectName(QStringLiteral("clearHistoryButton"));
  m_export = new QPushButton(QStringLiteral("&Export cards..."), this);
  m_export->setObjectName(QStringLiteral("exportHistoryButton"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_keep);
  buttons->addStretch();
  buttons->addWidget(m_export);
  buttons->addWidget(m_clear);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_list);
  layout->addLayout(buttons);
  resize(360, 420);

  // A click or Enter on an item shows it.
  auto choose = [this](QTreeWidgetItem* item) {
    // The row number doubles as the index into the history's items, since Render adds them in
    // order. The owner may call Render while this signal runs, which deletes the item, so item
    // must not be used after the emit.
    if (item) emit itemChosen(m_list->indexOfTopLevelItem(item));
  };
  connect(m_list, &QTreeWidget::itemClicked, this, choose);
  connect(m_list, &QTreeWidget::itemActivated, this, choose);
  connect(m_clear, &QPushButton::clicked, this, &HistoryWindow::clearRequested);
  connect(m_export, &QPushButton::clicked, this, &HistoryWindow::exportRequested);
  connect(m_keep, &QCheckBox::toggled, this, &HistoryWindow::keepChanged);
}

void HistoryWindow::Render(const BrowseHistory& history, bool keep) {
  const QSignalBlocker blockList(m_list);
  // setChecked emits toggled when the state changes; unblocked, a mere repaint would reach the
  // owner as the user changing the setting.
  const QSignalBlocker blockKeep(m_keep);
  m_list->clear();
  QList<QTreeWidgetItem*> items;
  for (const HistoryItem& item : history.Items()) {
    const QDateTime when = QDateTime::fromSecsSinceEpoch(item.time).toLocalTime();
    items << new QTreeWidgetItem(
        {QString::fromStdString(item.word), QLocale().toString(when, QLocale::ShortFormat)});
  }
  // The list takes ownership of the items here, in one insertion instead of one per row.
  m_list->addTopLevelItems(items);
  // Every Render moves the current row back to the first one, whatever was selected before.
  if (!items.isEmpty()) m_list->setCurrentItem(items.first());
  m_keep->setChecked(keep);
  m_clear->setEnabled(!items.isEmpty());
  m_export->setEnabled(!items.isEmpty());
}

// A plain QWidget does not close on Escape as a QDialog does. Closing only hides the window, which
// can be shown again.
void HistoryWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace lexvra
