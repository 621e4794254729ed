// The Games command of the main window: the Games button and Alt+G open and
// close the games window, closing the main window closes it too, and a word
// clicked in the games' result list shows its entry in the main window.
#include "tests/app/AppTestSupport.h"

#include "app/Accessibility.h"
#include "app/MainDialog.h"
#include "app/SearchEdit.h"
#include "controls/BitmapButton.h"
#include "games/GameWordsBuilder.h"
#include "games/widgets/GamesDialog.h"
#include "presentation/widgets/CHeadView2.h"
#include "tools/buildtool/BuildGames.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>

using namespace lexvra;
using namespace lexvra::testing;

class GamesCommandTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init() { m_boxes = std::make_unique<BoxRecorder>(); }
  void cleanup() { m_boxes.reset(); }

  void buttonAndAltGOpenAndClose();
  void theGamesWindowOpensBesideTheMainWindow();
  void resultClickShowsTheEntry();
  void lettersAndResultsAreReadable();
  void closingTheMainWindowClosesTheGames();
  void missingGamesDataIsReported();

 private:
  std::unique_ptr<MainDialog> Open(const QString& dictionary);
  void ClickGames(MainDialog& window) {
    QTest::mouseClick(window.findChild<BitmapButton*>(QStringLiteral("gamesButton")),
                      Qt::LeftButton);
  }

  QTemporaryDir m_dir;
  QString m_dictionary;
  std::unique_ptr<BoxRecorder> m_boxes;
};

void GamesCommandTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  m_dictionary = m_dir.filePath(QStringLiteral("test.dic"));
  QVERIFY(WriteTestDictionary(m_dictionary));
  // The games data file of the real size, beside the dictionary: the words
  // of the test and filler words for every other record.
  games::GameWordCounts counts = games::kGameWordCounts;
  std::vector<games::GameWordCandidate> candidates = {{"pear", 0}, {"reap", 0}, {"pare", 0}};
  for (int len = 1; len <= games::kGameMaxWordLength; ++len) {
    // Distinct filler words: a vowel, then the number in base 26; none of
    // them an anagram of pear.
    for (std::uint32_t n = 0, made = 0; made < counts[len]; ++n) {
      std::string word(len, 'a');
      word[0] = "aeiouy"[n % 6];
      std::uint32_t v = n / 6;
      for (int k = len - 1; k >= 1; --k, v /= 26) word[k] = char('a' + v % 26);
      if (v != 0) break;  // no more words of this length
      std::string key = word;
      std::sort(key.begin(), key.end());
      if (key == "aepr") continue;
      candidates.push_back({word, 1});
      ++made;
    }
  }
  games::GameWordsReport report;
  const Status written = tool::WriteGamesData(
      m_dir.filePath(QStringLiteral("lexvra.gdb")).toStdString(), candidates, counts, &report);
  QVERIFY2(written.ok(), written.message().c_str());
}

std::unique_ptr<MainDialog> GamesCommandTest::Open(const QString& dictionary) {
  return OpenTestWindow(dictionary, m_dir.filePath(QStringLiteral("lexvra.ini")), 7);
}

void GamesCommandTest::buttonAndAltGOpenAndClose() {
  auto window = Open(m_dictionary);
  auto* button = window->findChild<BitmapButton*>(QStringLiteral("gamesButton"));
  QVERIFY(button);
  QTest::mouseClick(button, Qt::LeftButton);
  QPointer<GamesDialog> games = window->Games();
  QVERIFY(games);
  QVERIFY(games->isVisible());
  QVERIFY(games->DataLoaded());
  QVERIFY(m_boxes->texts.isEmpty());
  QTest::mouseClick(button, Qt::LeftButton);
  QTRY_VERIFY(games.isNull());
  QVERIFY(!window->Games());

  QTest::keyClick(window->SearchText(), Qt::Key_G, Qt::AltModifier);
  games = window->Games();
  QVERIFY(games);
  QCOMPARE(games->Activity(), games::GameActivity::kAnagrams);
  QTest::keyClick(window->SearchText(), Qt::Key_G, Qt::AltModifier);
  QTRY_VERIFY(games.isNull());
}

// The games window opens beside the main window where the screen has room,
// never over it: below a small main window in the screen's top left corner,
// to its left when it stands at the right.
void GamesCommandTest::theGamesWindowOpensBesideTheMainWindow() {
  auto window = Open(m_dictionary);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const QPoint corner : {screen.topLeft(), QPoint(screen.right() - 399, screen.top())}) {
    window->setGeometry(QRect(corner, QSize(400, 190)));
    ClickGames(*window);
    QPointer<GamesDialog> games = window->Games();
    QVERIFY(games);
    QVERIFY(games->isVisible());
    const QRect main = window->frameGeometry();
    const QRect beside = games->frameGeometry();
    QVERIFY2(!main.intersects(beside), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                      .arg(beside.x())
                                                      .arg(beside.y())
                                                      .arg(beside.width())
                                                      .arg(beside.height())));
    QVERIFY(screen.contains(beside));
    ClickGames(*window);
    QTRY_VERIFY(games.isNull());
  }
}

