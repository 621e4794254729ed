// What the main window keeps for the user, driven as a user drives it on the
// small test dictionary: the suggestion line and its links, the star and
// the word lists, the History window, and both files across a restart.
#include "tests/app/AppTestSupport.h"

#include "app/HistoryWindow.h"
#include "app/MainDialog.h"
#include "app/Prompts.h"
#include "app/SearchEdit.h"
#include "app/WordListsWindow.h"
#include "controls/BitmapButton.h"
#include "presentation/widgets/CHeadView2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace lexvra;
using namespace lexvra::testing;

namespace {

QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class KeptWordsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void aWordWithoutAnEntryShowsTheSuggestionLine();
  void theStarPutsTheEntryInTheWordListAndTakesItOut();
  void theHistoryWindowShowsWhatWasShownAndShowsItAgain();
  void historyAndWordListsSurviveARestart();
  void wordListsAreMadeChosenAndExported();

 private:
  std::unique_ptr<MainDialog> Open() { return OpenTestWindow(m_dictionary, m_settings, 7); }
  void TypeOver(MainDialog& window, const QString& text) {
    QTest::keyClick(window.SearchText(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.SearchText(), text);
  }
  BitmapButton* Button(MainDialog& window, const char* name) {
    return window.findChild<BitmapButton*>(QString::fromLatin1(name));
  }
  QString Star(MainDialog& window) { return Button(window, "starButton")->accessibleDescription(); }

  QTemporaryDir m_dir;
  QString m_dictionary;
  QString m_settings;
  std::unique_ptr<BoxRecorder> m_boxes;
  QStringList m_answers;  // what the prompts answer, in turn
  PromptHook m_previousPrompt;
};

void KeptWordsTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
}

void KeptWordsTest::init() {
  m_settings = m_dir.filePath(QStringLiteral("lexvra.ini"));
  for (const char* name : {"lexvra.ini", "history.txt", "wordlists.txt"})
    QFile::remove(m_dir.filePath(QString::fromLatin1(name)));
  m_boxes = std::make_unique<BoxRecorder>();
  m_previousPrompt = SetPromptHook([this](const PromptRequest&, QString* answer) {
    if (m_answers.isEmpty()) return false;
    *answer = m_answers.takeFirst();
    return true;
  });
}

void KeptWordsTest::cleanup() {
  SetPromptHook(std::move(m_previousPrompt));
  m_boxes.reset();
}

void KeptWordsTest::aWordWithoutAnEntryShowsTheSuggestionLine() {
  auto window = Open();
  QLabel* line = window->SuggestionLine();
  TypeOver(*window, QStringLiteral("abbey"));
  QVERIFY(!line->isVisible());
  TypeOver(*window, QStringLiteral("abbye"));
  QTRY_VERIFY(line->isVisible());
  QVERIFY2(
      line->text().startsWith(QStringLiteral("No entry for \u201Cabbye\u201D. Did you mean: ")),
      qPrintable(line->text()));
  QVERIFY(line->text().contains(QStringLiteral("<a href=\"0\">abbey</a>")));
  // The line sits above the panes, which make room for it.
  QVERIFY(line->geometry().bottom() < window->EntryPane()->mapTo(window.get(), QPoint(0, 0)).y());

  // The link shows its entry, with the word in the search box.
  emit line->linkActivated(QStringLiteral("0"));
  QCOMPARE(window->EntryPane()->CurrentEntry(), 2);
  QCOMPARE(window->SearchText()->text(), QStringLiteral("abbey"));
  QVERIFY(!line->isVisible());

  // From the keyboard: Ctrl+1 is the first suggestion.
  TypeOver(*window, QStringLiteral("zebrra"));
  QTRY_VERIFY(line->isVisible());
  QTest::keyClick(window->SearchText(), Qt::Key_1, Qt::ControlModifier);
  QCOMPARE(window->EntryPane()->CurrentEntry(), 10);
  QVERIFY(m_boxes->texts.isEmpty());
}

void KeptWordsTest::theStarPutsTheEntryInTheWordListAndTakesItOut() {
  auto window = Open();
  TypeOver(*window, QStringLiteral("pear"));
  QCOMPARE(Star(*window), QStringLiteral("Not in the word list"));
  QTest::mouseClick(Button(*window, "starButton"), Qt::LeftButton);
  QCOMPARE(Star(*window), QStringLiteral("In the word list"));
  const QString lists = m_dir.filePath(QStringLiteral("wordlists.txt"));
  QVERIFY2(ReadText(lists).contains(QStringLiteral("list\tFavourites\nword\t9\tpear\n")),
           qPrintable(ReadText(lists)));
  // Another entry has no star; coming back, pear has it again.
  TypeOver(*window, QStringLiteral("zebra"));
  QCOMPARE(Star(*window), QStringLiteral("Not in the word list"));
  TypeOver(*window, QStringLiteral("pear"));
  QCOMPARE(Star(*window), QStringLiteral("In the word list"));
  // Alt+K takes it out again.
  QTest::keyClick(window->SearchText(), Qt::Key_K, Qt::AltModifier);
  QCOMPARE(Star(*window), QStringLiteral("Not in the word list"));
  QVERIFY(!ReadText(lists).contains(QStringLiteral("pear")));
}

