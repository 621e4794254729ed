// BafflePage: the four-by-four letter grid of the games window. Start
// designs a grid and runs the three-minute clock; the player traces words
// through neighbouring squares and adds them; the end reveals the grid's
// words with the maxima.
#pragma once

#include "games/Baffle.h"
#include "games/widgets/GamePage.h"

namespace lexvra {

class BafflePage : public GamePage {
  Q_OBJECT

 public:
  BafflePage(const Context& context, QWidget* parent);
  Q_DISABLE_COPY(BafflePage)

  int ClockSeconds() const override { return games::kBaffleSeconds; }
  void EndGame() override;
  const games::BaffleGame& GameState() const { return m_game; }

 protected:
  void LayOutGame() override;
  void OnLetter(int i) override;

 private:
  void OnStart();
  void Sync();

  games::BaffleGame m_game;
  QListWidget* m_playerWords = nullptr;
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
};

}  // namespace lexvra
