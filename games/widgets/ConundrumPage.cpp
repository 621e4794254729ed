/*
 * Runs the nine-letter round on top of the shared letter-row page. Start asks the game state for
 * letters and, when it gets them, signals the window to run the clock. Laying out and starting
 * both end in Sync, which sets letters, box and buttons from the game's phase.
 */
#include "games/widgets/ConundrumPage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>

namespace lexvra {

using games::GamePhase;

ConundrumPage::ConundrumPage(const Context& context, QWidget* parent)
    : LetterRowGamePage(games::GameActivity::kConundrum, games::kConundrumLetters, context,
                        parent) {
  setObjectName(QStringLiteral("conundrumPage"));
  m_start = AddBitmapButton("startButton", QStringLiteral("Start"), kArtGameButton,
                            [this] { OnStart(); });
}

void ConundrumPage::LayOutGame() {
  m_game.LayOut();
  const int y = BottomLine(6, 170);
  PlaceLetterRow();
  PlaceClock();
  // Clear and Start share one rectangle. Sync shows Start while the game is laid out and Clear
  // while it is being played, so the two are not seen together.
  Place({
      {m_check, {140, 133, 200, 163}},
      {m_clear, {200, 133, 260, 163}},
      {m_start, {200, 133, 260, 163}},
      {m_results, {10, 170, 130, y}},
      {m_explanation, {140, 170, 250, y}},
      {m_instructions, {270, 50, 500, y}},
  });
  Sync();
}

void ConundrumPage::OnStart() {
  // Without a round the clock is not asked for.
  if (!StartUnderWaitCursor([this] { return m_game.Start(); })) return;
  emit clockStarted(games::kConundrumSeconds);
  Sync();
}

void ConundrumPage::Sync() {
  const GamePhase phase = m_game.Phase();
  ShowLetters(m_game.Buttons().data(), false);
  m_letterBox->setText(QString::fromLatin1(m_game.Word().c_str()));
  m_letterBox->setEnabled(phase != GamePhase::kLaidOut);
  ApplyBoxColours(m_letterBox);
  m_start->setVisible(phase == GamePhase::kLaidOut);
  m_check->setVisible(phase == GamePhase::kPlaying);
  m_clear->setVisible(phase == GamePhase::kPlaying);
  ShowJudgement();
}

}  // namespace lexvra
