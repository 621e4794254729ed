// Search keys, the whole-key glob and the typed-text fold.
#include "engine/SearchKey.h"

#include "tests/engine/EngineReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

namespace lexvra {
namespace {

// Checks how a record becomes a search key, how a pattern is matched against a key, and how typed
// text becomes such a pattern. A row of the first table builds a key, then cuts starts from that
// same key to try the two prefix predicates. The second table covers the other side of a lookup:
// typed "R&D" and the record "R&ccD" with its three flags set both give "r_d", so a folded pattern
// can meet a folded key in GlobMatch. Further tests sit at the buffer limits or compare the glob
// with a reference on random input.
struct KeyCase {
  const char* record;
  bool foldCase, foldAccents, dropPunct;
  char terminator;
  const char* key;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row with it; without it
// the struct would be dumped as raw bytes. The terminator is left out, so rows that differ in
// nothing else print alike.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
  return os << '"' << c.record << "\" case=" << c.foldCase << " accents=" << c.foldAccents
            << " punct=" << c.dropPunct;
}

class SearchKeyFold : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SearchKeyFold, FollowsTheSelectedColumn) {
  const KeyCase& c = GetParam();
  char out[kKeyBufferSize];
  // 0 means the key was not cut; the longer records further down give 2.
  EXPECT_EQ(MakeSearchKey(c.record, out, kSearchKeyLimit, c.foldCase, c.foldAccents, c.dropPunct,
                          c.terminator),
            0);
  EXPECT_STREQ(out, c.key);
  // Whether the key begins with a start, out of line and with the inline
  // first character: every prefix of the key does; the key with one
  // character changed, or one added, does not.
  const std::string key = c.key;
  // Both functions must have the same signature, or this list would not compile. The inline one is
  // held to exact answers here, refusals included.
  for (auto begins : {SearchKeyBegins, SearchKeyMayBegin}) {
    const auto test = [&](const std::string& start) {
      return begins(c.record, start.c_str(), int(start.size()), kSearchKeyLimit, c.foldCase,
                    c.foldAccents, c.dropPunct, c.terminator);
    };
    // Runs from the empty start to the whole key. For "xy" the starts "", "x" and "xy" are
    // accepted, while "~", "x~" and "xy~" are refused. No key in the table may contain "~", or a
    // changed start could still be a true one.
    for (std::size_t l = 0; l <= key.size(); ++l) {
      const std::string start = key.substr(0, l);
      EXPECT_TRUE(test(start)) << l;
      EXPECT_FALSE(test(start + "~")) << l;
      // The empty start has no last character to change, and l - 1 would wrap around.
      if (l > 0) {
        std::string changed = start;
        changed[l - 1] = '~';
        EXPECT_FALSE(test(changed)) << l;
      }
    }
  }
}

// "&aabbe" is the code &aa followed by "bbe". Folding case alone swaps the code for &bj, folding
// accents alone gives a plain A, and both give a. A terminator of '\0' reads the record to its
// end; with ':' a record without a colon is also read to its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchKeyFold,
    ::testing::Values(
        // Capital A with acute accent: each column of its row.
        KeyCase{"&aabbe", false, false, false, '\0', "&aabbe"},
        KeyCase{"&aabbe", true, false, false, '\0', "&bjbbe"},
        KeyCase{"&aabbe", false, true, false, '\0', "Abbe"},
        KeyCase{"&aabbe", true, true, false, '\0', "abbe"},
        KeyCase{"&aabbe", false, false, true, '\0', "&aabbe"},  // column 0, a letter
        // Punctuation: kept, or dropped with every symbol code.
        KeyCase{"ice-cream", true, true, false, '\0', "ice-cream"},
        KeyCase{"ice-cream", true, true, true, '\0', "icecream"},
        KeyCase{"x&afy", true, true, false, '\0', "x&afy"},
        KeyCase{"x&afy", true, true, true, '\0', "xy"},
        KeyCase{"it's (old)", false, false, true, '\0', "itsold"},
        KeyCase{"a\xE9z", false, false, false, '\0', "a\xE9z"},
        KeyCase{"a\xE9z", false, false, true, '\0', "az"},
        // The ampersand and pound codes fold to "_" and "l0" in column 3 only.
        KeyCase{"R&ccD", true, true, true, '\0', "r_d"},
        KeyCase{"R&ccD", false, true, false, '\0', "R&ccD"},
        KeyCase{"&lm5", true, true, true, '\0', "l05"},
        KeyCase{"&lm5", false, true, false, '\0', "&lm5"},
        // Word characters.
        KeyCase{"Ab@9", true, false, true, '\0', "ab@9"},
        KeyCase{"Ab@9", false, false, true, '\0', "Ab@9"},
        // Word-index records end at the colon.
        KeyCase{"Form:12,3", true, true, false, ':', "form"},
        KeyCase{"no colon", false, false, false, ':', "no colon"},
        // Letters that name no code, and a code cut by the end.
        KeyCase{"&zz", false, false, false, '\0', "&zz"},
        KeyCase{"&zz", true, true, true, '\0', "zz"},
        KeyCase{"&AA", true, false, false, '\0', "&aa"},
        KeyCase{"x&a", true, true, false, '\0', "x&a"}, KeyCase{"x&", true, true, true, '\0', "x"},
        KeyCase{"", true, true, true, '\0', ""}));

