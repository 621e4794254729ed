// What a flashcard shows of an entry, read along the entry structure.
#include "presentation/EntryCard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

// An empty string stands for a part the entry lacks, and a sound of -1 for no recording, since the
// numbers in the entries serve as sound numbers.
struct Expected {
  std::string headword, pronunciation, partOfSpeech;
  std::vector<std::pair<std::string, std::string>> senses;  // definition, example
  int64_t sound;
};

TEST(EntryCard, ReadsTheHeadThePartAndTheFirstSensesWithAnExampleEach) {
  // In the first case the definition ends before the colon that leads to the examples, and of
  // "receive payment" and "receive a gift" the first is kept. The label {alformal} belongs to the
  // definition and reads "(formal)". In the last case the sense never closes, so it is left out
  // whole, while the head and part of speech before it still count.
  const struct {
    const char* what;
    std::string text;
    Expected card;
  } cases[] = {
      {"a full entry: synonyms and type-of lines are no part of a definition",
       "{eb#42#receive} {cb&sf&qm&qb}{cn{aiverb}}"
       "{ci#1#get something; come into possession of: {bbreceive payment}; {bbreceive a gift}"
       "{cn{ajSynonyms:} {dk#7#have}}{cn{ajType of:} {dk#8#get}}}"
       "{ci#2#{alformal} greet upon arrival{cn{ajSynonyms:} {dk#9#welcome}}}",
       {"receive",
        "r\xc9\xaa\xcb\x88",
        "verb",
        {{"get something; come into possession of", "receive payment"},
         {"(formal) greet upon arrival", ""}},
        42}},
      {"no recording; a homograph number; special characters",
       "{bfcaf&hb}{ba2} {cb&qb}{cn{ainoun}}{ci#1#a small restaurant: {bbmeet at the caf&hb}}",
       {"caf\xc3\xa9",
        "\xcb\x88",
        "noun",
        {{"a small restaurant", "meet at the caf\xc3\xa9"}},
        -1}},
      {"the senses of the first part only: a part said otherwise ends them",
       "{eb#5#tear} {cb&qb}{cn{aiverb}}{ci#1#separate: {bbtear the paper}}"
       "{cn{ainoun} {cb&qm}{ea#6#}}{ci#1#a drop of salty water}",
       {"tear", "\xcb\x88", "verb", {{"separate", "tear the paper"}}, 5}},
      {"a sense's own pronunciation and speaker are left out; phrases end the senses",
       "{eb#3#lead} {cb&qb}{cn{ainoun}}{ci#1#{cb&qm}{ea#4#} a soft heavy metal}"
       "{ca{cn{bclead on}}{ci#1#lure: {bbhe led her on}}}",
       {"lead", "\xcb\x88", "noun", {{"a soft heavy metal", ""}}, 3}},
      {"at most three senses; a function word's part of speech",
       "{eb#1#the} {cb&qb}{cn{aidefinite article}}{ci#1#one}{ci#2#two}{ci#3#three}{ci#4#four}",
       {"the", "\xcb\x88", "definite article", {{"one", ""}, {"two", ""}, {"three", ""}}, 1}},
      {"no part of speech and no pronunciation",
       "{bfx}{ci#1#the letter}",
       {"x", "", "", {{"the letter", ""}}, -1}},
      {"text that is not an entry", "plain words", {"", "", "", {}, -1}},
      {"an entry cut off inside a sense",
       "{eb#2#run} {cn{aiverb}}{ci#1#move fast",
       {"run", "", "verb", {}, 2}},
  };
  for (const auto& c : cases) {
    const EntryCard card = ReadEntryCard(c.text);
    EXPECT_EQ(card.headword, c.card.headword) << c.what;
    EXPECT_EQ(card.pronunciation, c.card.pronunciation) << c.what;
    EXPECT_EQ(card.partOfSpeech, c.card.partOfSpeech) << c.what;
    EXPECT_EQ(card.sound, c.card.sound) << c.what;
    // Copied into pairs so that one comparison covers the number of senses, their order and both
    // texts.
    std::vector<std::pair<std::string, std::string>> senses;
    for (const CardSense& s : card.senses) senses.emplace_back(s.definition, s.example);
    EXPECT_EQ(senses, c.card.senses) << c.what;
    // The headword read on its own must agree with the card's, down to the empty one for text that
    // is not an entry.
    EXPECT_EQ(EntryHeadwordText(c.text.data(), c.text.size()), c.card.headword) << c.what;
  }
}

TEST(EntryCard, StopsAtTheEndGivenAndAtANul) {
  // The NUL is added as a character because a literal holding it would end there when made into a
  // string.
  const std::string text = std::string("{bfrun}{ci#1#move fast}") + '\0' + "{ci#2#hidden}";
  EXPECT_EQ(ReadEntryCard(text).senses.size(), 1u);
  // Ten bytes are "{bfrun}{ci": the headword is closed by then, but the sense tag is cut before
  // its number.
  EXPECT_EQ(ReadEntryCard(text.data(), 10).headword, "run");
  EXPECT_TRUE(ReadEntryCard(text.data(), 10).senses.empty());
  // The third argument limits the senses; 0 gives none even though a complete one is there.
  EXPECT_EQ(ReadEntryCard(text.data(), text.size(), 0).senses.size(), 0u);
}

}  // namespace
}  // namespace lexvra
