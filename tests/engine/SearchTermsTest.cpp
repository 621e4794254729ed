#include "engine/SearchTerms.h"

#include <gtest/gtest.h>

#include <string>

namespace lexvra {
namespace {

TEST(PrepareSearchTermsTest, RewritesEachCharacter) {
  const struct {
    const char* typed;
    const char* prepared;
  } cases[] = {
      {"colour", "colour"},
      {"Colour", "colour"},
      {"co?o*r", "co?o*r"},
      {"ice-cream o'clock", "ice-cream o'clock"},
      {"R2-D2!", "r-d"},      // digits and "!" dropped
      {"caf\xE9", "cafe"},    // é
      {"\xC9mile", "emile"},  // É
      {"\xDC"
       "ber",
       "uber"},                        // Ü
      {"\xE5ngstr\xF6m", "angstrom"},  // å, ö
      {"\xE1\xE2\xE0\xE4\xE7\xEA\xE8\xEE\xEF\xF1\xF3\xF8\xF4\xFB\xF9\xFC", "aaaaceeiinooouuu"},
      {"\xC0\xD1\xDF", ""},  // other accented letters dropped
      {"\t\x01", ""},
  };
  for (const auto& c : cases) {
    std::string a = c.typed, b;
    PrepareSearchTerms(&a, &b, 0);
    EXPECT_EQ(a, c.prepared) << c.typed;
    // Term B is prepared the same way.
    std::string a2, b2 = c.typed;
    PrepareSearchTerms(&a2, &b2, 0);
    EXPECT_EQ(b2, c.prepared) << c.typed;
  }
}

TEST(PrepareSearchTermsTest, QueryModeFromTheTermsAndTheOperator) {
  const struct {
    const char* a;
    const char* b;
    int op;
    int mode;
  } cases[] = {
      {"", "", 0, 0},       {"123", "!!", 2, 0},  // only dropped characters: nothing to search
      {"word", "", 1, 1},   {"", "word", 2, 1},  {"one", "two", 0, 2},  // AND
      {"one", "two", 1, 3},                                             // OR
      {"one", "two", 2, 4},                                             // NOT
  };
  for (const auto& c : cases) {
    std::string a = c.a, b = c.b;
    EXPECT_EQ(PrepareSearchTerms(&a, &b, c.op), c.mode) << c.a << " / " << c.b << " op " << c.op;
  }
}

TEST(PrepareSearchTermsTest, NoTermGrows) {
  // 29 characters (the edits' limit), each with a replacement letter.
  std::string a(29, '\xE5'), b(29, '\xC9');
  EXPECT_EQ(PrepareSearchTerms(&a, &b, 0), 2);
  EXPECT_EQ(a, std::string(29, 'a'));
  EXPECT_EQ(b, std::string(29, 'e'));
}

}  // namespace
}  // namespace lexvra
