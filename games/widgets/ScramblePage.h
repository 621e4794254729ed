// ScramblePage: the player picks nine letters as vowels or consonants; the
// ninth starts a 30-second clock to make the longest word. Check or the
// end of the time judges the word and lists the longest words the letters
// allow; Enter lists them at any moment.
#pragma once

#include "games/Scramble.h"
#include "games/widgets/LetterRowPage.h"

namespace lexvra {

class ScramblePage : public LetterRowGamePage<games::ScrambleGame> {
  Q_OBJECT

 public:
  ScramblePage(const Context& context, QWidget* parent);
  Q_DISABLE_COPY(ScramblePage)

  int ClockSeconds() const override { return games::kScrambleSeconds; }
  void Enter() override;

 protected:
  void LayOutGame() override;
  void Sync() override;

 private:
  void OnVowelOrConsonant(bool vowel);

  BitmapButton* m_vowel = nullptr;
  BitmapButton* m_consonant = nullptr;
};

}  // namespace lexvra
