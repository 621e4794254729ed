// The games window driven as a player drives it, on a small games word list
// the test writes, with a seeded generator and a clock the test moves:
// each of the four games played to its end through the real widgets, the
// result list's look-ups, closing, and a games data file that cannot be
// read.
#include "controls/ColourButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"
#include "games/Baffle.h"
#include "games/GameWordsBuilder.h"
#include "games/widgets/GamesDialog.h"
#include "games/widgets/GamesHost.h"
#include "tests/games/GameTestSupport.h"
#include "tools/buildtool/BuildGames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>

using namespace lexvra;
using games::GameWordCounts;

namespace {

// Keeps what the window asks for instead of acting on it, so no real message box can hold up the
// run. A message adds one entry to messages, captions and informations together, so the same index
// in the three lists describes the same message.
class FakeHost : public GamesHost {
 public:
  void LookUpGameWord(const QString& word) override { lookedUp << word; }
  void ShowGamesMessage(QWidget*, const QString& text, const QString& caption,
                        bool information) override {
    messages << text;
    captions << caption;
    informations << information;
  }
  QStringList lookedUp, messages, captions;
  QList<bool> informations;
};

// Time stands still until a test changes now, which lets a three-minute round be played out
// without waiting. The cases depend on differences in time and not on the starting value.
class FakeTime : public games::GameTimeSource {
 public:
  std::int64_t NowSeconds() override { return now; }
  std::int64_t now = 1'000'000;
};

// Words the games can find; the pseudo-words make Baffle grids rich enough.
const char* const kRealWords[] = {"listen", "silent", "tinsel", "enlist",    "eel",      "lee",
                                  "pear",   "reap",   "pare",   "auctioned", "education"};

// Row order is kept, so comparing with an expected list checks the sorting as well as the words.
QStringList Lines(const QListWidget* list) {
  QStringList lines;
  for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
  return lines;
}

}  // namespace

class GamesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void failedLoadShowsItsMessageAndNothingActs();
  void opensOnAnagramsLaidOutFromTheLineHeight();
  void anagramsListOnEnterAndStart_data();
  void anagramsListOnEnterAndStart();
  void resultClicksLookTheWordUp();
  void baffleRoundEndsWhenTimeRunsOut();
  void baffleFirstClickEnablesOnlyNeighbours_data();
  void baffleFirstClickEnablesOnlyNeighbours();
  void baffleStopAndSwitchingActivity();
  void conundrumRoundWithCheck();
  void conundrumEmptyCheckAndTimeUp();
  void scrambleChoosesLettersThenPlays();
  void scrambleEnterListsLongestWordsSoFar();
  void exitEscapeAndAltGClose_data();
  void exitEscapeAndAltGClose();

 private:
  // An empty dataPath stands for the good data file written by initTestCase.
  GamesDialog* Open(const QString& dataPath = QString());
  // The widget of that name the player sees: on the page of the game
  // shown, else elsewhere in the window (the top row; a page not shown).
  template <class T>
  T* Find(const char* name) {
    const QString objectName = QString::fromLatin1(name);
    T* w = nullptr;
    // The page shown is searched first because a name such as letterBox is used in more than one
    // game. The wider search below is what lets a test ask for a button the current game does not
    // show and find it not visible.
    if (auto* pages = m_dialog->findChild<QStackedWidget*>(QStringLiteral("gamePages")))
      if (QWidget* page = pages->currentWidget()) w = page->findChild<T*>(objectName);
    if (!w) w = m_dialog->findChild<T*>(objectName);
    // Callers use the result without checking it, so a wrong name or type has to stop the run
    // here.
    if (!w) qFatal("no widget %s", name);
    return w;
  }
  QPushButton* Button(const char* name) { return Find<QPushButton>(name); }
  ColourButton* Letter(int i) {
    // The temporary byte array behind constData() lives until the whole expression ends, which is
    // long enough for Find to copy the name.
    return Find<ColourButton>(QStringLiteral("letterButton%1").arg(i).toLatin1().constData());
  }
  // The indexes used are 0 Anagrams, 1 Baffle, 2 the nine-letter conundrum and 3 the scramble.
  // Setting the index from code also works on a disabled list, which the failed-load case relies
  // on. Choosing the index already current sends no change signal, so it would lay nothing out
  // again.
  void Choose(int activity) { Find<QComboBox>("activityList")->setCurrentIndex(activity); }
  // Moves the fake time and then calls the clock handler directly, so the result does not wait for
  // a real timer. The handler is called even when the clock is stopped, which lets a test check
  // that a late tick changes nothing.
  void Tick(int seconds) {
    m_time.now += seconds;
    m_dialog->ClockTick();
  }
  QString ClockText() { return Find<TextProgressBar>("clockBar")->Text(); }
  // Clicks the letter buttons (0 to count - 1) that spell word, each once.
  bool Spell(const std::string& word, int count);
  // A path of neighbouring squares of the grid that spells word; empty if none.
  std::vector<int> PathFor(const std::string& word, const std::string& grid);

  QTemporaryDir m_dir;
  QString m_data;
  GameWordCounts m_counts{};
  std::vector<std::string> m_words;
  FakeHost m_host;
  FakeTime m_time;
  // Declared after m_host and m_time, so it is destroyed before them: a dialog it still owns goes
  // while the host and clock that dialog points to still exist.
  QWidget m_owner;
  // Becomes null by itself when the dialog is deleted, so cleanup can run after a dialog that
  // closed itself, and the closing case can watch for that moment.
  QPointer<GamesDialog> m_dialog;
};

