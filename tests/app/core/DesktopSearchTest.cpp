#include "app/core/DesktopSearch.h"

#include "tests/TestFiles.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexvra {
namespace {

// Entries in headword-list order; the numbers are in the comments.
const char kSource[] =
    "E\tcaf&hb\t{bfcaf&hb} {cbk&qb&hb}{cn{ainoun}}{ci#1#a small restaurant}\n"  // 0
    "E\tmouse\t{bfmouse}{cn{ainoun}}{ci#1#(zoology) a small rodent: {bba field mouse}}"
    "{ci#2#a hand-held pointer}\n"                                                          // 1
    "E\tserendipitous\t{bfserendipitous}{cn{aiadjective}}{ci#1#lucky in finding things}\n"  // 2
    "E\tserendipity\t{eb#3#serendipity} {cbx}{cn{ainoun}}{ci#1#good luck in making "
    "unexpected and fortunate discoveries{cn{ajType of:} {dk#9#luck}}}\n"  // 3
    "E\tserene\t{bfserene}{cn{aiadjective}}{ci#1#calm, peaceful}\n"        // 4
    "E\tzebra\t{bfzebra}{ci#1#a striped animal}\n"                         // 5
    "W\tmice:1\n";

class DesktopSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DictSource parsed;
    const std::string text(kSource);
    ASSERT_TRUE(ParseSource(text.data(), text.size(), &parsed).ok());
    DictWriterOptions options;
    options.chainDepth = 4;
    const std::string path = m_dir.Path() + "/search.dic";
    ASSERT_TRUE(WriteDictionaryFile(parsed, options, path).ok());
    ASSERT_EQ(m_dict.Open(path.c_str()), DictStatus::Ok);
  }

  std::vector<int32_t> Find(const std::string& query, std::size_t limit = kDesktopSearchLimit) {
    std::vector<int32_t> entries{99};
    EXPECT_EQ(FindDesktopMatches(m_dict, query, limit, &entries), DictStatus::Ok) << query;
    return entries;
  }

  test::TempDir m_dir;
  DictionaryFile m_dict;
};

TEST_F(DesktopSearchTest, FindsTheWordItsInflectionsAndTheHeadwordsItBegins) {
  const struct {
    const char* query;  // UTF-8, as the desktop sends it
    std::vector<int32_t> entries;
  } cases[] = {
      // Shorter headwords first among those the query begins.
      {"serendip", {3, 2}},
      {"seren", {4, 3, 2}},
      // The word itself comes first, then the longer headwords.
      {"serendipity", {3}},
      {"Serendipitous", {2}},
      // The word index: an inflected form finds its entry.
      {"mice", {1}},
      // Accents fold, and a UTF-8 accent is the dictionary's letter.
      {"cafe", {0}},
      {"caf\xC3\xA9", {0}},
      // Spaces around and wildcards are not the word.
      {"  zebra\t", {5}},
      {"ze*", {5}},
      {"*", {}},
      {"??", {}},
      {"", {}},
      {"quokka", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Find(c.query), c.entries) << c.query;
  EXPECT_EQ(Find("seren", 2), (std::vector<int32_t>{4, 3}));
  EXPECT_TRUE(Find("seren", 0).empty());
}

TEST_F(DesktopSearchTest, DescribesAnEntryByItsHeadwordAndFirstSense) {
  const struct {
    int32_t entry;
    const char* headword;
    const char* sense;
  } cases[] = {
      {3, "serendipity", "noun: good luck in making unexpected and fortunate discoveries"},
      // Labels stay, examples and later senses do not.
      {1, "mouse", "noun: (zoology) a small rodent"},
      {0, "caf\xC3\xA9", "noun: a small restaurant"},
      // No part of speech before the sense.
      {5, "zebra", "a striped animal"},
  };
  for (const auto& c : cases) {
    DesktopAnswer answer;
    ASSERT_EQ(DescribeEntry(m_dict, c.entry, &answer), DictStatus::Ok) << c.entry;
    EXPECT_EQ(answer.entry, c.entry);
    EXPECT_EQ(answer.headword, c.headword);
    EXPECT_EQ(answer.firstSense, c.sense);
  }
  DesktopAnswer answer;
  EXPECT_EQ(DescribeEntry(m_dict, 6, &answer), DictStatus::NotFound);
  EXPECT_EQ(DescribeEntry(m_dict, -1, &answer), DictStatus::NotFound);
  EXPECT_EQ(answer.entry, -1);
}

TEST(DesktopSearchTextTest, FirstSenseOfMarkupThatIsCutOrOdd) {
  const struct {
    const char* markup;
    const char* sense;
  } cases[] = {
      {"{bfx}", ""},
      {"", ""},
      // Cut off inside the sense, and inside its number.
      {"{bfx}{cn{aiverb}}{ci#1#to run fa", "verb: to run fa"},
      {"{bfx}{ci#1", ""},
      // Stray closings and unknown tags are not text.
      {"}}{bfx}{ci#1#one }} two", "one"},
      {"{bfx}{zz{ci#1#deep {zzinside}}}", "deep inside"},
      // Special characters as the characters they show; a code with no row
      // shows as the terminal and the cards show it.
      {"{ci#1#caf&hb &zz}", "caf\xC3\xA9 ?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstSenseText(c.markup, std::string(c.markup).size()), c.sense) << c.markup;
  }
  // A long definition is cut at a space, with an ellipsis.
  std::string longSense = "{ci#1#";
  for (int i = 0; i < 60; ++i) longSense += "word ";
  longSense += "}";
  const std::string cut = FirstSenseText(longSense.data(), longSense.size());
  EXPECT_LE(cut.size(), kDesktopSenseLimit + 3);
  EXPECT_EQ(cut.substr(cut.size() - 7), "word\xE2\x80\xA6");
  // The end given is the end: nothing past it is read.
  const char bounded[] = "{ci#1#abcdef}";
  EXPECT_EQ(FirstSenseText(bounded, 9), "abc");
}

TEST(DesktopSearchTextTest, EntryIdsFromOutsideNameOnlyEntries) {
  const struct {
    const char* id;
    int32_t entry;
  } cases[] = {
      {"0", 0},   {"41", 41}, {"99", 99}, {"100", -1}, {"-1", -1},          {"+4", -1},
      {" 4", -1}, {"4 ", -1}, {"", -1},   {"4x", -1},  {"99999999999", -1}, {"0x10", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseEntryId(c.id, 100), c.entry) << c.id;
}

}  // namespace
}  // namespace lexvra
