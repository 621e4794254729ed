// ConundrumPage: nine letters that hide a nine-letter word, and one minute
// to find it. Start shows the letters and runs the clock; the player clicks
// the letters into the box; Check or the end of the time judges the word
// and lists every nine-letter word the letters make.
#pragma once

#include "games/Conundrum.h"
#include "games/widgets/LetterRowPage.h"

namespace lexvra {

class ConundrumPage : public LetterRowGamePage<games::ConundrumGame> {
  Q_OBJECT

 public:
  ConundrumPage(const Context& context, QWidget* parent);
  Q_DISABLE_COPY(ConundrumPage)

  int ClockSeconds() const override { return games::kConundrumSeconds; }

 protected:
  void LayOutGame() override;
  void Sync() override;

 private:
  void OnStart();

  BitmapButton* m_start = nullptr;
};

}  // namespace lexvra