// Builds one word list and one data file that the cases share. The list has to be final before
// anything is counted, because the same counts go to the file writer here and to the dialog in
// Open.
void GamesDialogTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  // Pseudo-words that are anagrams of the real ones would change what the
  // anagram cases expect: they are left out.
  auto sorted = [](std::string w) {
    // Words with the same letters sort to the same key: "listen" and "silent" both give "eilnst".
    std::sort(w.begin(), w.end());
    return w;
  };
  std::set<std::string> realKeys;
  for (const char* w : kRealWords) realKeys.insert(sorted(w));
  // Only lengths three and four are asked for, so "auctioned" and "education" remain the only
  // nine-letter words. The conundrum cases expect exactly those two in the result list.
  for (int len : {3, 4})
    for (const std::string& w : games::test::PseudoWords(games::kBaffleBag, len, 3000, 10 + len))
      if (!realKeys.count(sorted(w))) m_words.push_back(w);
  for (const char* w : kRealWords) m_words.push_back(w);
  // The set drops repeats and leaves the words in alphabetical order. A word kept twice would be
  // counted twice and offered twice to the writer.
  std::set<std::string> unique(m_words.begin(), m_words.end());
  m_words.assign(unique.begin(), unique.end());
  std::vector<games::GameWordCandidate> candidates;
  for (const std::string& w : m_words) {
    // The index is the word length: the four anagrams of "listen" make entry 6 equal to 4, and the
    // two longest words make entry 9 equal to 2.
    ++m_counts[w.size()];
    candidates.push_back({w, 0});
  }
  m_data = m_dir.filePath(QStringLiteral("lexvra.gdb"));
  games::GameWordsReport report;
  const Status written = tool::WriteGamesData(m_data.toStdString(), candidates, m_counts, &report);
  QVERIFY2(written.ok(), written.message().c_str());
}

// Runs before each case and each data row, so the recorded calls start empty. The fake time is not
// reset and carries on from the case before.
void GamesDialogTest::init() {
  m_host = FakeHost();
}

// Runs even when a check has failed and left the case early. If the dialog has already deleted
// itself the pointer is null, and deleting null does nothing.
void GamesDialogTest::cleanup() {
  delete m_dialog.data();
}

GamesDialog* GamesDialogTest::Open(const QString& dataPath) {
  GamesDialog::Options options;
  options.dataPath = dataPath.isEmpty() ? m_data : dataPath;
  options.counts = m_counts;
  // A fixed seed makes a run repeatable, but the cases still read the letters from the buttons and
  // do not assume which ones are drawn.
  options.seed = 4242;
  options.clock = &m_time;
  // The raw address of m_time goes in with the options, so later changes to now are seen by the
  // open dialog.
  m_dialog = new GamesDialog(&m_host, options, &m_owner);
  m_dialog->Open();
  return m_dialog;
}

// Letters are clicked as they are found, so when a later letter is missing the earlier ones stay
// clicked and the caller gets false.
bool GamesDialogTest::Spell(const std::string& word, int count) {
  std::vector<bool> used(count, false);
  for (char c : word) {
    int found = -1;
    // The first button that fits is taken. For "eel", the second e has to come from another
    // button, since the first is marked in used.
    for (int i = 0; i < count && found < 0; ++i)
      if (!used[i] && Letter(i)->isEnabled() && Letter(i)->text() == QString(QChar(c))) found = i;
    if (found < 0) return false;
    used[found] = true;
    QTest::mouseClick(Letter(found), Qt::LeftButton);
  }
  return true;
}

