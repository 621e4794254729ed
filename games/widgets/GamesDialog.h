// GamesDialog: the window in which the four word games are played. A
// modeless window owned by the main window, which opens and closes it with
// its Games command; it deletes itself when closed.
//
// One game at a time, chosen from the drop-down list: Anagrams, Baffle,
// Conundrum, Scramble, each on a page of its own (GamePage) stacked under
// the top row (the list, Play again and Exit). The window loads the word
// list the pages share, lays the chosen page out, runs the one game clock
// and passes on Enter; the pages show what the games' state machines
// (games/) say. A click in a result list asks the host to look the word up.
#pragma once

#include "games/GameClock.h"
#include "games/GameCommon.h"
#include "games/GameWordList.h"
#include "presentation/Palette.h"

#include <QFont>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QStackedWidget;

namespace lexvra {

namespace games {
class BaffleGame;
class ConundrumGame;
class ScrambleGame;
}  // namespace games

class BafflePage;
class BitmapButton;
class ConundrumPage;
class GamePage;
class GamesHost;
class ScramblePage;

class GamesDialog : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString dataPath;  // the games data file
    // Records per word length; tests load small lists of their own.
    games::GameWordCounts counts = games::kGameWordCounts;
    std::uint32_t seed = 0;                  // 0: seeded from the clock
    games::GameTimeSource* clock = nullptr;  // nullptr: the system's clock
    // Where the window goes when it opens: its frame's top left for its
    // client size. Empty: centred on the screen.
    std::function<QPoint(const QSize& client)> place;
  };

  static constexpr int kClientWidth = 510;
  static constexpr int kClientHeight = 290;
  static constexpr int kClockInterval = 250;  // milliseconds

  GamesDialog(GamesHost* host, const Options& options, QWidget* owner);
  ~GamesDialog() override;
  Q_DISABLE_COPY(GamesDialog)

  // Shows the window, loads the games data and lays out the first game
  // centred on the desktop; when the data cannot be loaded, says so and
  // leaves no control acting on the word list.
  void Open();

  // One tick of the game clock (the 250 ms timer runs it).
  void ClockTick();

  // The palette the window and its pages draw with (the light table until
  // told); follows at once.
  void SetColours(const Palette& palette);

  bool DataLoaded() const { return m_loaded; }
  games::GameActivity Activity() const { return m_activity; }
  const games::GameClock& Clock() const { return m_clock; }
  bool ClockTimerRunning() const { return m_timer.isActive(); }
  // The character-cell height of the text font, which the layouts use.
  int LineHeight() const { return m_lineHeight; }
  // The games' state, for the tests to plan their clicks.
  const games::BaffleGame* Baffle() const;
  const games::ConundrumGame* Conundrum() const;
  const games::ScrambleGame* Scramble() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void ApplyWindowColours();
  void AddPage(GamePage* page);
  GamePage* CurrentPage() const;

  // Lays the current game's page out afresh with the top row; the window
  // is centred on the desktop when it opens.
  void BuildLayout(bool centre);
  void LayOutTopRow();

  void OnActivityChosen(int index);
  void OnPlayAgain();

  // The clock.
  void StartClock(int seconds);
  // Stop or Check: the clock stops on "Game stopped" and the game ends.
  void StopGame();
  void EndGame();

  GamesHost* m_host;
  Options m_options;
  games::GameTimeSource* m_time;
  games::GameWordList m_words;
  games::GameRandom m_random;
  games::GameActivity m_activity = games::GameActivity::kAnagrams;
  bool m_loaded = false;
  games::GameClock m_clock;
  QTimer m_timer;

  const Palette* m_colours = &PaletteOf(PaletteKind::Light);

  QFont m_letterFont;
  QFont m_textFont;
  QFont m_dialogFont;
  int m_lineHeight = 0;

  QStackedWidget* m_pages = nullptr;
  // The pages in the order of the drop-down list.
  std::array<GamePage*, 4> m_page{};
  BafflePage* m_baffle = nullptr;
  ConundrumPage* m_conundrum = nullptr;
  ScramblePage* m_scramble = nullptr;

  QFrame* m_topFrame = nullptr;
  QLabel* m_activityLabel = nullptr;
  QComboBox* m_activityList = nullptr;
  BitmapButton* m_playAgain = nullptr;
  BitmapButton* m_exit = nullptr;
};

}  // namespace lexvra
