// Choosing, sorting, scrambling and writing the games word list.
#include "games/GameWordsBuilder.h"
#include "tests/games/GameTestSupport.h"
#include "tools/buildtool/BuildGames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <random>

namespace lexvra::games {
namespace {

using test::TempDir;

// A single letter passes even without a vowel, while longer words need one, with y counting ("by",
// "rhythm") and w not ("crwth"). The pair "abbreviate" and "abbreviated" marks the upper limit,
// ten letters against eleven.
TEST(GameWordsBuilder, WordShape) {
  struct Case {
    const char* word;
    bool ok;
  } cases[] = {
      {"a", true},
      {"x", true},
      {"by", true},
      {"hm", false},
      {"shh", false},
      {"rhythm", true},
      {"crwth", false},
      {"Cat", false},
      {"can't", false},
      {"café", false},
      {"", false},
      {"abbreviate", true},
      {"abbreviated", false},
      {"ab1", false},
      {"nth", false},
      {"tsktsk", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGameWordShape(c.word), c.ok) << c.word;
}

// Reads records back as text joined by spaces. Each record takes len + 1 bytes, of which the first
// len are the word; from is the byte offset where that length's section starts.
std::string Section(const std::vector<std::uint8_t>& image, std::size_t from, int len, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    const char* rec =
        reinterpret_cast<const char*>(image.data()) + from + std::size_t(i) * (len + 1);
    if (!out.empty()) out += ' ';
    out.append(rec, std::size_t(len));
  }
  return out;
}

TEST(GameWordsBuilder, TakesTheMostCommonWordsOfEachLengthSorted) {
  // A lower rank means a more common word. "be" appears twice, with ranks 1 and 7, to show that it
  // counts once and keeps the better rank.
  std::vector<GameWordCandidate> candidates = {
      {"a", 5},    {"i", 1},    {"o", 9},  // one-letter: i, a
      {"to", 3},   {"at", 3},   {"be", 1},
      {"hm", 0},   {"be", 7},  // hm: no vowel
      {"zed", 4},  {"cat", 2},  {"dog", 2},
      {"ant", 2},  {"eel", 6},   // ant, cat, dog (ties by bytes)
      {"Cats", 0}, {"cats", 8},  // upper case skipped
  };
  // The counts fix where each section starts: two one-letter records of 2 bytes end at 4, two of 3
  // bytes end at 10, and three of 4 bytes end at 22. These are the offsets used below.
  GameWordCounts counts{0, 2, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> image;
  GameWordsReport report;
  const Status selected = SelectGameWords(candidates, counts, &image, &report);
  ASSERT_TRUE(selected.ok()) << selected.message();
  ASSERT_EQ(image.size(), GameWordsDataSize(counts));
  EXPECT_EQ(Section(image, 0, 1, 2), "a i");
  EXPECT_EQ(Section(image, 4, 2, 2), "at be");  // be (rank 1), then at before to
  EXPECT_EQ(Section(image, 10, 3, 3), "ant cat dog");
  EXPECT_EQ(Section(image, 22, 4, 1), "cats");
  EXPECT_EQ(report.eligible[2], 3u);  // be, to, at
  EXPECT_EQ(report.eligible[3], 5u);
  EXPECT_EQ(report.chosen[3], 3u);
  // The worst rank is that of the least common word chosen, not of those left out: the three
  // places go to the words of rank 2, so "zed" (4) and "eel" (6) do not show.
  EXPECT_EQ(report.worstRank[3], 2u);
  EXPECT_EQ(report.worstRank[2], 3u);
}

TEST(GameWordsBuilder, ResultDoesNotDependOnCandidateOrder) {
  std::vector<GameWordCandidate> candidates;
  // Only the ranks 0 to 4 are given out, so many words tie and the order among equals must come
  // from the words themselves, not from their place in the input.
  for (const std::string& w : test::PseudoWords("abcdeiostr", 5, 400, 7))
    candidates.push_back({w, std::uint32_t(w[1] % 5)});
  GameWordCounts counts{};
  counts[5] = 100;
  std::vector<std::uint8_t> first, again;
  GameWordsReport report;
  const Status selected = SelectGameWords(candidates, counts, &first, &report);
  ASSERT_TRUE(selected.ok()) << selected.message();
  std::mt19937 gen(3);
  for (int round = 0; round < 5; ++round) {
    std::shuffle(candidates.begin(), candidates.end(), gen);
    // The same vector is passed in every round, so each selection must replace its contents and
    // not append to them.
    ASSERT_TRUE(SelectGameWords(candidates, counts, &again, &report).ok());
    EXPECT_EQ(again, first);
  }
  // Strictly ascending records.
  for (int i = 1; i < 100; ++i)
    EXPECT_LT(std::string(reinterpret_cast<const char*>(&first[(i - 1) * 6]), 5),
              std::string(reinterpret_cast<const char*>(&first[i * 6]), 5));
}

TEST(GameWordsBuilder, FailsNamingALengthThatCannotBeFilled) {
  // "hm" and "st" have no vowel, which leaves "at" as the only eligible word for the two places of
  // length 2.
  std::vector<GameWordCandidate> candidates = {{"a", 0}, {"at", 0}, {"hm", 0}, {"st", 0}};
  GameWordCounts counts{0, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::vector<std::uint8_t> image;
  GameWordsReport report;
  const Status selected = SelectGameWords(candidates, counts, &image, &report);
  EXPECT_EQ(selected.code(), Status::Code::kInvalidInput);
  EXPECT_NE(selected.message().find("1 eligible words of 2 letters, 2 needed"), std::string::npos)
      << selected.message();
  // Length 1 could be filled, yet no partial image may come out of a failed selection.
  EXPECT_TRUE(image.empty());
}

TEST(GameWordsBuilder, WrittenFileLoadsAndFindsEveryChosenWord) {
  TempDir dir;
  std::vector<std::string> words;
  std::vector<GameWordCandidate> candidates;
  GameWordCounts counts{};
  for (int len = 1; len <= 10; ++len) {
    auto some = test::PseudoWords("aeioubcdlmnrst", len, 30, unsigned(len));
    std::sort(some.begin(), some.end());
    // Duplicates must go before counting: selection counts a repeated word once, so a count that
    // included repeats could not be filled. At length 1 the 30 draws can give at most 14 different
    // words.
    some.erase(std::unique(some.begin(), some.end()), some.end());
    counts[len] = std::uint32_t(some.size());
    for (const std::string& w : some) candidates.push_back({w, 0});
    words.insert(words.end(), some.begin(), some.end());
  }
  const std::string path = dir.Path() + "/lexvra.gdb";
  GameWordsReport report;
  const Status written = tool::WriteGamesData(path, candidates, counts, &report);
  ASSERT_TRUE(written.ok()) << written.message();
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(std::size_t(st.st_size), GameWordsDataSize(counts));

  // The list is set up with the same counts the file was written with, since they determine the
  // size and place of each section.
  GameWordList list(counts);
  ASSERT_TRUE(LoadGameWords(path, &list));
  for (const std::string& w : words) EXPECT_TRUE(list.Contains(w, int(w.size()))) << w;
  // Scrambled on disk: the first record is not readable as it stands.
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char head[2] = {};
  ASSERT_EQ(std::fread(head, 1, 2, f), 2u);
  std::fclose(f);
  // The one-letter section comes first and its records are two bytes long, so the first two bytes
  // on disk are set against the first record as loaded.
  EXPECT_NE(std::string(head, 2), std::string(list.Section(1).first, 2));
}

TEST(GameWordsBuilder, FailedBuildLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  const std::string path = dir.Write("lexvra.gdb", "old");
  GameWordCounts counts{};
  counts[3] = 5;
  GameWordsReport report;
  // Fails in selection, with one word offered for five places, so the existing file must keep its
  // contents.
  EXPECT_FALSE(tool::WriteGamesData(path, {{"cat", 0}}, counts, &report).ok());
  const std::string absent = dir.Path() + "/absent/lexvra.gdb";
  // Here the single word fills its single place, so selection has what it needs and the failure
  // comes from the missing folder.
  const Status written =
      tool::WriteGamesData(absent, {{"cat", 0}}, GameWordCounts{0, 0, 0, 1}, &report);
  EXPECT_FALSE(written.ok());
  // The message names the output and the system's reason, not a temporary.
  EXPECT_NE(written.message().find(absent + "': No such file or directory"), std::string::npos)
      << written.message();
  EXPECT_EQ(written.message().find(".tmp"), std::string::npos) << written.message();
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  // Asks for more than three bytes so that a longer file would show. The rest of buf stays zero
  // and ends the string compared below.
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 3u);
  std::fclose(f);
  EXPECT_EQ(std::string(buf), "old");
  // One entry in the folder means that only the old file is listed: neither failed call left a
  // temporary there or created the absent folder.
  EXPECT_EQ(std::system(("test $(ls '" + dir.Path() + "' | wc -l) -eq 1").c_str()), 0);
}

}  // namespace
}  // namespace lexvra::games