// Searches depth first from each of the 16 squares in turn. The grid must hold 16 letters, and a
// square's number is its index in it. An empty word gives an empty path.
std::vector<int> GamesDialogTest::PathFor(const std::string& word, const std::string& grid) {
  std::vector<int> path;
  // A std::function, because the lambda has to call itself by name.
  std::function<bool(int)> walk = [&](int square) {
    // The length of the path so far is the index of the letter wanted next: with two squares
    // taken, word[2] is compared. A square already on the path is refused, so none is used twice.
    if (grid[square] != word[path.size()] ||
        std::find(path.begin(), path.end(), square) != path.end())
      return false;
    path.push_back(square);
    if (path.size() == word.size()) return true;
    int next[8];
    const int n = games::BaffleNeighbours(square, next);
    for (int k = 0; k < n; ++k)
      if (walk(next[k])) return true;
    // Undoes this square when no neighbour leads on, so another route may pass through it, and a
    // failed start leaves the path empty for the next one.
    path.pop_back();
    return false;
  };
  for (int s = 0; s < 16; ++s)
    if (walk(s)) return path;
  return {};
}

void GamesDialogTest::failedLoadShowsItsMessageAndNothingActs() {
  const QString shortFile = m_dir.filePath(QStringLiteral("short.gdb"));
  {
    // The inner block closes the file, which writes the three bytes out before a dialog tries to
    // read them.
    QFile f(shortFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("abc");
  }
  // A file that is absent and one too short to be real must end the same way: one message, the
  // window open, and only Exit of use.
  for (const QString& path : {m_dir.filePath(QStringLiteral("missing.gdb")), shortFile}) {
    m_host = FakeHost();
    Open(path);
    QCOMPARE(m_host.messages, QStringList{"Problem reading games data file."});
    QCOMPARE(m_host.captions, QStringList{"LEXVRA Games"});
    QCOMPARE(m_host.informations, QList<bool>{true});
    QVERIFY(!m_dialog->DataLoaded());
    QVERIFY(Button("exitButton")->isVisible());
    QVERIFY(!Find<QComboBox>("activityList")->isEnabled());
    QVERIFY(!Button("playAgainButton")->isEnabled());
    for (const char* name : {"startButton", "checkButton", "addButton", "clearButton",
                             "vowelButton", "consonantButton", "stopButton"})
      QVERIFY2(!Button(name)->isVisible(), name);
    // A choice that reaches the window anyway lays nothing out.
    Choose(1);
    QTest::mouseClick(Button("playAgainButton"), Qt::LeftButton);
    QVERIFY(!Letter(0)->isVisible());
    QVERIFY(!Find<QListWidget>("resultList")->isVisible());
    // Still the one message from opening: the choice and the click above must not report the
    // problem again.
    QCOMPARE(m_host.messages.size(), 1);
    // Open overwrites the pointer on the next pass, so this dialog is deleted here and not left
    // open until its owner goes.
    delete m_dialog.data();
  }
}

void GamesDialogTest::opensOnAnagramsLaidOutFromTheLineHeight() {
  Open();
  QVERIFY(m_dialog->DataLoaded());
  QVERIFY(m_host.messages.isEmpty());
  QCOMPARE(m_dialog->windowTitle(), QString("Games"));
  QCOMPARE(m_dialog->size(), QSize(510, 290));
  QCOMPARE(m_dialog->Activity(), games::GameActivity::kAnagrams);
  QCOMPARE(Find<QComboBox>("activityList")->currentText(), QString(" Anagrams"));
  auto* box = Find<WordEntryEdit>("letterBox");
  QVERIFY(box->isVisible());
  QVERIFY(!box->isReadOnly());
  QCOMPARE(box->MaximumLength(), 10);
  // The application has no focus widget while the window is not active, which can happen on a test
  // machine, so the dialog's own record of focus is accepted too.
  QCOMPARE(QApplication::focusWidget() == box || m_dialog->focusWidget() == box, true);
  const int b = m_dialog->LineHeight();
  const int e = 2 * Find<QListWidget>("playerWordsList")->frameWidth();
  // The expected positions follow the font in use. With a line height of 13 and a frame of 2 in
  // all, y is 2 + 130 + 80 = 212: the result list is 132 high, the instructions 162, and the Start
  // button begins at 222.
  const int y = e + 10 * b + 80;
  QCOMPARE(Find<QListWidget>("resultList")->geometry(), QRect(10, 80, 120, y - 80));
  QCOMPARE(Find<QTextBrowser>("instructionsPane")->geometry(), QRect(140, 50, 360, y - 50));
  QCOMPARE(Button("startButton")->geometry(), QRect(40, y + 10, 60, 30));
  QVERIFY(!Letter(0)->isVisible());
  QVERIFY(!Find<TextProgressBar>("clockBar")->isVisible());
  const QString text = Find<QTextBrowser>("instructionsPane")->toPlainText();
  QVERIFY2(text.startsWith("Anagrams\n\nThis activity allows you to find all the anagrams"),
           qPrintable(text));
  const QTextBlock title = Find<QTextBrowser>("instructionsPane")->document()->firstBlock();
  // The mask drops the vertical flags, which would otherwise make the comparison fail on a centred
  // title.
  QCOMPARE(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void GamesDialogTest::anagramsListOnEnterAndStart_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("the letters themselves left out")
      << "listen" << QStringList{"enlist", "silent", "tinsel"};
  // The word typed is left out whatever its case, and the letters still match the small-letter
  // list.
  QTest::newRow("capitals typed in small") << "SILENT" << QStringList{"enlist", "listen", "tinsel"};
  // "ele" is not in the list, so there is nothing to leave out and both words with two e's and an
  // l appear.
  QTest::newRow("repeated letters count") << "ele" << QStringList{"eel", "lee"};
  QTest::newRow("one letter") << "e" << QStringList{"No anagrams"};
  QTest::newRow("empty box") << "" << QStringList{"No anagrams"};
}

void GamesDialogTest::anagramsListOnEnterAndStart() {
  QFETCH(QString, typed);
  QFETCH(QStringList, lines);
  Open();
  auto* box = Find<WordEntryEdit>("letterBox");
  auto* results = Find<QListWidget>("resultList");
  QTest::keyClicks(box, typed);
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(Lines(results), lines);
  // Emptied so that the second comparison proves the Start button filled the list, and does not
  // see the lines Enter left.
  results->clear();
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QCOMPARE(Lines(results), lines);
  QVERIFY(m_host.lookedUp.isEmpty());
}

void GamesDialogTest::resultClicksLookTheWordUp() {
  Open();
  auto* box = Find<WordEntryEdit>("letterBox");
  auto* results = Find<QListWidget>("resultList");
  QTest::keyClicks(box, "pear");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(Lines(results), (QStringList{"pare", "reap"}));
  // The click goes to the viewport because that is the widget that takes an item view's mouse
  // events, and visualItemRect gives its position in viewport coordinates.
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(results->item(1)).center());
  QCOMPARE(m_host.lookedUp, QStringList{"reap"});
  // The "No anagrams" line is looked up like any other.
  box->clear();
  QTest::keyClicks(box, "zq");
  QTest::keyClick(box, Qt::Key_Return);
  QCOMPARE(Lines(results), QStringList{"No anagrams"});
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(results->item(0)).center());
  QCOMPARE(m_host.lookedUp, (QStringList{"reap", "No anagrams"}));
}

