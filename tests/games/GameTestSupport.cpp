/*
 * Turns fixture words into a loadable list by running them through the real selection and loading
 * code, then answers the games' questions on such a list by exhaustive search. The searches share
 * no state: each reads the list it is given through GameSection, FindGameWord or both, and returns
 * its own result. The order of a result is part of the answer, because the tests compare whole
 * vectors. The Conundrum search also advances the caller's generator, so the number and order of
 * its draws matter as well.
 */
#include "tests/games/GameTestSupport.h"

#include "games/GameWordsBuilder.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>

namespace lexvra::games::test {

std::unique_ptr<GameWordList> MakeWordList(const std::vector<std::string>& words) {
  std::set<std::string> unique(words.begin(), words.end());
  GameWordCounts counts{};
  std::vector<GameWordCandidate> candidates;
  for (const std::string& w : unique) {
    // Checked before the word's length is used as an index into counts. Since counts then equals
    // what the set holds, selection has to take every word and the equal ranks decide nothing.
    if (!IsGameWordShape(w)) throw std::invalid_argument("fixture word of bad shape: " + w);
    ++counts[w.size()];
    candidates.push_back({w, 0});
  }
  std::vector<std::uint8_t> image;
  GameWordsReport report;
  if (const Status selected = SelectGameWords(candidates, counts, &image, &report); !selected.ok())
    throw std::runtime_error(selected.message());
  auto list = std::make_unique<GameWordList>(counts);
  if (!list->LoadPlain(image.data(), image.size())) throw std::runtime_error("fixture load");
  return list;
}

std::vector<std::string> PseudoWords(const std::string& alphabet, int len, int count,
                                     unsigned seed) {
  // The seed fixes the generator's output, but how the distribution maps it to letters is up to
  // the standard library, so another library may give other words. The alphabet must not be empty,
  // or size() - 1 wraps round.
  std::mt19937 gen(seed);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    std::string w;
    for (int k = 0; k < len; ++k) w += alphabet[pick(gen)];
    // Rejected strings are not replaced and repeats stay, so the result can be shorter than count
    // and hold duplicates.
    if (IsGameWordShape(w)) out.push_back(w);
  }
  return out;
}

std::string BuiltGameWordsPath() {
  std::string path = std::string(LEXVRA_BINARY_DIR) + "/data/lexvra.gdb";
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? path : "";
}

namespace {

struct PlainBaffle {
  const GameWordList& words;
  const std::string& letters;
  std::vector<std::string> out;
  bool onPath[16] = {};
  char path[12] = {};
  int n = 0;

  void Walk(int row, int col) {
    if (row < 0 || row > 3 || col < 0 || col > 3) return;
    const int sq = row * 4 + col;
    // A square is used once per path, and a path stops at 11 letters, which leaves the twelfth
    // byte of path for the closing zero.
    if (onPath[sq] || n == 11) return;
    path[n++] = letters[sq];
    path[n] = 0;
    // A found word does not end the path: the walk goes on through its neighbours, so a longer
    // word is listed after the shorter one it starts with.
    if (n >= 3 && FindGameWord(words, path, n) &&
        std::find(out.begin(), out.end(), std::string(path)) == out.end() && out.size() < 499)
      out.emplace_back(path);
    onPath[sq] = true;
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc)
        if (dr != 0 || dc != 0) Walk(row + dr, col + dc);
    // Undone on the way back, so that other paths can use this square again.
    onPath[sq] = false;
    path[--n] = 0;
  }
};

}  // namespace

std::vector<std::string> PlainSolveBaffle(const GameWordList& words, const std::string& letters) {
  PlainBaffle walk{words, letters, {}};
  for (int sq = 0; sq < 16; ++sq) walk.Walk(sq / 4, sq % 4);
  return walk.out;
}

PlainConundrum PlainPickConundrum(const GameWordList& words, GameRandom& random) {
  static const int kSplits[6][3] = {{2, 7, 0}, {3, 6, 0}, {4, 5, 0},
                                    {2, 2, 5}, {2, 3, 4}, {3, 3, 3}};
  PlainConundrum result;
  const GameSectionView nine = GameSection(words, 9);
  result.hidden.assign(nine.Record(std::uint32_t(RandomIndex(random, int(nine.count)))), 9);
  std::string jumbled = result.hidden;
  for (int i = 0; i < 8; ++i) {
    // For a draw below 32768, j falls below i: a draw of 16384 at i = 5 gives 81920 / 32768 = 2.
    // At i = 0 the letter swaps with itself but still uses up a draw, and the last letter never
    // moves.
    int j = int((std::int64_t(random.Next()) * i) / 32768);
    std::swap(jumbled[i], jumbled[j]);
  }
  std::vector<std::string>& list = result.candidates;
  // The jumble takes slot 0 without any split test, leaving room for eight arrangements that pass
  // one.
  list.push_back(jumbled);
  bool full = false;
  // Ranks 0..8 stand for positions 1, 2, ..., 8, 0.
  int ranks[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  do {
    if (full) break;
    char x[10] = {};
    for (int k = 0; k < 9; ++k) x[k] = result.hidden[(ranks[k] + 1) % 9];
    if (result.hidden == x || FindGameWord(words, x, 9)) continue;
    for (const auto& split : kSplits) {
      bool pass = true;
      int start = 0;
      // A zero ends a two-part split. {4, 5, 0} looks up letters 0 to 3, then 4 to 8.
      for (int p = 0; p < 3 && split[p] != 0 && pass; ++p) {
        char part[10] = {};
        std::memcpy(part, x + start, split[p]);
        pass = FindGameWord(words, part, split[p]);
        start += split[p];
      }
      // One arrangement can pass several splits, and repeated letters in the hidden word produce
      // the same string again, so duplicates are looked for here.
      if (pass && list.size() < 9 && std::find(list.begin(), list.end(), x) == list.end())
        list.emplace_back(x);
    }
    if (list.size() == 9) full = true;
  } while (std::next_permutation(ranks, ranks + 9));
  const int count = int(list.size());
  // The plain jumble is used only when nothing else was found, and then no draw is made.
  result.letters = count == 1 ? list[0] : list[1 + RandomIndex(random, count - 1)];
  return result;
}

std::vector<std::string> PlainListAnagrams(const GameWordList& words, const std::string& letters,
                                           bool leaveOutSelf) {
  std::vector<std::string> out;
  const int len = int(letters.size());
  if (len < 2) return out;
  std::string sorted = letters;
  std::sort(sorted.begin(), sorted.end());
  const GameSectionView s = GameSection(words, len);
  for (std::uint32_t i = 0; i < s.count; ++i) {
    std::string w(s.Record(i), std::size_t(len));
    std::string ws = w;
    std::sort(ws.begin(), ws.end());
    if (ws == sorted && !(leaveOutSelf && w == letters)) out.push_back(w);
  }
  return out;
}

std::vector<std::string> PlainLongestWords(const GameWordList& words, const std::string& letters,
                                           int shortest) {
  std::vector<std::string> out;
  // Emptiness is tested between lengths only, so the first length with a match is still scanned to
  // its end and gives all its words.
  for (int len = 9; len >= shortest && out.empty(); --len) {
    const GameSectionView s = GameSection(words, len);
    for (std::uint32_t i = 0; i < s.count; ++i) {
      std::string w(s.Record(i), std::size_t(len));
      if (CanMakeFromLetters(w.c_str(), letters.c_str())) out.push_back(w);
    }
  }
  return out;
}

}  // namespace lexvra::games::test
