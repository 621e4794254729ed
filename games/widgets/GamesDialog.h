// GamesDialog: the window in which the four word games are played. A
// modeless window owned by the main window, which opens and closes it with
// its Games command; it deletes itself when closed.
//
// One activity at a time, chosen from the drop-down list: Anagrams, Baffle,
// Conundrum, Scramble. The window lays the activity's controls out in
// pixels computed from the text font's line height, shows its
// instructions, runs the game clock, and shows what the games' state
// machines (games/) say after every step; it holds no game rules of its
// own. A click in the result list asks the host to look the word up.
#pragma once

#include "games/Baffle.h"
#include "games/Conundrum.h"
#include "games/GameClock.h"
#include "games/GameCommon.h"
#include "games/GameWordList.h"
#include "games/Scramble.h"

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace lexvra {

class BitmapButton;
class ColourButton;
class GamesHost;
class TextProgressBar;
class WordEntryEdit;

class GamesDialog : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString dataPath;  // the games data file
    // Records per word length; tests load small lists of their own.
    games::GameWordCounts counts = games::kGameWordCounts;
    std::uint32_t seed = 0;                  // 0: seeded from the clock
    games::GameTimeSource* clock = nullptr;  // nullptr: the system's clock
  };

  // The control numbers of the window, kept so that the code reads against
  // the numbers the games use for their buttons.
  enum Control {
    kExit = 2,
    kActivityList = 1079,
    kClockBar = 1081,
    kFirstLetter = 1082,
    kLetterBox = 1002,
    kPlayerWords = 1099,
    kResultList = 1100,
    kAdd = 1108,
    kClear = 1109,
    kStart = 1110,
    kStop = 1111,
    kInstructions = 1000,
    kVowel = 1115,
    kConsonant = 1116,
    kPlayAgain = 1121,
    kCheck = 1122,
  };
  static constexpr int kLetterButtons = 16;
  static constexpr int kClientWidth = 510;
  static constexpr int kClientHeight = 290;
  static constexpr int kClockInterval = 250;  // milliseconds

  GamesDialog(GamesHost* host, const Options& options, QWidget* owner);
  ~GamesDialog() override;
  Q_DISABLE_COPY(GamesDialog)

  // Shows the window, loads the games data and lays out the first activity
  // centred on the desktop; when the data cannot be loaded, says so and
  // leaves no control acting on the word list.
  void Open();

  // One tick of the game clock (the 250 ms timer runs it).
  void ClockTick();

  bool DataLoaded() const { return m_loaded; }
  games::GameActivity Activity() const { return m_activity; }
  const games::GameClock& Clock() const { return m_clock; }
  bool ClockTimerRunning() const { return m_timer.isActive(); }
  // The character-cell height of the text font, which the layouts use.
  int LineHeight() const { return m_lineHeight; }
  // The games' state, for the tests to plan their clicks.
  const games::BaffleGame* Baffle() const { return m_baffle.get(); }
  const games::ConundrumGame* Conundrum() const { return m_conundrum.get(); }
  const games::ScrambleGame* Scramble() const { return m_scramble.get(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  // A hidden button with the given face that calls onClick when clicked.
  BitmapButton* AddBitmapButton(const char* name, const QString& text, int face,
                                std::function<void()> onClick);
  QLabel* AddLabel(const char* name, const QString& text);
  QLineEdit* AddReadOnlyBox(const char* name);
  void SetInstructions(games::GameActivity activity);
  void ApplyBoxColours(QLineEdit* box);

  // Layout.
  void BuildLayout(bool centre);
  void LayOutTopRow();
  void LayOutAnagrams();
  void LayOutBaffle(int y);
  void LayOutConundrum(int y);
  void LayOutScramble(int y);
  // Places shared by the timed games: the clock (its label and bar) under
  // the top row; the tick and the cross, which share one place, at left,
  // top; Conundrum's and Scramble's row of `letters` letter buttons with the
  // letter box, its marks and the verdict under it.
  void PlaceClock();
  void PlaceMarks(int left, int top);
  void PlaceWordRow(int letters);
  void ResetLetterButtons();

  // What the games say, onto the widgets.
  void ShowLetters(const games::LetterButton* buttons, int count);
  void ShowMark(games::GameMark mark);
  void ShowLines(QListWidget* list, const std::vector<std::string>& lines);
  // The result list, explanation, verdict and tick or cross of Conundrum
  // and Scramble.
  template <class Game>
  void ShowJudgement(const Game& game);
  void SyncBaffle();
  void SyncConundrum();
  void SyncScramble();
  void SyncActivity();

  // Commands.
  void OnActivityChosen(int index);
  void OnPlayAgain();
  void OnStart();
  void OnStop();
  void OnCheck();
  void OnAdd();
  void OnClear();
  void OnVowelOrConsonant(bool vowel);
  void OnLetter(int i);
  void OnEnter();
  void OnResultSelection();
  void RunAnagrams();

  // The clock.
  void StartClock(int seconds);
  void ShowClock();
  // Stop or Check: the clock stops on "Game stopped" and the game ends.
  void StopGame();
  void EndGame();
  void ShowCantMake(bool cantMake);

  GamesHost* m_host;
  Options m_options;
  games::GameTimeSource* m_time;
  std::unique_ptr<games::GameWordList> m_words;
  games::GameRandom m_random;
  std::unique_ptr<games::BaffleGame> m_baffle;
  std::unique_ptr<games::ConundrumGame> m_conundrum;
  std::unique_ptr<games::ScrambleGame> m_scramble;
  games::GameActivity m_activity = games::GameActivity::kAnagrams;
  bool m_loaded = false;
  games::GameClock m_clock;
  QTimer m_timer;

  QFont m_letterFont;
  QFont m_textFont;
  QFont m_dialogFont;
  int m_lineHeight = 0;

  BitmapButton* m_exit = nullptr;
  QComboBox* m_activityList = nullptr;
  TextProgressBar* m_clockBar = nullptr;
  std::array<ColourButton*, kLetterButtons> m_letters{};
  WordEntryEdit* m_letterBox = nullptr;
  QListWidget* m_playerWords = nullptr;
  QListWidget* m_results = nullptr;
  QLabel* m_wordsLabel = nullptr;
  QLineEdit* m_wordsBox = nullptr;
  QLabel* m_scoreLabel = nullptr;
  QLineEdit* m_scoreBox = nullptr;
  QLabel* m_maxWordsLabel = nullptr;
  QLineEdit* m_maxWordsBox = nullptr;
  QLabel* m_maxScoreLabel = nullptr;
  QLineEdit* m_maxScoreBox = nullptr;
  BitmapButton* m_add = nullptr;
  BitmapButton* m_clear = nullptr;
  BitmapButton* m_start = nullptr;
  BitmapButton* m_stop = nullptr;
  QTextBrowser* m_instructions = nullptr;
  QLabel* m_timeLabel = nullptr;
  BitmapButton* m_vowel = nullptr;
  BitmapButton* m_consonant = nullptr;
  QLabel* m_tick = nullptr;
  QLabel* m_cross = nullptr;
  QLabel* m_activityLabel = nullptr;
  QFrame* m_topFrame = nullptr;
  BitmapButton* m_playAgain = nullptr;
  BitmapButton* m_check = nullptr;
  QLabel* m_explanation = nullptr;
  QLabel* m_verdict = nullptr;
};

}  // namespace lexvra