void GamesDialogTest::baffleRoundEndsWhenTimeRunsOut() {
  Open();
  Choose(1);
  QCOMPARE(m_dialog->Activity(), games::GameActivity::kBaffle);
  // Laid out: the greeting on disabled buttons, a stopped clock.
  QString greeting;
  // The greeting has 16 letters, one for each button, so reading the buttons in order also checks
  // their numbering.
  for (int i = 0; i < 16; ++i) {
    QVERIFY(Letter(i)->isVisible());
    QVERIFY(!Letter(i)->isEnabled());
    greeting += Letter(i)->text();
  }
  QCOMPARE(greeting, QString("goodluckwiththis"));
  QCOMPARE(ClockText(), QString("Timer stopped"));
  QVERIFY(Button("startButton")->isVisible());
  QVERIFY(!Button("addButton")->isVisible());
  // The clock's own colours: a full light-blue bar under black text.
  QCOMPARE(Find<TextProgressBar>("clockBar")->grab().toImage().pixelColor(2, 2),
           QColor(182, 198, 255));

  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QVERIFY(m_dialog->ClockTimerRunning());
  QCOMPARE(ClockText(), QString("3:00"));
  QVERIFY(!Button("startButton")->isVisible());
  for (const char* name : {"stopButton", "addButton", "clearButton"})
    QVERIFY2(Button(name)->isVisible(), name);
  QCOMPARE(Find<QLineEdit>("scoreBox")->text(), QString("0"));
  QVERIFY(!Find<QLineEdit>("maxScoreBox")->isVisible());

  // Gives the test the answers the window does not show during play. It is read up to the end of
  // this round and not after Play again.
  const games::BaffleGame* game = m_dialog->Baffle();
  std::string grid;
  for (int i = 0; i < 16; ++i) {
    QVERIFY(Letter(i)->isEnabled());
    grid += Letter(i)->text().toStdString();
  }
  // Buttons and grid share one order, so the squares PathFor returns can be used directly as
  // button numbers.
  QCOMPARE(grid, game->Letters());
  // The longest solution word, traced through the grid.
  std::string word = game->Solution().front();
  for (const std::string& w : game->Solution())
    if (w.size() > word.size()) word = w;
  const std::vector<int> path = PathFor(word, grid);
  QVERIFY(!path.empty());
  for (int square : path) QTest::mouseClick(Letter(square), Qt::LeftButton);
  QCOMPARE(Find<QLineEdit>("letterBox")->text().toStdString(), word);
  QVERIFY(m_dialog->focusWidget() == Button("exitButton"));
  QTest::mouseClick(Button("addButton"), Qt::LeftButton);
  QVERIFY(Find<QLabel>("tickPicture")->isVisible());
  QVERIFY(!Find<QLabel>("crossPicture")->isVisible());
  // The expected points come from the game's own scoring function, so this checks that the window
  // shows them and not the scoring table.
  const int score = games::BaffleScore(int(word.size()));
  QCOMPARE(Find<QLineEdit>("scoreBox")->text(), QString::number(score));
  QCOMPARE(Find<QLineEdit>("wordsBox")->text(), QString("1"));
  QCOMPARE(Lines(Find<QListWidget>("playerWordsList")), QStringList{QString::fromStdString(word)});
  // The same word again: a cross and no points.
  for (int square : path) QTest::mouseClick(Letter(square), Qt::LeftButton);
  // Spelling a new word has already taken the last verdict away, before Add is pressed.
  QVERIFY(!Find<QLabel>("tickPicture")->isVisible());
  QTest::mouseClick(Button("addButton"), Qt::LeftButton);
  QVERIFY(Find<QLabel>("crossPicture")->isVisible());
  QCOMPARE(Find<QLineEdit>("scoreBox")->text(), QString::number(score));
  QTest::mouseClick(Button("clearButton"), Qt::LeftButton);
  QCOMPARE(Find<QLineEdit>("letterBox")->text(), QString());
  QVERIFY(!Find<QLabel>("crossPicture")->isVisible());

  // The clock: one second, a tick inside that second, then the end.
  Tick(1);
  QCOMPARE(ClockText(), QString("2:59"));
  // No time has passed, so the clock must not count ticks: what is left comes from the time
  // source.
  Tick(0);
  QCOMPARE(ClockText(), QString("2:59"));
  QVERIFY(Find<QTextBrowser>("instructionsPane")->isVisible());
  // 1 + 0 + 179 makes the full 180 seconds of the 3:00 round, so this tick lands exactly on the
  // end.
  Tick(179);
  QCOMPARE(ClockText(), QString("Time's up!"));
  QVERIFY(!m_dialog->ClockTimerRunning());
  auto* bar = Find<TextProgressBar>("clockBar");
  QCOMPARE(bar->Position(), bar->Upper());
  // The end: the solution shown, the maxima, no buttons but Play again.
  auto* results = Find<QListWidget>("resultList");
  QVERIFY(results->isVisible());
  QVERIFY(!Find<QTextBrowser>("instructionsPane")->isVisible());
  QCOMPARE(results->count(), int(game->Solution().size()));
  QCOMPARE(Find<QLineEdit>("maxWordsBox")->text(), QString::number(game->Solution().size()));
  QCOMPARE(Find<QLineEdit>("maxScoreBox")->text(), QString::number(game->MaxScore()));
  QVERIFY(Find<QLineEdit>("maxScoreBox")->isVisible());
  for (const char* name : {"startButton", "stopButton", "addButton", "clearButton"})
    QVERIFY2(!Button(name)->isVisible(), name);
  for (int i = 0; i < 16; ++i) QVERIFY(!Letter(i)->isEnabled());
  QCOMPARE(Letter(0)->Colour(2), QColor(192, 192, 192));
  QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                    results->visualItemRect(results->item(0)).center());
  QCOMPARE(m_host.lookedUp, QStringList{results->item(0)->text()});

  // Play again lays Baffle out afresh.
  QTest::mouseClick(Button("playAgainButton"), Qt::LeftButton);
  QCOMPARE(ClockText(), QString("Timer stopped"));
  QVERIFY(Button("startButton")->isVisible());
  // The g is the first letter of the greeting, a sign that the old grid has been replaced.
  QCOMPARE(Letter(0)->text(), QString("g"));
  QVERIFY(!results->isVisible());
}

