#include "app/core/ClipboardWord.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

std::string Word(const std::string& copied) {
  return ClipboardWord(copied.data(), copied.size());
}

TEST(ClipboardWordTest, TakesTheFirstWordOrPhrase) {
  const struct {
    const char* copied;  // UTF-8
    const char* word;    // Windows-1252
  } cases[] = {
      {"colour", "colour"},
      {"  (colour)", "colour"},
      {"\"colour\".", "colour"},
      {"l'amour", "amour"},
      {"d'accord avec", "accord avec"},
      {"ice cream, and more words", "ice cream"},
      {"ice cream  \t", "ice cream"},
      {"o'clock", "clock"},
      {"rock 'n' roll", "rock 'n' roll"},
      {"self-made man.", "self-made man"},
      {"R2-D2 unit", "R2-D2 unit"},
      {"  ...  ", ""},
      {"", ""},
      {"x'", ""},
      {"a'b", "b"},
      {"l' amour fou", "amour fou"},
      {"d'  ", ""},
      {"\t\nword\nnext", "word"},
      {"'tis so", "'tis so"},
      // UTF-8 letters become the dictionary's Windows-1252 bytes.
      {"caf\xC3\xA9", "caf\xE9"},
      {"na\xC3\xAFve art", "na\xEFve art"},
      {"(\xC3\x89mile)", "\xC9mile"},
      // Characters Windows-1252 lacks are dropped before the cut: the Greek
      // letters and the emoji take no room.
      {"\xCE\xB1\xCE\xB2 word", "word"},
      {"\xF0\x9F\x98\x80"
       "colour",
       "colour"},
      // Typographic quotes are no word bytes (0x91-0x94): they end a word.
      {"\xE2\x80\x9C"
       "colour\xE2\x80\x9D",
       "colour"},
      {"it\xE2\x80\x99s", "it"},
      // Malformed UTF-8 bytes are dropped.
      {"\xFF\xC3"
       "colour",
       "colour"},
  };
  for (const auto& c : cases) EXPECT_EQ(Word(c.copied), c.word) << c.copied;
  // A NUL ends the text.
  EXPECT_EQ(Word(std::string("colour\0red", 10)), "colour");
  EXPECT_EQ(Word(std::string("\0colour", 7)), "");
}

TEST(ClipboardWordTest, ReadsOnlyTheFirst29Bytes) {
  const std::string forty(40, 'x');
  EXPECT_EQ(Word(forty), std::string(29, 'x'));
  // The cut counts Windows-1252 bytes: each é is two bytes of UTF-8 but one
  // of the copied text, so 29 of them fit.
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(Word(accents), std::string(29, '\xE9'));
  // A phrase cut in the middle keeps what fits, without trailing spaces.
  EXPECT_EQ(Word("aaaaaaaaaa bbbbbbbbbb cccccc dddd"), "aaaaaaaaaa bbbbbbbbbb cccccc");
  EXPECT_EQ(Word("aaaaaaaaaa bbbbbbbbbb ccccccc dddd"), "aaaaaaaaaa bbbbbbbbbb ccccccc");
}

TEST(ClipboardWordTest, PossessiveAtTheCut) {
  // "'s" as bytes 28 and 29 of the copied text: the possessive stays whole,
  // and a word that starts at the apostrophe is what is left of the text.
  const std::string filler(25, '.');
  EXPECT_EQ(Word(filler + "ab's more"), "ab's");
  EXPECT_EQ(Word(filler + "a.'s more"), "a");
  EXPECT_EQ(Word(filler + "..'s more"), "'s");
  EXPECT_EQ(Word(filler + ".x's more"), "s");  // x' is taken for an elision
}

}  // namespace
}  // namespace lexvra
