// Opening, limits, entry access and the block cache.
#include "engine/DictionaryFile.h"
#include "tests/engine/EngineTestUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace lexvra {
namespace {

using namespace testing;

// A dictionary of `n` entries over several blocks: entry i is "{hwwI} body I".
DictSource NumberedSource(int n) {
  SourceBuilder b;
  for (int i = 0; i < n; ++i) {
    const std::string word = "w" + std::to_string(i);
    // The word "body" is in every entry and has more words after it, so a full-text search for it
    // should mark all entries.
    b.Add(word, Entry(word, " body " + std::to_string(i) + " of the numbered dictionary"));
  }
  b.Record("w:0,1");
  return b.source;
}

// Opens a 60-entry dictionary afresh for each test. The source stays at hand as the expected text
// and the image as the source of block positions.
class NumberedDictionary : public ::testing::Test {
 protected:
  void SetUp() override {
    m_source = NumberedSource(60);
    m_image = BuildImage(m_source, {200, 64, 0});
    ASSERT_EQ(OpenImage(m_dict, m_image), DictStatus::Ok);
    // The tests on block changes and on the cache need more than one text block; a failure here
    // stops the test before its body runs.
    ASSERT_GT(m_dict.TextBlockCount(), 5);
  }
  DictSource m_source;
  // Declared before m_dict, so it is destroyed after it.
  std::vector<uint8_t> m_image;
  DictionaryFile m_dict;
};

TEST_F(NumberedDictionary, ReportsItsCounts) {
  // Starts at -1, so a count that was never written cannot pass for a real one.
  int32_t count = -1;
  ASSERT_EQ(m_dict.GetEntryCount(&count), DictStatus::Ok);
  EXPECT_EQ(count, 60);
  EXPECT_EQ(m_dict.HeadwordTotal(), 60);
  // One bit per entry, rounded up to whole bytes: 60 entries take 8.
  EXPECT_EQ(m_dict.MatchSetBytes(), (60 + 7) / 8);
  EXPECT_EQ(m_dict.TextBlockCount(), int(BlockCount(m_image, Region::Text)));
  EXPECT_EQ(m_dict.HeadwordBlockCount(), int(BlockCount(m_image, Region::Keys)));
  EXPECT_EQ(m_dict.IndexBlockCount(), int(BlockCount(m_image, Region::Words)));
}

TEST_F(NumberedDictionary, EveryEntryReadsBackInBothForms) {
  // Entry i has the headword "w" followed by i, so a mix-up of neighbouring entries shows in
  // either form.
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(FullText(m_dict, i), m_source.entries[i]) << i;
    EXPECT_EQ(Headword(m_dict, i), "w" + std::to_string(i)) << i;
  }
  // Backwards too, so that every block change is a cache miss.
  for (int i = 59; i >= 0; --i) EXPECT_EQ(FullText(m_dict, i), m_source.entries[i]) << i;
}

TEST_F(NumberedDictionary, BlockBoundariesFollowTheDirectory) {
  // The directory's cumulative count for block 0 is the number of entries it holds, and so also
  // the number of the first entry in block 1. Entry first - 1 is the last of block 0.
  const uint32_t first = Cumulative(m_image, Region::Text, 0);
  ASSERT_GT(first, 0u);
  EXPECT_EQ(FullText(m_dict, 0), m_source.entries[0]);
  EXPECT_EQ(FullText(m_dict, int32_t(first) - 1), m_source.entries[first - 1]);
  EXPECT_EQ(FullText(m_dict, int32_t(first)), m_source.entries[first]);
}

TEST_F(NumberedDictionary, EntryNumbersOutOfRangeGiveOne) {
  char buffer[kEntryTextSize];
  // Any value that a failed call would not produce; it must still be 7 after the refusals.
  uint16_t length = 7;
  EXPECT_EQ(m_dict.GetEntryText(buffer, -1, EntryForm::Full, &length), DictStatus::NotFound);
  EXPECT_EQ(m_dict.GetEntryText(buffer, 60, EntryForm::Full, &length), DictStatus::NotFound);
  EXPECT_EQ(m_dict.GetEntryText(buffer, 60, EntryForm::Headword, &length), DictStatus::NotFound);
  EXPECT_EQ(length, 7);
  // 59 is the last valid number, so the limit refuses 60 but nothing below it.
  EXPECT_EQ(FullText(m_dict, 59), m_source.entries[59]);
}