void GamesDialogTest::baffleFirstClickEnablesOnlyNeighbours_data() {
  QTest::addColumn<int>("square");
  QTest::addColumn<int>("enabled");
  // The squares are numbered along rows of four. Square 0 touches 1, 4 and 5; square 1 touches 0,
  // 2, 4, 5 and 6; square 5 touches 0, 1, 2, 4, 6, 8, 9 and 10.
  QTest::newRow("corner") << 0 << 3;
  QTest::newRow("edge") << 1 << 5;
  QTest::newRow("inner") << 5 << 8;
}

void GamesDialogTest::baffleFirstClickEnablesOnlyNeighbours() {
  QFETCH(int, square);
  QFETCH(int, enabled);
  Open();
  Choose(1);
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QTest::mouseClick(Letter(square), Qt::LeftButton);
  int count = 0;
  // The clicked square is itself disabled, so the count is of its neighbours alone.
  for (int i = 0; i < 16; ++i) count += Letter(i)->isEnabled() ? 1 : 0;
  QCOMPARE(count, enabled);
  QVERIFY(!Letter(square)->isEnabled());
  QCOMPARE(Letter(square)->Colour(2), QColor(204, 187, 170));
  QCOMPARE(Find<QLineEdit>("letterBox")->text(), Letter(square)->text());
}

