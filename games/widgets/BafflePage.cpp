/*
 * Shows a game of Baffle and passes the player's actions to it. m_game holds the whole state;
 * after an action the page calls Sync, which copies that state to the widgets, so no handler
 * updates the play widgets piecemeal. The clock is not run here: signals announce a start and a
 * press of Stop, and EndGame is called from outside to finish the game.
 */
#include "games/widgets/BafflePage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/ColourButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"
#include "games/GameTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>

namespace lexvra {

using games::GamePhase;

BafflePage::BafflePage(const Context& context, QWidget* parent)
    : GamePage(games::GameActivity::kBaffle, context, parent),
      m_game(*context.words, *context.random) {
  setObjectName(QStringLiteral("bafflePage"));
  m_start = AddBitmapButton("startButton", QStringLiteral("Start"), kArtGameButton,
                            [this] { OnStart(); });
  // Stop only emits a signal and leaves m_game as it is; the game finishes when EndGame is called.
  m_stop = AddBitmapButton("stopButton", QStringLiteral("Stop"), kArtGameButton,
                           [this] { emit stopPressed(); });
  m_add = AddBitmapButton("addButton", QStringLiteral("Add"), kArtGameButton, [this] {
    m_game.Add();
    Sync();
  });
  m_clear = AddBitmapButton("clearButton", QStringLiteral("Clear"), kArtGameButton, [this] {
    m_game.Clear();
    Sync();
  });
  AddLetterButtons(games::kBaffleSquares);
  AddClock();
  AddMarks();
  m_playerWords = AddList("playerWordsList");
  m_wordsLabel = AddLabel("wordsLabel", QStringLiteral("Words"));
  m_wordsBox = AddReadOnlyBox("wordsBox");
  m_scoreLabel = AddLabel("scoreLabel", QStringLiteral("Score"));
  m_scoreBox = AddReadOnlyBox("scoreBox");
  m_maxWordsLabel = AddLabel("maxWordsLabel", QStringLiteral("Max words"));
  m_maxWordsBox = AddReadOnlyBox("maxWordsBox");
  m_maxScoreLabel = AddLabel("maxScoreLabel", QStringLiteral("Max score"));
  m_maxScoreBox = AddReadOnlyBox("maxScoreBox");
}

void BafflePage::LayOutGame() {
  // The game is reset before anything is placed, so the Sync at the end shows the fresh state and
  // not the previous game's.
  m_game.LayOut();
  m_playerWords->clear();
  const int y = BottomLine(9, 100);
  PlaceClock();
  // Some rectangles are shared on purpose: Start with Stop, the tick with the cross, and the
  // results list overlaps the instructions. Sync must keep just one of each visible.
  Place({
      {m_add, {10, 253, 70, 283}},
      {m_clear, {70, 253, 130, 283}},
      {m_start, {170, 253, 230, 283}},
      {m_stop, {170, 253, 230, 283}},
      {m_playerWords, {140, 100, 250, y}},
      {m_results, {260, 100, 380, y}},
      {m_instructions, {260, 50, 500, y}},
      {m_letterBox, {10, y - 24, 115, y}},
      {m_tick, {118, y - 19, 135, y - 4}},
      {m_cross, {118, y - 19, 135, y - 4}},
      {m_wordsLabel, {140, 52, 200, 72}},
      {m_wordsBox, {210, 50, 250, 70}},
      {m_scoreLabel, {140, 75, 200, 95}},
      {m_scoreBox, {210, 73, 250, 93}},
      {m_maxWordsLabel, {260, 52, 320, 72}},
      {m_maxWordsBox, {330, 50, 370, 70}},
      {m_maxScoreLabel, {260, 75, 320, 95}},
      {m_maxScoreBox, {330, 73, 370, 93}},
  });
  // The grid: 26-pixel squares 28 apart, centred on the space beside the
  // lists.
  const int g = (y - 234) / 2 + 96;
  // Squares fill rows of four from the left: square 5 is in column 1 of row 1, so its left edge is
  // 15 + 28 = 43 and its top is g + 28.
  for (int i = 0; i < games::kBaffleSquares; ++i) {
    const int left = 15 + 28 * (i % 4);
    const int top = g + 28 * (i / 4);
    m_letters[i]->setGeometry(left, top, 26, 26);
  }
  Sync();
}

void BafflePage::OnStart() {
  // When no game can be started the player gets a message and the handler returns early, so the
  // clock is never announced.
  if (!StartUnderWaitCursor([this] { return m_game.Start(); })) {
    ShowMessage(games::kBaffleNoGameText);
    return;
  }
  emit clockStarted(games::kBaffleSeconds);
  Sync();
}

void BafflePage::OnLetter(int i) {
  m_game.ClickLetter(i);
  // The widgets are brought up to date before letterClicked is emitted, so its receivers find the
  // new word already in the letter box.
  Sync();
  emit letterClicked();
}

void BafflePage::EndGame() {
  m_game.End();
  Sync();
}

// Derives each widget's content and visibility from m_game alone, so it can be called after any
// change and repeated without harm.
void BafflePage::Sync() {
  const GamePhase phase = m_game.Phase();
  ShowLetters(m_game.Buttons().data(), true);
  const bool playing = phase == GamePhase::kPlaying;
  const bool ended = phase == GamePhase::kEnded;
  // Outside play the box is blanked, whatever word the game still holds.
  m_letterBox->setText(playing ? QString::fromLatin1(m_game.Word().c_str()) : QString());
  m_letterBox->setEnabled(m_game.LetterBoxEnabled());
  ApplyBoxColours(m_letterBox);
  ShowMark(playing ? m_game.Mark() : games::GameMark::kNone);
  m_start->setVisible(phase == GamePhase::kLaidOut);
  m_stop->setVisible(playing);
  m_add->setVisible(playing);
  m_clear->setVisible(playing);
  // Before the start the count and score boxes are blank instead of showing 0; after the end they
  // keep the final figures.
  const bool scored = phase != GamePhase::kLaidOut;
  m_wordsBox->setText(scored ? QString::number(m_game.WordCount()) : QString());
  m_scoreBox->setText(scored ? QString::number(m_game.Score()) : QString());
  ShowLines(m_playerWords, m_game.PlayerWords());
  // The solution and the instructions share their place: the instructions
  // until the end, the solution after it.
  ShowLines(m_results, m_game.Solution());
  m_results->setVisible(ended);
  m_instructions->setVisible(!ended);
  for (QWidget* w : std::initializer_list<QWidget*>{m_maxWordsLabel, m_maxWordsBox, m_maxScoreLabel,
                                                    m_maxScoreBox})
    w->setVisible(m_game.ShowsMaxima());
  // The maxima are written even while their boxes are hidden; ShowsMaxima alone decides whether
  // the player sees them.
  m_maxWordsBox->setText(QString::number(m_game.MaxWords()));
  m_maxScoreBox->setText(QString::number(m_game.MaxScore()));
}

}  // namespace lexvra
