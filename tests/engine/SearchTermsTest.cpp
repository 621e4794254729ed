#include "engine/SearchTerms.h"

#include "engine/FullText.h"

#include <gtest/gtest.h>

#include <set>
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

// Exact terms are compared with the text as written, where capitals stay and
// accented letters are special-character codes.
TEST(PrepareSearchTermsTest, ExactTermsKeepCaseAndWriteAccentedLettersAsCodes) {
  const struct {
    const char* typed;
    const char* prepared;
  } cases[] = {
      {"London", "London"},
      {"caf\xE9", "caf&hb"},    // é
      {"\xC9mile", "&agmile"},  // É
      {"\xDC"
       "ber",
       "&biber"},  // Ü
      {"Co?o*R", "Co?o*R"},
      {"R2-D2!", "R-D"},     // digits and "!" dropped, as without exact
      {"\xC0\xD1\xDF", ""},  // letters the search bar does not know
  };
  for (const auto& c : cases) {
    std::string a = c.typed, b = c.typed;
    EXPECT_EQ(PrepareExactSearchTerms(&a, &b, 1), c.prepared[0] ? 3 : 0) << c.typed;
    EXPECT_EQ(a, c.prepared) << c.typed;
    EXPECT_EQ(b, c.prepared) << c.typed;
  }
  // Each of the 21 letters has a code of its own, which the search form
  // folds back to the plain letter the other preparation gives.
  const std::string accented =
      "\xC9\xDC\xE1\xE5\xE2\xE0\xE4\xE7\xE9\xEA\xE8\xEE\xEF\xF1\xF3\xF8\xF4\xF6\xFB\xF9\xFC";
  std::set<std::string> codes;
  for (char c : accented) {
    std::string exact(1, c), plain(1, c), none;
    (void)PrepareExactSearchTerms(&exact, &none, 0);
    (void)PrepareSearchTerms(&plain, &none, 0);
    ASSERT_EQ(exact.size(), 3u) << int(static_cast<unsigned char>(c));
    EXPECT_EQ(exact[0], '&');
    codes.insert(exact);
    std::string source = exact, folded(3, ' ');
    FoldSearchForm(source.data(), folded.data(), 3, false);
    EXPECT_EQ(folded, plain + "~~") << exact;
  }
  EXPECT_EQ(codes.size(), accented.size());
}

}  // namespace
}  // namespace lexvra