void GamesDialogTest::baffleStopAndSwitchingActivity() {
  Open();
  Choose(1);
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  Tick(2);
  QTest::mouseClick(Button("stopButton"), Qt::LeftButton);
  // Stopping ends the round as running out of time does, with the solution and the maxima shown;
  // only the clock's text differs.
  QCOMPARE(ClockText(), QString("Game stopped"));
  QVERIFY(!m_dialog->ClockTimerRunning());
  QVERIFY(Find<QListWidget>("resultList")->isVisible());
  QVERIFY(Find<QLineEdit>("maxWordsBox")->isVisible());

  // A new choice during a game stops the clock and reveals nothing.
  QTest::mouseClick(Button("playAgainButton"), Qt::LeftButton);
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QVERIFY(m_dialog->ClockTimerRunning());
  Choose(2);
  QVERIFY(!m_dialog->ClockTimerRunning());
  QCOMPARE(ClockText(), QString("Timer stopped"));
  Choose(1);
  QVERIFY(!Find<QListWidget>("resultList")->isVisible());
  QCOMPARE(Find<QListWidget>("resultList")->count(), 0);
  // Well past the 180 seconds of the abandoned round: a tick with no round in play must not bring
  // up its ending.
  Tick(500);
  QCOMPARE(ClockText(), QString("Timer stopped"));
}

void GamesDialogTest::conundrumRoundWithCheck() {
  Open();
  Choose(2);
  for (int i = 0; i < 9; ++i) {
    QVERIFY(Letter(i)->isVisible());
    QVERIFY(!Letter(i)->isEnabled());
    QCOMPARE(Letter(i)->text(), QString(" "));
  }
  // The conundrum uses nine letters, buttons 0 to 8, so a tenth must not show.
  QVERIFY(!Letter(9)->isVisible());
  QCOMPARE(ClockText(), QString("Timer stopped"));
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QCOMPARE(ClockText(), QString("1:00"));
  QVERIFY(Button("checkButton")->isVisible());
  QVERIFY(Button("clearButton")->isVisible());
  QVERIFY(!Button("startButton")->isVisible());
  QString shown;
  for (int i = 0; i < 9; ++i) shown += Letter(i)->text();
  // The two words are anagrams of each other, so either is an answer, and the shuffled letters
  // must not already spell one.
  QVERIFY(shown != "auctioned" && shown != "education");
  // A wrong start, cleared; then the other nine-letter word.
  QVERIFY(Spell("edu", 9));
  QCOMPARE(Find<QLineEdit>("letterBox")->text(), QString("edu"));
  QTest::mouseClick(Button("clearButton"), Qt::LeftButton);
  QCOMPARE(Find<QLineEdit>("letterBox")->text(), QString());
  for (int i = 0; i < 9; ++i) QCOMPARE(Letter(i)->Colour(2), QColor(192, 208, 255));
  // Both words use the same nine letters, so this can be spelled and must be accepted whichever of
  // them was drawn.
  QVERIFY(Spell("auctioned", 9));
  // None of the nine letters is left over, and a used letter is disabled until the box is cleared.
  for (int i = 0; i < 9; ++i) QVERIFY(!Letter(i)->isEnabled());
  Tick(1);
  QCOMPARE(ClockText(), QString("0:59"));
  QTest::mouseClick(Button("checkButton"), Qt::LeftButton);
  QCOMPARE(ClockText(), QString("Game stopped"));
  QVERIFY(Find<QLabel>("tickPicture")->isVisible());
  QCOMPARE(Find<QLabel>("verdictLabel")->text(), QString("Well done!"));
  QVERIFY(Find<QLabel>("verdictLabel")->isVisible());
  QCOMPARE(Lines(Find<QListWidget>("resultList")), (QStringList{"auctioned", "education"}));
  QCOMPARE(Find<QLabel>("explanationLabel")->text(),
           QString("You can make these words with those letters.\n\nClick on a word to look it "
                   "up in the dictionary."));
  for (const char* name : {"startButton", "checkButton", "clearButton"})
    QVERIFY2(!Button(name)->isVisible(), name);
  QVERIFY(m_host.messages.isEmpty());
}

