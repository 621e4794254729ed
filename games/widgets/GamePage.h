// GamePage: one game's page of the games window. The window stacks the four
// pages over its whole client area, under the controls of its top row, and
// shows the page of the chosen game. A page owns its game's controls,
// places them from its own table of rectangles (client pixels of the
// window), and after every step shows what its game's state machine
// (games/) says; the rules stay in the state machine.
//
// The window keeps what the games share: the top row, the one game clock
// and the keys. A page asks for the clock through its signals and is told
// when the clock has run out or Stop or Check has stopped it (EndGame).
#pragma once

#include "games/GameClock.h"
#include "games/GameCommon.h"
#include "games/GameWordList.h"
#include "presentation/Palette.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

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

class GamePage : public QWidget {
  Q_OBJECT

 public:
  // What the window gives every page: its host, the word list and the
  // generator the games share (loaded and seeded before any page is laid
  // out), and the fonts with the line height measured once.
  struct Context {
    GamesHost* host = nullptr;
    const games::GameWordList* words = nullptr;
    games::GameRandom* random = nullptr;
    QFont letterFont;    // the letter buttons
    QFont textFont;      // the letter box, the lists, the instructions, the clock
    QFont dialogFont;    // buttons, labels and the small boxes
    int lineHeight = 0;  // the text font's character-cell height
  };

  GamePage(games::GameActivity activity, const Context& context, QWidget* parent);
  ~GamePage() override;
  Q_DISABLE_COPY(GamePage)

  games::GameActivity Activity() const { return m_activity; }

  // The seconds on the game's clock; 0 for a game without one.
  virtual int ClockSeconds() const { return 0; }

  // Lays the game out afresh (on choosing it, on Play again): the result
  // list and the letter box empty, the letter buttons reset, the
  // instructions in the pane, the game in its laid-out state. A game in
  // progress is abandoned without its end.
  void LayOut();

  // Enter pressed in the window.
  virtual void Enter() {}

  // The clock ran out, or Stop or Check stopped it: the game's end.
  virtual void EndGame() {}

  // The window's clock on the page's clock bar (a page without a clock
  // ignores it).
  void ShowClock(const games::GameClock& clock);

  // The palette the page draws with (the light table until told): its
  // boxes, clock, letter tiles and instructions take it at once.
  void SetColours(const Palette& palette);

 signals:
  // The game has begun: the window starts its clock with seconds.
  void clockStarted(int seconds);
  // Stop or Check: the window stops its clock on "Game stopped", then
  // calls EndGame.
  void stopPressed();
  // A letter button was clicked; the window then moves the focus to Exit.
  void letterClicked();

 protected:
  // (left, top, right, bottom) in client pixels of the window.
  struct Rect {
    int left, top, right, bottom;
  };
  struct Placement {
    QWidget* widget;
    Rect rect;
  };
  // The page's table of rectangles. Places only: what shows is decided by
  // the game's phase.
  static void Place(std::initializer_list<Placement> table);
  // The bottom line y of a layout, e + lines * b + offset, with b the line
  // height and e the border of a list box (its height less its client
  // height).
  int BottomLine(int lines, int offset) const;

  // The game's own part of LayOut: its laid-out state and its rectangles.
  virtual void LayOutGame() = 0;
  // A click on letter button i.
  virtual void OnLetter(int i) {}

  // Controls. Each takes the page as parent and shows with it.
  BitmapButton* AddBitmapButton(const char* name, const QString& text, int face,
                                std::function<void()> onClick);
  QLabel* AddLabel(const char* name, const QString& text);
  QLineEdit* AddReadOnlyBox(const char* name);
  QListWidget* AddList(const char* name);
  // count letter buttons, letterButton0 on; a click calls OnLetter.
  void AddLetterButtons(int count);
  // "Time remaining" and the clock bar; PlaceClock puts them where every
  // timed game has them, under the top row at the left.
  void AddClock();
  void PlaceClock();
  // The tick and the cross, which share one place.
  void AddMarks();

  // Read-only and disabled boxes sit on the window's background in the
  // games' ink; a box the player types in on the games' box colour.
  void ApplyBoxColours(QLineEdit* box) const;
  // Every letter button in the activity's colours and enabled.
  void ResetLetterButtons();
  // What the game says of its letter buttons. In Baffle every background
  // follows the state (backgroundsFollowState), elsewhere only slot 2. The
  // buttons are shown again from the same array when the palette changes.
  void ShowLetters(const games::LetterButton* buttons, bool backgroundsFollowState);
  void ShowMark(games::GameMark mark);
  // Fills list with lines unless it holds them already; filling is not a
  // choice of the player, so it looks nothing up.
  static void ShowLines(QListWidget* list, const std::vector<std::string>& lines);
  void ShowCantMake(bool cantMake);
  // Shows a message box over the window, as the host shows them.
  void ShowMessage(const char* text);

  // Every page has a result list (its lines are looked up when chosen), a
  // letter box and an instructions pane.
  QListWidget* m_results = nullptr;
  WordEntryEdit* m_letterBox = nullptr;
  QTextBrowser* m_instructions = nullptr;
  // The timed games' controls, made by AddLetterButtons, AddClock, AddMarks.
  std::vector<ColourButton*> m_letters;
  QLabel* m_timeLabel = nullptr;
  TextProgressBar* m_clockBar = nullptr;
  QLabel* m_tick = nullptr;
  QLabel* m_cross = nullptr;

 private:
  void SetInstructions();
  void OnResultSelection();

  void ApplyClockColours();
  QColor TileColour(games::LetterTile tile) const;

  games::GameActivity m_activity;
  Context m_context;
  const Palette* m_colours = &PaletteOf(PaletteKind::Light);
  const games::LetterButton* m_shownLetters = nullptr;
  bool m_shownFollowState = false;
};

// Starts a new round under the wait cursor: choosing its letters may search
// the word list for a while. False when no round could be made.
bool StartUnderWaitCursor(const std::function<bool()>& start);

}  // namespace lexvra