TEST(SearchKey, IsCutAfterEightyEightCharacters) {
  char out[kKeyBufferSize];
  const std::string hundred(100, 'q');
  EXPECT_EQ(MakeSearchKey(hundred.c_str(), out, kSearchKeyLimit, true, true, true, '\0'), 2);
  EXPECT_EQ(std::string(out), std::string(88, 'q'));
  const std::string fits(87, 'q');
  EXPECT_EQ(MakeSearchKey(fits.c_str(), out, kSearchKeyLimit, true, true, true, '\0'), 0);
  EXPECT_EQ(std::string(out), fits);
  // A start longer than the cut key is not its start.
  const std::string eightyEight(88, 'q');
  // A start as long as the cut key is still accepted. The 90 characters tried next do begin the
  // record, but not its key of 88.
  EXPECT_TRUE(SearchKeyBegins(hundred.c_str(), eightyEight.c_str(), 88, kSearchKeyLimit, true, true,
                              true, '\0'));
  const std::string ninety(90, 'q');
  EXPECT_FALSE(SearchKeyBegins(hundred.c_str(), ninety.c_str(), 90, kSearchKeyLimit, true, true,
                               true, '\0'));
}

// At 87 characters the key is still below the limit, so the code is copied whole and the key ends
// at 90. With the terminator that takes 91 bytes, which the buffer must hold beyond the nominal
// 88.
TEST(SearchKey, ALastCodeFillsTheBufferExactly) {
  struct {
    char key[kKeyBufferSize];
    char guard[8];
  } out;
  // The guard lies directly behind the key, so an overrun would change it. 0x77 is below 0x80 and
  // compares equal whether char is signed or not.
  std::memset(out.guard, 0x77, sizeof out.guard);
  const std::string record = std::string(87, 'q') + "&af" + "tail";  // symbol: three characters
  EXPECT_EQ(MakeSearchKey(record.c_str(), out.key, kSearchKeyLimit, false, false, false, '\0'), 2);
  EXPECT_EQ(std::string(out.key), std::string(87, 'q') + "&af");
  for (char g : out.guard) EXPECT_EQ(g, 0x77);
}

TEST(GlobMatch, KnownCases) {
  EXPECT_TRUE(GlobMatch("ab?", "abc"));
  EXPECT_FALSE(GlobMatch("ab?", "abcd"));
  EXPECT_TRUE(GlobMatch("ab*", "ab"));
  EXPECT_TRUE(GlobMatch("ab*", "abcd"));
  EXPECT_TRUE(GlobMatch("*", ""));
  EXPECT_TRUE(GlobMatch("", ""));
  EXPECT_FALSE(GlobMatch("", "a"));
  EXPECT_FALSE(GlobMatch("?", ""));
  // Matching the first a would leave "ba" over, so the star has to give up that match and take
  // "ab".
  EXPECT_TRUE(GlobMatch("*a", "aba"));
  EXPECT_FALSE(GlobMatch("*a", "ab"));
  EXPECT_TRUE(GlobMatch("a*b*c", "aXbYbc"));
  EXPECT_FALSE(GlobMatch("abc", "abC"));
}