void GamesDialogTest::conundrumEmptyCheckAndTimeUp() {
  Open();
  Choose(2);
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QTest::mouseClick(Button("checkButton"), Qt::LeftButton);
  QVERIFY(Find<QLabel>("crossPicture")->isVisible());
  QVERIFY(Find<QLabel>("verdictLabel")->isVisible());
  // With nothing spelled there is a cross but no wording: the label is shown and left empty, and
  // no message box is raised.
  QCOMPARE(Find<QLabel>("verdictLabel")->text(), QString());
  QCOMPARE(Find<QListWidget>("resultList")->count(), 2);
  QVERIFY(m_host.messages.isEmpty());

  QTest::mouseClick(Button("playAgainButton"), Qt::LeftButton);
  QVERIFY(!Find<QLabel>("crossPicture")->isVisible());
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QVERIFY(Spell("education", 9));
  // Check is never pressed here. The end of the 60 seconds judges what has been spelled, so a
  // finished word still wins.
  Tick(60);
  QCOMPARE(ClockText(), QString("Time's up!"));
  QCOMPARE(Find<QLabel>("verdictLabel")->text(), QString("Well done!"));
  for (int i = 0; i < 9; ++i) QCOMPARE(Letter(i)->Colour(2), QColor(192, 192, 192));
}

void GamesDialogTest::scrambleChoosesLettersThenPlays() {
  Open();
  Choose(3);
  auto* vowel = Button("vowelButton");
  auto* consonant = Button("consonantButton");
  QVERIFY(vowel->isVisible() && vowel->isEnabled());
  QVERIFY(consonant->isVisible() && consonant->isEnabled());
  QVERIFY(!Find<TextProgressBar>("clockBar")->isVisible());
  QVERIFY(!Find<QLabel>("timeLabel")->isVisible());
  // Five vowels is the limit, after which only consonants can be added. The three that follow make
  // eight letters, one short of starting the clock.
  for (int i = 0; i < 5; ++i) QTest::mouseClick(vowel, Qt::LeftButton);
  QVERIFY(!vowel->isEnabled());
  for (int i = 0; i < 3; ++i) QTest::mouseClick(consonant, Qt::LeftButton);
  QVERIFY(!m_dialog->ClockTimerRunning());
  for (int i = 0; i < 8; ++i) {
    QVERIFY(!Letter(i)->isEnabled());
    QVERIFY(Letter(i)->text() != " ");
  }
  QTest::mouseClick(consonant, Qt::LeftButton);
  // The ninth letter starts the game.
  QVERIFY(m_dialog->ClockTimerRunning());
  QCOMPARE(ClockText(), QString("0:30"));
  QVERIFY(Find<TextProgressBar>("clockBar")->isVisible());
  QVERIFY(!vowel->isVisible() && !consonant->isVisible());
  QVERIFY(Button("checkButton")->isVisible() && Button("clearButton")->isVisible());
  QVERIFY(Find<QLineEdit>("letterBox")->isVisible());
  std::string letters;
  for (int i = 0; i < 9; ++i) {
    QVERIFY(Letter(i)->isEnabled());
    letters += Letter(i)->text().toStdString();
  }
  // The longest word of the list the letters make.
  std::string best;
  // Works out the best answer apart from the game, from words of three letters or more. The strict
  // comparison keeps the first word of the greatest length, so no longer one exists and the
  // explanation below must say so.
  for (const std::string& w : m_words)
    if (w.size() >= 3 && w.size() > best.size() && games::CanMakeFromLetters(w, letters)) best = w;
  // Prints the nine letters if no word can be made from them, since the rest of the case needs
  // one.
  QVERIFY2(!best.empty(), letters.c_str());
  QVERIFY(Spell(best, 9));
  // Clearing has to give back all nine letters, or the same word could not be spelled a second
  // time.
  QTest::mouseClick(Button("clearButton"), Qt::LeftButton);
  for (int i = 0; i < 9; ++i) QVERIFY(Letter(i)->isEnabled());
  QVERIFY(Spell(best, 9));
  QTest::mouseClick(Button("checkButton"), Qt::LeftButton);
  QCOMPARE(ClockText(), QString("Game stopped"));
  QCOMPARE(Find<QLabel>("verdictLabel")->text(), QString("good word"));
  QVERIFY(Find<QLabel>("tickPicture")->isVisible());
  const QStringList results = Lines(Find<QListWidget>("resultList"));
  QVERIFY(results.contains(QString::fromStdString(best)));
  QVERIFY(Find<QLabel>("explanationLabel")
              ->text()
              .startsWith("Well done! No longer words were found in the dictionary.\n\n"));

  // Another set; this time the clock runs out with no word.
  QTest::mouseClick(Button("playAgainButton"), Qt::LeftButton);
  QVERIFY(vowel->isVisible() && vowel->isEnabled());
  QVERIFY(!Find<QLineEdit>("letterBox")->isVisible());
  // Four vowels and five consonants also make nine: the total starts the game, not a fixed mix.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(vowel, Qt::LeftButton);
  for (int i = 0; i < 5; ++i) QTest::mouseClick(consonant, Qt::LeftButton);
  QVERIFY(m_dialog->ClockTimerRunning());
  // The whole 30 seconds pass with an empty box, which counts as a word not found and not as an
  // error to report.
  Tick(30);
  QCOMPARE(ClockText(), QString("Time's up!"));
  QCOMPARE(Find<QLabel>("verdictLabel")->text(), QString("not in the dictionary"));
  QVERIFY(Find<QLabel>("crossPicture")->isVisible());
  QVERIFY(Find<QLabel>("explanationLabel")->isVisible());
  QVERIFY(!Button("checkButton")->isVisible());
  QVERIFY(m_host.messages.isEmpty());
}