void GamesCommandTest::resultClickShowsTheEntry() {
  auto window = Open(m_dictionary);
  ClickGames(*window);
  GamesDialog* games = window->Games();
  QVERIFY(games);
  // Each game has a page of its own: the controls are those of the page shown.
  QWidget* page = games->findChild<QStackedWidget*>(QStringLiteral("gamePages"))->currentWidget();
  auto* box = page->findChild<QLineEdit*>(QStringLiteral("letterBox"));
  QTest::keyClicks(box, "reap");
  QTest::keyClick(box, Qt::Key_Return);
  auto* results = page->findChild<QListWidget*>(QStringLiteral("resultList"));
  QCOMPARE(results->count(), 2);
  QCOMPARE(results->item(1)->text(), QString("pear"));
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(results->item(1)).center());
  QCOMPARE(window->EntryPane()->CurrentEntry(), 9);  // pear
  QCOMPARE(window->SearchText()->text(), QString("pear"));
  QVERIFY(window->Games());
}

void GamesCommandTest::lettersAndResultsAreReadable() {
  InstallAccessibility(qApp);
  auto window = Open(m_dictionary);
  ClickGames(*window);
  GamesDialog* games = window->Games();
  QVERIFY(games);
  QWidget* page = games->findChild<QStackedWidget*>(QStringLiteral("gamePages"))->currentWidget();
  auto* box = page->findChild<QLineEdit*>(QStringLiteral("letterBox"));
  QTest::keyClicks(box, "reap");
  QTest::keyClick(box, Qt::Key_Return);
  // The letters as a reader hears them: the box by its name with its text,
  // the results as a list of their words.
  QAccessibleInterface* letters = QAccessible::queryAccessibleInterface(box);
  QCOMPARE(letters->text(QAccessible::Name), QStringLiteral("Letters"));
  QCOMPARE(letters->text(QAccessible::Value), QStringLiteral("reap"));
  auto* results = page->findChild<QListWidget*>(QStringLiteral("resultList"));
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(results);
  QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Results"));
  QStringList words;
  for (int i = 0; i < list->childCount(); ++i) words << list->child(i)->text(QAccessible::Name);
  QVERIFY2(words.contains(QStringLiteral("pear")), qPrintable(words.join(QLatin1Char(','))));
  // Every shown control of the games window has a name or text to read.
  for (QWidget* w : games->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    const QAccessible::Role role = iface ? iface->role() : QAccessible::NoRole;
    if (!iface || role == QAccessible::Client || role == QAccessible::Grouping ||
        role == QAccessible::Border || role == QAccessible::Pane)
      continue;
    QVERIFY2(
        !iface->text(QAccessible::Name).isEmpty() || !iface->text(QAccessible::Value).isEmpty(),
        qPrintable(w->objectName()));
  }
}

void GamesCommandTest::closingTheMainWindowClosesTheGames() {
  auto window = Open(m_dictionary);
  ClickGames(*window);
  QPointer<GamesDialog> games = window->Games();
  QVERIFY(games);
  window->close();
  QTRY_VERIFY(games.isNull());
}

void GamesCommandTest::missingGamesDataIsReported() {
  // A dictionary in a folder without games data.
  QTemporaryDir other;
  const QString dictionary = other.filePath(QStringLiteral("test.dic"));
  QVERIFY(QFile::copy(m_dictionary, dictionary));
  auto window = Open(dictionary);
  ClickGames(*window);
  QVERIFY(window->Games());
  QCOMPARE(m_boxes->texts, QStringList{"Problem reading games data file."});
  QCOMPARE(m_boxes->captions, QStringList{"LEXVRA Games"});
  QVERIFY(!window->Games()->DataLoaded());
  // Closing and opening again retries the load.
  ClickGames(*window);
  QTRY_VERIFY(!window->Games());
  QVERIFY(QFile::copy(m_dir.filePath(QStringLiteral("lexvra.gdb")),
                      other.filePath(QStringLiteral("lexvra.gdb"))));
  ClickGames(*window);
  QVERIFY(window->Games()->DataLoaded());
  QCOMPARE(m_boxes->texts.size(), 1);
}

QTEST_MAIN(GamesCommandTest)
#include "GamesCommandTest.moc"
