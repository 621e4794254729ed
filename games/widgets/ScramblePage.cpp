/*
 * Shows the Scramble game on its page and passes the player's choices to it. A press or Enter
 * changes m_game first, and Sync then sets the controls from the game's state, so the widgets
 * decide nothing themselves. The page has two faces in one area: the Vowel and Consonant buttons
 * while letters are being chosen, then the letter box, the word buttons and the clock.
 */
#include "games/widgets/ScramblePage.h"

#include "controls/ArtResources.h"
#include "controls/BitmapButton.h"
#include "controls/TextProgressBar.h"
#include "controls/WordEntryEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QTextBrowser>

namespace lexvra {

using games::GamePhase;

ScramblePage::ScramblePage(const Context& context, QWidget* parent)
    : LetterRowGamePage(games::GameActivity::kScramble, games::kScrambleLetters, context, parent) {
  setObjectName(QStringLiteral("scramblePage"));
  m_vowel = AddBitmapButton("vowelButton", QStringLiteral("Vowel"), kArtGameButtonWide,
                            [this] { OnVowelOrConsonant(true); });
  m_consonant = AddBitmapButton("consonantButton", QStringLiteral("Consonant"), kArtGameButtonWide,
                                [this] { OnVowelOrConsonant(false); });
}

// The game is laid out before Sync, which reads its phase and letters. The list, the explanation
// and the instructions all end at the same bottom line y.
void ScramblePage::LayOutGame() {
  m_game.LayOut();
  const int y = BottomLine(6, 170);
  PlaceLetterRow();
  PlaceClock();
  // Several rectangles overlap on purpose: Consonant spans x 140 to 220 and Check 140 to 200 at
  // the same height. Sync must therefore never show controls of both faces together.
  Place({
      {m_vowel, {50, 133, 130, 163}},
      {m_consonant, {140, 133, 220, 163}},
      {m_results, {10, 170, 130, y}},
      {m_explanation, {140, 170, 265, y}},
      {m_instructions, {270, 50, 500, y}},
      {m_check, {140, 133, 200, 163}},
      {m_clear, {204, 133, 264, 163}},
  });
  Sync();
}

void ScramblePage::OnVowelOrConsonant(bool vowel) {
  // The game answers true for the press that starts the clock; other presses only refresh the
  // page.
  const bool started = vowel ? m_game.Vowel() : m_game.Consonant();
  if (started) emit clockStarted(games::kScrambleSeconds);
  Sync();
}

void ScramblePage::Enter() {
  m_game.ShowLongestWords();
  Sync();
}

void ScramblePage::Sync() {
  const GamePhase phase = m_game.Phase();
  ShowLetters(m_game.Buttons().data(), false);
  const bool choosing = phase == GamePhase::kLaidOut || phase == GamePhase::kChoosing;
  m_vowel->setVisible(choosing);
  m_consonant->setVisible(choosing);
  m_vowel->setEnabled(m_game.VowelEnabled());
  m_consonant->setEnabled(m_game.ConsonantEnabled());
  // The letter box shares its place with Vowel: it shows from the ninth
  // letter on, with the clock.
  m_letterBox->setVisible(!choosing);
  m_letterBox->setEnabled(true);
  m_letterBox->setText(QString::fromLatin1(m_game.Word().c_str()));
  ApplyBoxColours(m_letterBox);
  const bool playing = phase == GamePhase::kPlaying;
  // The phase alone is not enough: Enter can list the longest words in mid-game, and with the
  // results showing there is no more use for either button.
  m_check->setVisible(playing && !m_game.ResultsShown());
  m_clear->setVisible(playing && !m_game.ResultsShown());
  m_timeLabel->setVisible(!choosing);
  m_clockBar->setVisible(!choosing);
  ShowJudgement();
}

}  // namespace lexvra