void KeptWordsTest::theHistoryWindowShowsWhatWasShownAndShowsItAgain() {
  auto window = Open();
  TypeOver(*window, QStringLiteral("abbey"));
  QTest::qWait(0);
  QTest::mouseClick(Button(*window, "historyButton"), Qt::LeftButton);
  HistoryWindow* history = window->History();
  QVERIFY(history && history->isVisible());
  auto* list = history->findChild<QTreeWidget*>(QStringLiteral("historyList"));
  QVERIFY(list->topLevelItemCount() >= 2);
  QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("abbey"));  // newest first
  QVERIFY(!list->topLevelItem(0)->text(1).isEmpty());                 // with the time
  // The oldest item is the start entry.
  const int last = list->topLevelItemCount() - 1;
  const HistoryItem start = window->Session().UserHistory().Items().back();
  QCOMPARE(list->topLevelItem(last)->text(0), QString::fromStdString(start.word));

  // A click on an item shows its entry.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->topLevelItem(last)).center());
  QCOMPARE(window->EntryPane()->CurrentEntry(), start.entry);
  QCOMPARE(list->topLevelItem(0)->text(0), QString::fromStdString(start.word));  // now the newest

  // Clear history empties the list (Back keeps its own ring).
  QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("clearHistoryButton")),
                    Qt::LeftButton);
  QCOMPARE(list->topLevelItemCount(), 0);
  window->SaveHistory();
  QCOMPARE(ReadText(m_dir.filePath(QStringLiteral("history.txt"))),
           QStringLiteral("# lexvra history 1\n"));

  // Keep history off: nothing more is recorded, and the setting is saved.
  history->findChild<QCheckBox*>(QStringLiteral("keepHistoryBox"))->click();
  TypeOver(*window, QStringLiteral("zebra"));
  QCOMPARE(list->topLevelItemCount(), 0);
  window->close();
  QVERIFY(ReadText(m_settings).contains(QStringLiteral("Keep history=0")));
}

void KeptWordsTest::historyAndWordListsSurviveARestart() {
  {
    auto window = Open();
    TypeOver(*window, QStringLiteral("orchard"));
    QTest::keyClick(window->SearchText(), Qt::Key_K, Qt::AltModifier);
    window->close();  // writes both files
  }
  auto window = Open();
  QTest::keyClick(window->SearchText(), Qt::Key_H, Qt::AltModifier);
  auto* list = window->History()->findChild<QTreeWidget*>(QStringLiteral("historyList"));
  QStringList words;
  for (int i = 0; i < list->topLevelItemCount(); ++i) words << list->topLevelItem(i)->text(0);
  QVERIFY2(words.contains(QStringLiteral("orchard")), qPrintable(words.join(u',')));
  TypeOver(*window, QStringLiteral("orchard"));
  QCOMPARE(Star(*window), QStringLiteral("In the word list"));
}

void KeptWordsTest::wordListsAreMadeChosenAndExported() {
  auto window = Open();
  QTest::keyClick(window->SearchText(), Qt::Key_L, Qt::AltModifier);
  WordListsWindow* lists = window->WordListsView();
  QVERIFY(lists && lists->isVisible());
  auto* chooser = lists->findChild<QComboBox*>(QStringLiteral("listChooser"));
  auto* words = lists->findChild<QListWidget*>(QStringLiteral("listWords"));
  QCOMPARE(chooser->count(), 0);

  // A new list becomes the current one: the star adds to it.
  m_answers << QStringLiteral("Fruit");
  QTest::mouseClick(lists->findChild<QPushButton*>(QStringLiteral("newListButton")),
                    Qt::LeftButton);
  QCOMPARE(chooser->currentText(), QStringLiteral("Fruit"));
  for (const char* fruit : {"apple", "pear"}) {
    TypeOver(*window, QString::fromLatin1(fruit));
    QTest::keyClick(window->SearchText(), Qt::Key_K, Qt::AltModifier);
  }
  QCOMPARE(words->count(), 2);
  QCOMPARE(words->item(1)->text(), QStringLiteral("pear"));

  // A click on a word shows its entry.
  QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                    words->visualItemRect(words->item(0)).center());
  QCOMPARE(window->EntryPane()->CurrentEntry(), 3);

  // Renamed, then exported as CSV, as words one a line and as a package of
  // cards, whose SQLite and zip libraries come with the first package.
  m_answers << QStringLiteral("Fruits");
  QTest::mouseClick(lists->findChild<QPushButton*>(QStringLiteral("renameListButton")),
                    Qt::LeftButton);
  QCOMPARE(chooser->currentText(), QStringLiteral("Fruits"));
  const QString csv = m_dir.filePath(QStringLiteral("fruits.csv"));
  const QString txt = m_dir.filePath(QStringLiteral("fruits.txt"));
  const QString apkg = m_dir.filePath(QStringLiteral("fruits.apkg"));
  m_answers << csv << txt << apkg;
  QVERIFY(!LibraryMapped("libsqlite3"));
  QVERIFY(!LibraryMapped("libzip"));
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(lists->findChild<QPushButton*>(QStringLiteral("exportListButton")),
                      Qt::LeftButton);
  QVERIFY2(ReadText(csv).contains(QStringLiteral("\"apple\",")), qPrintable(ReadText(csv)));
  QCOMPARE(ReadText(txt), QStringLiteral("apple\npear\n"));
  QFile package(apkg);
  QVERIFY(package.open(QIODevice::ReadOnly));
  QCOMPARE(package.read(4), QByteArray("PK\x03\x04"));
  QVERIFY(LibraryMapped("libsqlite3"));
  QCOMPARE(m_boxes->captions.count(QStringLiteral("Export")), 3);

  // Deleted: no list, and the star has nothing to light.
  QTest::mouseClick(lists->findChild<QPushButton*>(QStringLiteral("deleteListButton")),
                    Qt::LeftButton);
  QCOMPARE(chooser->count(), 0);
  QCOMPARE(Star(*window), QStringLiteral("Not in the word list"));
}

QTEST_MAIN(KeptWordsTest)
#include "KeptWordsTest.moc"