TEST_F(NumberedDictionary, FetchesInOneBlockReadTheFileOnce) {
  const int before = m_dict.TEST_BlockReads();
  (void)FullText(m_dict, 0);
  (void)FullText(m_dict, 1);
  (void)Headword(m_dict, 0);
  // Two full texts and one headword cost a single read, because both forms are served from the
  // same decoded block.
  EXPECT_EQ(m_dict.TEST_BlockReads(), before + 1);

  // A search decodes into the shared buffer and empties the cache.
  int32_t entry = -1;
  ASSERT_EQ(m_dict.FindFirstHeadword("w1", {}, &entry), DictStatus::Ok);
  EXPECT_EQ(entry, 1);
  const int afterSearch = m_dict.TEST_BlockReads();
  (void)FullText(m_dict, 0);
  // Entry 0 was cached before the search, so this extra read shows that the search dropped it.
  EXPECT_EQ(m_dict.TEST_BlockReads(), afterSearch + 1);

  (void)FullText(m_dict, 1);
  m_dict.InvalidateBlockCache();
  (void)FullText(m_dict, 1);
  // Counted from afterSearch: one read for entry 0, none for entry 1 in the same block, and one
  // after the cache was emptied.
  EXPECT_EQ(m_dict.TEST_BlockReads(), afterSearch + 2);
}

TEST_F(NumberedDictionary, EntryTextBufferKeepsItsLength) {
  // The dictionary's own buffer is used here instead of the caller's, and EntryTextLength then
  // reports the length of what was written into it.
  char* buffer = m_dict.EntryTextBuffer();
  ASSERT_NE(buffer, nullptr);
  uint16_t length = 0;
  ASSERT_EQ(m_dict.GetEntryText(buffer, 7, EntryForm::Full, &length), DictStatus::Ok);
  EXPECT_EQ(length, m_source.entries[7].size());
  EXPECT_EQ(m_dict.EntryTextLength(), length);
}

TEST_F(NumberedDictionary, LoadTextBlockChecksItsArguments) {
  EXPECT_EQ(m_dict.LoadTextBlock(0), DictStatus::Ok);
  // Block numbers start at 0, so the count itself is the first number out of range.
  EXPECT_EQ(m_dict.LoadTextBlock(uint16_t(m_dict.TextBlockCount())), DictStatus::NotFound);
  EXPECT_EQ(m_dict.LoadTextBlock(0xFFFF), DictStatus::NotFound);
}