// No time is asserted: a matcher that retries every star in every position would show itself by
// not finishing. The closing b occurs nowhere in the key, which forces the worst case.
TEST(GlobMatch, ManyStarsStayFast) {
  const std::string key(88, 'a');
  EXPECT_FALSE(GlobMatch("*a*a*a*a*a*a*a*a*a*a*a*a*b", key.c_str()));
  EXPECT_TRUE(GlobMatch("*a*a*a*a*a*a*a*a*a*a*a*a*", key.c_str()));
}

// The fixed seed makes a failure repeatable. Short strings over tiny alphabets make matches and
// near misses frequent.
TEST(GlobMatch, AgreesWithTheRecursiveDefinition) {
  std::mt19937 rng(12345);
  const char patternChars[] = "ab*?";
  const char keyChars[] = "ab";
  for (int i = 0; i < 20000; ++i) {
    std::string p, t;
    // The remainder by 4 leaves out the array's closing NUL, as the 2 does for the key characters.
    for (int n = int(rng() % 7); n > 0; --n) p += patternChars[rng() % 4];
    for (int n = int(rng() % 8); n > 0; --n) t += keyChars[rng() % 2];
    ASSERT_EQ(GlobMatch(p.c_str(), t.c_str()), reference::Glob(p.c_str(), t.c_str()))
        << "pattern " << p << " key " << t;
  }
}

struct TypedCase {
  const char* typed;
  const char* pattern;
};

class TypedTextFold : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedTextFold, MakesThePattern) {
  char out[64];
  const std::size_t n = FoldTypedText(GetParam().typed, out, sizeof out);
  EXPECT_STREQ(out, GetParam().pattern);
  // The result counts the characters written, without the terminator.
  EXPECT_EQ(n, std::strlen(GetParam().pattern));
}

// The stars and question marks survive because GlobMatch reads them as wildcards. One typed byte
// can give two characters, as "\xC6" gives "ae". The "5" after "\xA3" is a separate literal
// because a hex escape would otherwise swallow it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedTextFold,
    ::testing::Values(TypedCase{"\xC6sop", "aesop"}, TypedCase{"r\xF4le", "role"},
                      TypedCase{"it's", "its"}, TypedCase{"Ice-Cream", "icecream"},
                      TypedCase{"AbC*?@09", "abc*?@09"}, TypedCase{"R&D", "r_d"},
                      TypedCase{"\xA3"
                                "5",
                                "l05"},
                      TypedCase{"\x8C\x9C", "oeoe"}, TypedCase{"\xDF\xFF\x9F\xDD\xFD", "syyyy"},
                      TypedCase{"\xC0\xC5\xE0\xE5\xC7\xE7\xC8\xEB\xCC\xEF\xD1\xF1", "aaaacceeiinn"},
                      TypedCase{"\xD2\xD6\xD8\xF2\xF6\xF8\xD9\xDC\xF9\xFC", "oooooouuuu"},
                      TypedCase{"\xD0\xD7\xDE\xF0\xF7\xFE -.,\x80\xBF", ""}, TypedCase{"", ""}));

// Three ligatures would give "aeaeae"; four bytes hold three characters and the terminator, so the
// cut falls inside the second pair. MakeSearchKey, by contrast, keeps its last code whole.
TEST(TypedTextFold, IsCutToTheBuffer) {
  char out[4];
  EXPECT_EQ(FoldTypedText("\xC6\xC6\xC6", out, sizeof out), 3u);
  EXPECT_STREQ(out, "aea");
  // A size of 0 leaves no room even for a terminator.
  EXPECT_EQ(FoldTypedText("abc", out, 0), 0u);
}

}  // namespace
}  // namespace lexvra