void GamesDialogTest::scrambleEnterListsLongestWordsSoFar() {
  Open();
  Choose(3);
  QTest::mouseClick(Button("vowelButton"), Qt::LeftButton);
  QTest::mouseClick(Button("consonantButton"), Qt::LeftButton);
  // Sent to the dialog itself, while letters are still being chosen, so the list is asked for
  // before any round has begun.
  QTest::keyClick(m_dialog, Qt::Key_Return);
  auto* results = Find<QListWidget>("resultList");
  QVERIFY(results->isVisible());
  QVERIFY(Find<QLabel>("explanationLabel")->isVisible());
  // Two letters make no word of three: the list stays empty.
  QCOMPARE(results->count(), 0);
  QCOMPARE(Find<QLabel>("explanationLabel")->text(),
           QString("Amazingly, no words in the dictionary can be made from those letters."));
  // Listing words early must not start the clock, which waits for the ninth letter.
  QVERIFY(!m_dialog->ClockTimerRunning());
}

void GamesDialogTest::exitEscapeAndAltGClose_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("Exit") << 0;
  QTest::newRow("Escape") << 1;
  QTest::newRow("Alt+G") << 2;
}

// A Baffle round is left running on purpose, so each way of closing is tried with the clock timer
// active.
void GamesDialogTest::exitEscapeAndAltGClose() {
  QFETCH(int, how);
  Open();
  Choose(1);
  QTest::mouseClick(Button("startButton"), Qt::LeftButton);
  QVERIFY(m_dialog->ClockTimerRunning());
  if (how == 0) QTest::mouseClick(Button("exitButton"), Qt::LeftButton);
  if (how == 1) QTest::keyClick(m_dialog, Qt::Key_Escape);
  if (how == 2) {
    // Qt matches shortcuts only in the active window, so without this the Alt+G key might go
    // unheard.
    QApplication::setActiveWindow(m_dialog);
    QTest::keyClick(m_dialog, Qt::Key_G, Qt::AltModifier);
  }
  // The window deletes itself once closed.
  QTRY_VERIFY(m_dialog.isNull());
}

// Makes the application object the widgets need and runs the slots. The include after it is needed
// because a Q_OBJECT class declared in a source file has its generated code compiled here.
QTEST_MAIN(GamesDialogTest)
#include "GamesDialogTest.moc"
