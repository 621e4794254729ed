// AnagramsPage: the untimed game of the games window. The player types
// letters into the letter box; Start or Enter lists every word of the list
// made of exactly those letters.
#pragma once

#include "games/widgets/GamePage.h"

namespace lexvra {

class AnagramsPage : public GamePage {
  Q_OBJECT

 public:
  AnagramsPage(const Context& context, QWidget* parent);
  Q_DISABLE_COPY(AnagramsPage)

  void Enter() override;

 protected:
  void LayOutGame() override;

 private:
  void RunAnagrams();

  const games::GameWordList& m_words;
  BitmapButton* m_start = nullptr;
};

}  // namespace lexvra