TEST_F(NumberedDictionary, ReopeningReplacesEverything) {
  int32_t count = 0;
  ASSERT_EQ(m_dict.SearchIndex("w*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 60);
  // The block cache holds a block of the first file, in buffers the second
  // Open keeps: what they hold must go with the file.
  const std::string first = FullText(m_dict, 1);
  ASSERT_FALSE(first.empty());

  std::vector<uint8_t> other = BuildImage(SourceBuilder().Word("alpha").Word("beta").source);
  ASSERT_EQ(OpenImage(m_dict, other), DictStatus::Ok);
  EXPECT_EQ(FullText(m_dict, 1), Entry("beta", " text"));
  int32_t entries = 0;
  ASSERT_EQ(m_dict.GetEntryCount(&entries), DictStatus::Ok);
  EXPECT_EQ(entries, 2);
  ASSERT_EQ(m_dict.SearchIndex("w*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(m_dict.SearchIndex("*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FullText(m_dict, 1), Entry("beta", " text"));
}

TEST_F(NumberedDictionary, AttributeWordsReadByRange) {
  // Written words, a short table (as older files may have) and a missing one.
  DictSource marked = m_source;
  marked.attributes = {0, 1, 0xFFFFFFFFu, 0, 5};
  std::vector<uint8_t> image = BuildImage(marked, {}, false);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  uint32_t words[8];
  ASSERT_EQ(dict.GetEntryAttributes(0, 6, words), DictStatus::Ok);
  EXPECT_EQ(std::vector<uint32_t>(words, words + 6),
            (std::vector<uint32_t>{0, 1, 0xFFFFFFFFu, 0, 5, 0}));
  ASSERT_EQ(dict.GetEntryAttributes(59, 1, words), DictStatus::Ok);
  EXPECT_EQ(words[0], 0u);

  std::vector<uint8_t> shortTable(image.begin(), image.end() - 4 * (60 - 3));
  SetLE32(&shortTable, 28, 12);
  ASSERT_EQ(OpenImage(dict, shortTable), DictStatus::Ok);
  words[3] = 99;
  ASSERT_EQ(dict.GetEntryAttributes(1, 4, words), DictStatus::Ok);
  EXPECT_EQ(std::vector<uint32_t>(words, words + 4), (std::vector<uint32_t>{1, 0xFFFFFFFFu, 0, 0}));

  // Out of range, and no dictionary open.
  EXPECT_EQ(m_dict.GetEntryAttributes(-1, 1, words), DictStatus::NotFound);
  EXPECT_EQ(m_dict.GetEntryAttributes(59, 2, words), DictStatus::NotFound);
  EXPECT_EQ(m_dict.GetEntryAttributes(0, -1, words), DictStatus::NotFound);
  EXPECT_EQ(m_dict.GetEntryAttributes(60, 0, words), DictStatus::Ok);
  DictionaryFile closed;
  EXPECT_EQ(closed.GetEntryAttributes(0, 1, words), DictStatus::NotOpen);
}

TEST(DictionaryFile, InstancesAreIndependent) {
  std::vector<uint8_t> a = BuildImage(SourceBuilder().Word("apple").Word("apricot").source);
  std::vector<uint8_t> b = BuildImage(SourceBuilder().Word("banana").source);
  DictionaryFile first, second;
  ASSERT_EQ(OpenImage(first, a), DictStatus::Ok);
  ASSERT_EQ(OpenImage(second, b), DictStatus::Ok);
  int32_t count = 0;
  ASSERT_EQ(first.SearchIndex("ap*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 2);
  ASSERT_EQ(second.SearchIndex("*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(count, 1);
  // The second dictionary has searched in the meantime, yet the matches of the first are
  // unchanged: each object has its own match set.
  EXPECT_EQ(Members(first), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(Headword(second, 0), "banana");
  ASSERT_EQ(second.Close(), DictStatus::Ok);
  // Closing one object leaves the other readable.
  EXPECT_EQ(Headword(first, 1), "apricot");
}

// --- Headword form ----------------------------------------------------------

struct HeadwordCase {
  const char* text;
  const char* headword;
  uint16_t numberAt;  // where the homograph number starts in the headword form
};

class HeadwordForm : public ::testing::TestWithParam<HeadwordCase> {};

TEST_P(HeadwordForm, IsCutFromTheFirstElement) {
  std::vector<uint8_t> image = BuildImage(SourceBuilder().Add("key", GetParam().text).source);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  EXPECT_EQ(Headword(dict, 0), GetParam().headword);
  EXPECT_EQ(FullText(dict, 0), GetParam().text);
  std::vector<char> buffer(kEntryTextSize);
  uint16_t length = 0, numberAt = 0;
  ASSERT_EQ(dict.GetHeadword(buffer.data(), 0, &length, &numberAt), DictStatus::Ok);
  EXPECT_EQ(std::string(buffer.data(), length), GetParam().headword);
  EXPECT_EQ(numberAt, GetParam().numberAt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadwordForm,
    ::testing::Values(HeadwordCase{"{hw#3#abbey}{ba1}{ps n.}", "abbey1", 5},
                      HeadwordCase{"{hw#3#abbey}{bb1}", "abbey", 5},
                      HeadwordCase{"{hw#3#abbey}", "abbey", 5},
                      HeadwordCase{"{hwabbey}{ba1", "abbey1", 5},  // "}" missing in ba
                      HeadwordCase{"{hwabbey}{b", "abbey", 5},     // text ends inside
                      HeadwordCase{"{hw&bjbbey} n.", "&bjbbey", 7},
                      HeadwordCase{"{hwno closing brace", "no closing brace", 16},
                      HeadwordCase{"{hw#no closing hash}", "", 0}, HeadwordCase{"{h", "", 0},
                      HeadwordCase{"", "", 0}, HeadwordCase{"{hw}{baX}", "X", 0}));

// --- Opening and its refusals ---------------------------------------------

TEST(DictionaryOpen, RefusesASizeThatDisagreesWithTheHeader) {
  std::vector<uint8_t> image = BuildImage(SourceBuilder().Word("one").source);
  DictionaryFile dict;
  // One byte too many is refused just like one byte too few; the size has to match exactly.
  std::vector<uint8_t> longer = image;
  longer.push_back(0);
  EXPECT_EQ(OpenImage(dict, longer), DictStatus::ReadFailed);
  std::vector<uint8_t> shorter(image.begin(), image.end() - 1);
  EXPECT_EQ(OpenImage(dict, shorter), DictStatus::ReadFailed);
  // The same object opens the good image after two refusals, so a failed Open does not block the
  // next one.
  EXPECT_EQ(OpenImage(dict, image), DictStatus::Ok);
}

struct LimitCase {
  // Numbers of empty blocks to put into the three directories.
  uint32_t textBlocks, keyBlocks, wordBlocks;
  DictStatus expected;
};

class DirectoryLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(DirectoryLimits, AreEnforced) {
  const LimitCase& c = GetParam();
  // The blocks hold nothing, so only their number can decide the outcome.
  std::vector<uint8_t> image =
      AssembleImage(EmptyBlocksRegion(c.textBlocks), EmptyBlocksRegion(c.keyBlocks),
                    EmptyBlocksRegion(c.wordBlocks));
  DictionaryFile dict;
  EXPECT_EQ(OpenImage(dict, image), c.expected);
  EXPECT_EQ(dict.IsOpen(), c.expected == DictStatus::Ok);
}

// Each limit is tried at its last accepted number and at the next one: 2149 text blocks, 79 key
// blocks and 329 word blocks. Only one region is filled at a time, so a refusal belongs to that
// region. A dictionary without any blocks opens too.
INSTANTIATE_TEST_SUITE_P(Cases, DirectoryLimits,
                         ::testing::Values(LimitCase{2149, 0, 0, DictStatus::Ok},
                                           LimitCase{2150, 0, 0, DictStatus::LimitExceeded},
                                           LimitCase{0, 79, 0, DictStatus::Ok},
                                           LimitCase{0, 80, 0, DictStatus::LimitExceeded},
                                           LimitCase{0, 0, 329, DictStatus::Ok},
                                           LimitCase{0, 0, 330, DictStatus::LimitExceeded},
                                           LimitCase{0, 0, 0, DictStatus::Ok}));

TEST(DictionaryOpen, RefusesAFileEndingInsideADirectory) {
  DictionaryFile dict;
  // Only the header, all sizes 0: the entry-text directory is missing.
  std::vector<uint8_t> headerOnly = AssembleImage({}, {}, {});
  EXPECT_EQ(OpenImage(dict, headerOnly), DictStatus::ReadFailed);

  // The word-index directory announces three blocks but holds two records.
  std::vector<uint8_t> words;
  PutLE32(&words, 3);
  // Three blocks take four records, one more than the count. With the 4-byte count in front that
  // makes 4 + 4 * 8 = 36 bytes, which is the offset every record gives.
  for (int i = 0; i < 4; ++i) {
    PutLE32(&words, 36);  // offset: the blocks (all empty) follow the directory
    PutLE32(&words, 0);   // cumulative
  }
  std::vector<uint8_t> image = AssembleImage(EmptyBlocksRegion(0), EmptyBlocksRegion(0), words);
  EXPECT_EQ(OpenImage(dict, image), DictStatus::Ok);  // complete: 4 + 4 * 8 bytes
  // Keeps the count of 3 but only two of the four records, 20 bytes in all. The image is assembled
  // again, so the total size agrees with the header and the directory itself is what fails.
  words.resize(4 + 2 * 8);
  image = AssembleImage(EmptyBlocksRegion(0), EmptyBlocksRegion(0), words);
  EXPECT_EQ(OpenImage(dict, image), DictStatus::ReadFailed);
}

TEST(DictionaryOpen, RefusesHeadwordTotalsThatBreakTheMatchSet) {
  DictionaryFile dict;
  // The text directory counts 3 entries and the key directory 2 headwords. Matches are numbered by
  // entry, so the two must agree.
  std::vector<uint8_t> mismatch =
      AssembleImage(EmptyBlocksRegion(1, 3), EmptyBlocksRegion(1, 2), EmptyBlocksRegion(0));
  EXPECT_EQ(OpenImage(dict, mismatch), DictStatus::LimitExceeded);
  EXPECT_FALSE(dict.IsOpen());

  // The match set has one bit per entry. 65800 entries need exactly 8225 bytes, and 65801 would
  // need one byte more.
  std::vector<uint8_t> tooMany =
      AssembleImage(EmptyBlocksRegion(1, 65801), EmptyBlocksRegion(1, 65801), EmptyBlocksRegion(0));
  EXPECT_EQ(OpenImage(dict, tooMany), DictStatus::LimitExceeded);
  // Even after the refusal the reported size stays within the capacity.
  EXPECT_LE(dict.MatchSetBytes(), kMatchSetCapacity);

  std::vector<uint8_t> most =
      AssembleImage(EmptyBlocksRegion(1, 65800), EmptyBlocksRegion(1, 65800), EmptyBlocksRegion(0));
  EXPECT_EQ(OpenImage(dict, most), DictStatus::Ok);
  // The largest accepted count uses the match set to its last byte.
  EXPECT_EQ(dict.MatchSetBytes(), kMatchSetCapacity);
}

// Every refusal of Open says which check failed, so that no caller has to
// read the file again to explain the status.
TEST(DictionaryOpen, RefusalsSayWhichCheckFailed) {
  const std::vector<uint8_t> good = BuildImage(SourceBuilder().Word("one").source);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  std::vector<uint8_t> cutDirectory;
  PutLE32(&cutDirectory, 3);  // three blocks announced, one record there
  PutLE32(&cutDirectory, 36);
  PutLE32(&cutDirectory, 0);
  const struct {
    const char* condition;
    std::vector<uint8_t> image;
    DictStatus status;
    DictError error;
  } cases[] = {
      {"file shorter than its header", std::vector<uint8_t>(good.begin(), good.begin() + 20),
       DictStatus::ReadFailed, DictError::ShorterThanHeader},
      {"file size does not match its header", longer, DictStatus::ReadFailed,
       DictError::SizeMismatch},
      {"file ends inside the entry-text directory", AssembleImage({}, {}, {}),
       DictStatus::ReadFailed, DictError::DirectoryCut},
      {"file ends inside the word-index directory",
       AssembleImage(EmptyBlocksRegion(0), EmptyBlocksRegion(0), cutDirectory),
       DictStatus::ReadFailed, DictError::DirectoryCut},
      {"more text blocks than the format allows",
       AssembleImage(EmptyBlocksRegion(2150), EmptyBlocksRegion(0), EmptyBlocksRegion(0)),
       DictStatus::LimitExceeded, DictError::TooManyBlocks},
      {"entry count and headword total differ",
       AssembleImage(EmptyBlocksRegion(1, 3), EmptyBlocksRegion(1, 2), EmptyBlocksRegion(0)),
       DictStatus::LimitExceeded, DictError::CountsDisagree},
      {"more entries than the match set holds",
       AssembleImage(EmptyBlocksRegion(1, 65801), EmptyBlocksRegion(1, 65801),
                     EmptyBlocksRegion(0)),
       DictStatus::LimitExceeded, DictError::TooManyEntries},
  };
  for (const auto& c : cases) {
    DictionaryFile dict;
    std::vector<uint8_t> image = c.image;
    const DictResult opened = OpenImage(dict, image);
    EXPECT_EQ(opened.code(), c.status) << c.condition;
    EXPECT_EQ(opened.reason(), c.error) << c.condition;
    EXPECT_STREQ(opened.message(), DictErrorText(c.error)) << c.condition;
    EXPECT_STRNE(opened.message(), "unknown error") << c.condition;
  }
  DictionaryFile dict;
  const DictResult missing = dict.Open("/nonexistent/lexvra.dic");
  EXPECT_EQ(missing, DictResult(DictStatus::CannotOpen, DictError::CannotOpen));
  std::vector<uint8_t> image = good;
  EXPECT_EQ(OpenImage(dict, image), DictResult(DictStatus::Ok, DictError::None));
  EXPECT_STREQ(DictErrorText(DictError::ShorterThanHeader), "the file is shorter than its header");
  // A failure without a reason of its own says what its code means.
  EXPECT_STREQ(DictResult(DictStatus::NotOpen).message(), "no dictionary is open");
}

TEST(DictionaryOpen, AFailedOpenLeavesNothingUsable) {
  std::vector<uint8_t> image =
      AssembleImage(EmptyBlocksRegion(2150), EmptyBlocksRegion(0), EmptyBlocksRegion(0));
  DictionaryFile dict;
  // 2150 text blocks are one too many, so Open stops after the stream has already been opened.
  ASSERT_EQ(OpenImage(dict, image), DictStatus::LimitExceeded);
  int32_t value = -5;
  EXPECT_EQ(dict.GetEntryCount(&value), DictStatus::NotOpen);
  // The output is left as it was when the call is refused.
  EXPECT_EQ(value, -5);
  EXPECT_EQ(dict.SearchIndex("*", {}, IndexKind::Headwords, &value), DictStatus::NotOpen);
  EXPECT_EQ(dict.FindFirstHeadword("*", {}, &value), DictStatus::NotOpen);
  EXPECT_EQ(dict.LoadTextBlock(0), DictStatus::NotOpen);
  EXPECT_EQ(dict.FullTextSearch("a", "", false, false, TermOperator::And, {}, &value),
            DictStatus::NotOpen);
  EXPECT_EQ(dict.GetNthMatch(0, &value), DictStatus::NotOpen);
  // The file itself stays open until Close.
  EXPECT_EQ(dict.Close(), DictStatus::Ok);
  // The first Close released the file, so now there is nothing left to close.
  EXPECT_EQ(dict.Close(), DictStatus::NotOpen);
}

TEST(DictionaryOpen, MissingFileNullStreamAndClosedObject) {
  DictionaryFile dict;
  int32_t count = -5;
  // An object that was never opened answers like one whose Open failed.
  EXPECT_EQ(dict.GetEntryCount(&count), DictStatus::NotOpen);
  EXPECT_EQ(count, -5);
  EXPECT_EQ(dict.Close(), DictStatus::NotOpen);
  EXPECT_EQ(dict.Open("/nonexistent/lexvra.dic"), DictStatus::CannotOpen);
  EXPECT_NE(dict.EntryTextBuffer(), nullptr);  // buffers stay until Close
  EXPECT_EQ(dict.Close(), DictStatus::NotOpen);
  // Close frees the buffers even though it reports NotOpen, so a pointer taken from
  // EntryTextBuffer must not be used after it.
  EXPECT_EQ(dict.EntryTextBuffer(), nullptr);
  EXPECT_EQ(dict.OpenStream(nullptr), DictStatus::CannotOpen);
  char buffer[kEntryTextSize];
  uint16_t length = 0;
  // Unlike GetEntryCount, entry access on a closed object says NotFound: without entries every
  // number is out of range.
  EXPECT_EQ(dict.GetEntryText(buffer, 0, EntryForm::Full, &length), DictStatus::NotFound);
}

TEST(DictionaryOpen, OpensByPathAndClosesOnce) {
  std::vector<uint8_t> image = BuildImage(SourceBuilder().Word("one").Word("two").source);
  TempFile file(image);
  DictionaryFile dict;
  ASSERT_EQ(dict.Open(file.Path().c_str()), DictStatus::Ok);
  EXPECT_EQ(Headword(dict, 1), "two");
  EXPECT_EQ(dict.Close(), DictStatus::Ok);
  EXPECT_EQ(dict.Close(), DictStatus::NotOpen);
  // The helper returns this text when the entry cannot be read.
  EXPECT_EQ(Headword(dict, 1), "<error>");
}

// --- Damaged files ----------------------------------------------------------

// Entry access takes entry n from the first block whose cumulative count
// exceeds n, also in a directory whose counts fall back or stay level.
TEST(DamagedDictionary, EntriesBelongToTheFirstBlockWhoseCountExceedsThem) {
  const uint32_t cumulative[] = {3, 2, 5, 5, 9, 7};
  std::vector<RawBlock> blocks;
  for (uint32_t c : cumulative) blocks.push_back(RawBlock{{}, c});
  std::vector<uint8_t> image =
      AssembleImage(RegionBytes(blocks), EmptyBlocksRegion(1, 7), EmptyBlocksRegion(0));
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  for (int32_t n = -1; n < 12; ++n) {
    int want = -1;
    for (int k = 0; k < int(std::size(cumulative)) && want < 0; ++k)
      if (n >= 0 && cumulative[k] > uint32_t(n)) want = k;
    EXPECT_EQ(dict.EntryTextBlock(n), want) << n;
  }
}

TEST(DamagedDictionary, ACorruptBlockReadsEmptyAndShiftsNothing) {
  const DictSource source = NumberedSource(40);
  std::vector<uint8_t> image = BuildImage(source, {150, 40, 0});
  ASSERT_GE(BlockCount(image, Region::Text), 4u);
  CorruptBlock(&image, Region::Text, 1);
  const uint32_t firstBroken = Cumulative(image, Region::Text, 0);
  const uint32_t firstAfter = Cumulative(image, Region::Text, 1);

  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  DictResult status;
  EXPECT_EQ(FullText(dict, int32_t(firstBroken), &status), "");
  EXPECT_EQ(status, DictStatus::Ok);
  for (uint32_t i = firstAfter; i < 40; ++i)
    EXPECT_EQ(FullText(dict, int32_t(i)), source.entries[i]);

  // The full-text scan numbers the entries after the broken block as entry
  // access does.
  int32_t count = 0;
  ASSERT_EQ(dict.FullTextSearch("body", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, int32_t(40 - (firstAfter - firstBroken)));
  EXPECT_FALSE(dict.IsMatch(int32_t(firstBroken)));
  EXPECT_TRUE(dict.IsMatch(int32_t(firstAfter)));
  EXPECT_TRUE(dict.IsMatch(39));
}

TEST(DamagedDictionary, ACorruptKeyBlockShiftsNoLaterKey) {
  const DictSource source = NumberedSource(40);
  std::vector<uint8_t> image = BuildImage(source, {0, 40, 0});
  ASSERT_GE(BlockCount(image, Region::Keys), 4u);
  CorruptBlock(&image, Region::Keys, 1);
  const uint32_t firstAfter = Cumulative(image, Region::Keys, 1);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  // Entry i has the key "w" followed by i, so the number in the key is also the entry expected
  // back.
  const std::string key = "w" + std::to_string(firstAfter);
  int32_t entry = -1;
  ASSERT_EQ(dict.FindFirstHeadword(key.c_str(), {}, &entry), DictStatus::Ok);
  EXPECT_EQ(entry, int32_t(firstAfter));
  int32_t count = 0;
  // "?" stands for exactly one character, so "w3" is not among the matches. The broken block lies
  // before these ten keys, and a shift would give them other numbers.
  ASSERT_EQ(dict.SearchIndex("w3?", {}, IndexKind::Headwords, &count), DictStatus::Ok);
  EXPECT_EQ(Members(dict), (std::vector<int32_t>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
}

// Blocks whose items disagree with their directory counts: entry access and
// the scans agree on which item is which entry.
TEST(DamagedDictionary, ItemCountsThatDisagreeWithTheDirectory) {
  // Block 0 claims 2 entries but holds 3; block 1 claims 2 but holds 1.
  std::vector<uint8_t> text =
      RegionBytes({{CompressItems({"{hwa} red ok", "{hwb} red ok", "{hwx} red ok"}), 2},
                   {CompressItems({"{hwc} red ok"}), 4}});
  // The key list still has "x", and its position is entry 2 by this list. In the text region entry
  // 2 is "c", because the directory decides where block 1 begins.
  std::vector<uint8_t> keys = RegionBytes({{CompressItems({"a", "b", "x", "c"}), 4}});
  std::vector<uint8_t> image = AssembleImage(text, keys, EmptyBlocksRegion(0));
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  EXPECT_EQ(Headword(dict, 1), "b");
  // Block 1 starts at entry 2, so the surplus "{hwx}" of block 0 cannot be reached by any number.
  EXPECT_EQ(Headword(dict, 2), "c");
  // Block 1 should also hold entry 3 but has just one item; the missing one reads as empty.
  EXPECT_EQ(Headword(dict, 3), "");
  int32_t count = 0;
  // "red" is found in the surplus item as well, yet it must not be given the number 2 or push "c"
  // to 3. Each text has "ok" at the end because a last word directly before the NUL is not counted
  // as a hit.
  ASSERT_EQ(dict.FullTextSearch("red", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(Members(dict), (std::vector<int32_t>{0, 1, 2}));
}

// What each reader of blocks records (GetBlockHealth): nothing for blocks it
// did not decode, damage for a corrupt block or one whose items disagree
// with its directory count; whichever thread of the scan decoded it.
TEST(DamagedDictionary, ReadersRecordWhatTheyFoundInEachBlock) {
  const DictSource source = NumberedSource(40);
  std::vector<uint8_t> image = BuildImage(source, {150, 40, 0});
  const int textBlocks = int(BlockCount(image, Region::Text));
  const int keyBlocks = int(BlockCount(image, Region::Keys));
  ASSERT_GE(textBlocks, 4);
  ASSERT_GE(keyBlocks, 4);
  CorruptBlock(&image, Region::Text, 1);
  CorruptBlock(&image, Region::Keys, 1);
  auto health = [](const DictionaryFile& dict, BlockRegion region, int blocks) {
    std::string s;
    for (int k = 0; k < blocks; ++k) s += "usd"[int(dict.GetBlockHealth(region, k))];
    return s;
  };
  const std::string unread(std::size_t(textBlocks), 'u');
  const std::string scanned = "sd" + std::string(std::size_t(textBlocks - 2), 's');

  for (int threads : {1, 3}) {
    DictionaryFile dict;
    dict.TEST_SetScanThreads(threads);
    dict.TEST_SetCaching(threads == 1);
    ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
    EXPECT_EQ(health(dict, BlockRegion::EntryText, textBlocks), unread);
    EXPECT_EQ(dict.GetBlockHealth(BlockRegion::EntryText, -1), BlockHealth::Unread);
    EXPECT_EQ(dict.GetBlockHealth(BlockRegion::EntryText, textBlocks), BlockHealth::Unread);
    FullText(dict, 0);
    EXPECT_EQ(health(dict, BlockRegion::EntryText, textBlocks), "s" + unread.substr(1));
    FullText(dict, int32_t(Cumulative(image, Region::Text, 0)));
    EXPECT_EQ(dict.EntryTextBlock(int32_t(Cumulative(image, Region::Text, 0))), 1);
    EXPECT_EQ(health(dict, BlockRegion::EntryText, textBlocks), "sd" + unread.substr(2));
    int32_t count = 0;
    ASSERT_EQ(dict.FullTextSearch("body", "", false, false, TermOperator::And, {}, &count),
              DictStatus::Ok);
    EXPECT_EQ(health(dict, BlockRegion::EntryText, textBlocks), scanned) << threads;

    int32_t entry = -1;
    ASSERT_EQ(dict.FindFirstHeadword("w0", {}, &entry), DictStatus::Ok);
    ASSERT_EQ(dict.SearchIndex("w*", {}, IndexKind::Headwords, &count), DictStatus::Ok);
    EXPECT_EQ(health(dict, BlockRegion::HeadwordKeys, keyBlocks),
              "sd" + std::string(std::size_t(keyBlocks - 2), 's'));
    EXPECT_EQ(health(dict, BlockRegion::WordIndex, 2), "uu");
  }

  // Without the caches a search that stops at its first match reads no further.
  DictionaryFile dict;
  dict.TEST_SetCaching(false);
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  int32_t entry = -1;
  ASSERT_EQ(dict.FindFirstHeadword("w0", {}, &entry), DictStatus::Ok);
  EXPECT_EQ(health(dict, BlockRegion::HeadwordKeys, keyBlocks),
            "s" + std::string(std::size_t(keyBlocks - 1), 'u'));

  // Items that disagree with the directory count.
  std::vector<uint8_t> text =
      RegionBytes({{CompressItems({"{hwa} red ok", "{hwb} red ok", "{hwx} red ok"}), 2},
                   {CompressItems({"{hwc} red ok"}), 3}});
  std::vector<uint8_t> keys = RegionBytes({{CompressItems({"a", "b", "c"}), 3}});
  std::vector<uint8_t> odd = AssembleImage(text, keys, EmptyBlocksRegion(0));
  DictionaryFile oddDict;
  ASSERT_EQ(OpenImage(oddDict, odd), DictStatus::Ok);
  int32_t count = 0;
  ASSERT_EQ(oddDict.FullTextSearch("red", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(health(oddDict, BlockRegion::EntryText, 2), "ds");
}

TEST(DamagedDictionary, EntriesLongerThanTheBufferAreCut) {
  // 9 + 65440 + 4 = 65453 characters, more than the entry buffer takes.
  const std::string longText = "{hwlong} " + std::string(65440, 'a') + " end";
  // The NUL that ends an item is added by hand, since Compress is given the raw bytes of the block
  // here.
  std::vector<uint8_t> text = RegionBytes({{Compress(longText + '\0'), 1}});
  std::vector<uint8_t> keys = RegionBytes({{CompressItems({"long"}), 1}});
  std::vector<uint8_t> image = AssembleImage(text, keys, EmptyBlocksRegion(0));
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  char* buffer = dict.EntryTextBuffer();
  uint16_t length = 0;
  ASSERT_EQ(dict.GetEntryText(buffer, 0, EntryForm::Full, &length), DictStatus::Ok);
  // One byte of the buffer is kept back, so the cut text has at most kEntryTextSize - 1
  // characters.
  EXPECT_EQ(length, kEntryTextSize - 1);
  EXPECT_EQ(std::string(buffer, 9), "{hwlong} ");
  int32_t count = 0;
  ASSERT_EQ(dict.FullTextSearch("end", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, 0);  // the last word before the NUL is never a hit
  ASSERT_EQ(dict.FullTextSearch("a*", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  // The long run of 'a' is a word with another one after it, so it does count.
  EXPECT_EQ(count, 1);
  // Marked, the cut text would pass 65000 characters: it stays unmarked.
  ASSERT_EQ(dict.FullTextSearch("long", "", false, false, TermOperator::And, {}, &count),
            DictStatus::Ok);
  EXPECT_EQ(count, 1);
  // The refusal changes neither the length nor the text, and the unmarked entry can still be
  // shown.
  EXPECT_EQ(dict.MarkHits(buffer, &length, 0), DictStatus::LimitExceeded);
  EXPECT_EQ(length, kEntryTextSize - 1);
  EXPECT_EQ(std::string(buffer, 9), "{hwlong} ");
}

// Reads that fail after Open: the file shrinks under the open dictionary.
class ShrunkFile : public ::testing::Test {
 protected:
  void SetUp() override {
    m_source = NumberedSource(60);
    m_image = BuildImage(m_source, {200, 64, 0});
    // A real file is needed, because the tests shorten it by its path while the dictionary holds
    // it open.
    m_file = std::make_unique<TempFile>(m_image);
    // Unbuffered, so that no read is served from bytes buffered before the cut.
    std::FILE* f = std::fopen(m_file->Path().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Must come before the first read; setvbuf may not be called after other operations on the
    // stream.
    setvbuf(f, nullptr, _IONBF, 0);
    ASSERT_EQ(m_dict.OpenStream(f), DictStatus::Ok);
    // The tests cut at text block 3 and at key block 1, so those blocks must exist and have others
    // behind them.
    ASSERT_GT(BlockCount(m_image, Region::Text), 6u);
    ASSERT_GT(BlockCount(m_image, Region::Keys), 2u);
  }
  void CutAfter(std::size_t position) {
    // Keeps the first `position` bytes. The open stream refers to the same file and so meets the
    // new end on its next read past it.
    ASSERT_EQ(truncate(m_file->Path().c_str(), off_t(position)), 0);
  }

  DictSource m_source;
  std::vector<uint8_t> m_image;
  std::unique_ptr<TempFile> m_file;
  DictionaryFile m_dict;
};

TEST_F(ShrunkFile, EntryAccessFailsWithSixAndKeepsItsBlock) {
  EXPECT_EQ(FullText(m_dict, 0), m_source.entries[0]);
  const auto block3 = BlockSpan(m_image, Region::Text, 3);
  CutAfter(block3.first);
  DictResult status;
  (void)FullText(m_dict, int32_t(Cumulative(m_image, Region::Text, 3)), &status);
  EXPECT_EQ(status, DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed));
  const int reads = m_dict.TEST_BlockReads();
  EXPECT_EQ(FullText(m_dict, 1), m_source.entries[1]);
  EXPECT_EQ(m_dict.TEST_BlockReads(), reads);  // block 0 is still cached
}

TEST_F(ShrunkFile, FullTextScanKeepsWhatItMarkedBeforeTheFailure) {
  const auto block3 = BlockSpan(m_image, Region::Text, 3);
  CutAfter(block3.first + 1);
  int32_t count = -1;
  EXPECT_EQ(m_dict.FullTextSearch("body", "", false, false, TermOperator::And, {}, &count),
            DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed));
  const int32_t marked = int32_t(Cumulative(m_image, Region::Text, 2));
  EXPECT_EQ(count, marked);
  std::vector<int32_t> expected;
  for (int32_t i = 0; i < marked; ++i) expected.push_back(i);
  EXPECT_EQ(Members(m_dict), expected);
}

TEST_F(ShrunkFile, IndexScanKeepsWhatItMarkedBeforeTheFailure) {
  const auto block1 = BlockSpan(m_image, Region::Keys, 1);
  CutAfter(block1.first + 1);
  int32_t count = -1;
  EXPECT_EQ(m_dict.SearchIndex("w*", {}, IndexKind::Headwords, &count),
            DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed));
  EXPECT_EQ(count, int32_t(Cumulative(m_image, Region::Keys, 0)));
  int32_t entry = -1;
  EXPECT_EQ(m_dict.FindFirstHeadword("w0", {}, &entry), DictStatus::Ok);  // found before the cut
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(m_dict.FindFirstHeadword("w59", {}, &entry), DictStatus::ReadFailed);
  EXPECT_EQ(entry, -1);
}

}  // namespace
}  // namespace lexvra
