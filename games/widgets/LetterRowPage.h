// LetterRowPage: what the two games played on a row of nine letters share
// (Conundrum, Scramble): the row with the letter box, the tick or cross and
// the verdict under it, Check and Clear, and the result list with its
// explanation, shown once a word has been judged.
#pragma once

#include "games/widgets/GamePage.h"

#include <string>
#include <vector>

namespace lexvra {

class LetterRowPage : public GamePage {
  Q_OBJECT

 public:
  LetterRowPage(games::GameActivity activity, int letters, const Context& context, QWidget* parent);
  Q_DISABLE_COPY(LetterRowPage)

 protected:
  // The row of letter buttons at the top of the page, the letter box under
  // it, and beside the box the tick or cross and the verdict.
  void PlaceLetterRow();
  // Clear: every letter back and the word empty.
  virtual void OnClear() = 0;

  void ShowResults(const std::vector<std::string>& lines, bool shown,
                   const std::string& explanation);
  void ShowVerdict(const std::string& verdict, bool shown, games::GameMark mark);

  BitmapButton* m_check = nullptr;
  BitmapButton* m_clear = nullptr;
  QLabel* m_explanation = nullptr;
  QLabel* m_verdict = nullptr;
};

// A LetterRowPage over its game, a ConundrumGame or a ScrambleGame, which
// take letter clicks, Clear and the end alike. The page's Sync shows the
// game's state after each of them.
template <class Game>
class LetterRowGamePage : public LetterRowPage {
 public:
  const Game& GameState() const { return m_game; }

  void EndGame() override {
    m_game.End();
    Sync();
    ShowCantMake(m_game.CantMake());
  }

 protected:
  LetterRowGamePage(games::GameActivity activity, int letters, const Context& context,
                    QWidget* parent)
      : LetterRowPage(activity, letters, context, parent),
        m_game(*context.words, *context.random) {}

  virtual void Sync() = 0;

  void OnLetter(int i) override {
    m_game.ClickLetter(i);
    Sync();
    emit letterClicked();
  }

  void OnClear() override {
    m_game.Clear();
    Sync();
  }

  // The result list, the explanation, the verdict and the tick or cross.
  void ShowJudgement() {
    ShowResults(m_game.Results(), m_game.ResultsShown(), m_game.Explanation());
    ShowVerdict(m_game.Verdict(), m_game.VerdictShown(), m_game.Mark());
  }

  Game m_game;
};

}  // namespace lexvra
