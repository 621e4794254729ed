// The full-text scan and the index scans on several threads against the
// same scans on one: the same match set, count, status and progress
// positions, whatever the query, the caches, a stop or a read failure.
#include "engine/BlockQueue.h"
#include "engine/DictionaryFile.h"
#include "engine/ThreadPlacement.h"
#include "format/DataPath.h"
#include "tests/engine/EngineTestUtil.h"
#include "tools/compiler/SourceFormat.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace lexvra {
namespace {

using testing::BuildImage;
using testing::Members;
using testing::OpenImage;
using testing::SourceBuilder;

struct Query {
  const char* a;
  const char* b;
  TermOperator op;
  bool exact;
};

// Words, wildcards, codes, exact terms and each operator.
const Query kQueries[] = {
    {"the", "", TermOperator::And, false},        {"a*", "", TermOperator::And, false},
    {"*ing", "", TermOperator::And, false},       {"?o?", "", TermOperator::And, false},
    {"colour", "color", TermOperator::Or, false}, {"word", "the", TermOperator::And, false},
    {"word", "the", TermOperator::Not, false},    {"The", "", TermOperator::And, true},
    {"&agcole", "", TermOperator::And, true},     {"ecole", "", TermOperator::And, false},
    {"*", "", TermOperator::And, false},          {"zzzznothing", "", TermOperator::And, false},
    {"", "sky", TermOperator::Or, false},         {"s*s", "t*", TermOperator::Or, true},
};

struct Outcome {
  DictResult status;
  int32_t count;
  std::vector<int32_t> members;
  std::vector<int> positions;
  bool operator==(const Outcome& o) const {
    return status == o.status && count == o.count && members == o.members &&
           positions == o.positions;
  }
};

Outcome Search(DictionaryFile& dict, const Query& q, int stopAt = -1) {
  Outcome out;
  out.count = -1;
  out.status = dict.FullTextSearch(
      q.a, q.b, q.exact, q.exact, q.op,
      [&](int p) {
        out.positions.push_back(p);
        return stopAt < 0 || p < stopAt;
      },
      &out.count);
  out.members = Members(dict);
  return out;
}

std::string Describe(const Query& q, int threads, bool caching, int pass) {
  return std::string(q.a) + " / " + q.b + " op " + std::to_string(int(q.op)) +
         (q.exact ? " exact" : "") + ", " + std::to_string(threads) + " threads" +
         (caching ? ", caching" : "") + ", pass " + std::to_string(pass);
}

// The headwords a scan kept (SetScanHeadwords) are those of its members as
// entry access gives them, exact terms or not; with mustKeep (the scan read
// every block itself, no caches) every member has one.
void ExpectKeptHeadwords(DictionaryFile& dict, bool mustKeep, const std::string& what) {
  int32_t entries = 0;
  ASSERT_EQ(dict.GetEntryCount(&entries), DictStatus::Ok);
  std::vector<std::pair<int32_t, std::string>> kept;
  for (int32_t n = 0; n < entries; ++n)
    if (const char* got = dict.ScanHeadword(n)) kept.emplace_back(n, got);
  std::size_t members = 0;
  for (const auto& [n, headword] : kept) {
    EXPECT_TRUE(dict.IsMatch(n)) << what << ", entry " << n;
    EXPECT_EQ(headword, testing::Headword(dict, n)) << what << ", entry " << n;
  }
  for (int32_t n = 0; n < entries; ++n) members += dict.IsMatch(n);
  if (mustKeep) {
    EXPECT_EQ(kept.size(), members) << what;
  }
}

// Runs every query on one thread and on `threads`, with the caches on (two
// passes: the second runs on the caches) and off, on a stream and on a file
// (read a block at a time by the threads), keeping the hits' headwords.
void ExpectSameAsOneThread(std::vector<uint8_t>& image) {
  testing::TempFile file(image);
  for (bool caching : {true, false}) {
    DictionaryFile serial;
    ASSERT_EQ(OpenImage(serial, image), DictStatus::Ok);
    serial.TEST_SetScanThreads(1);
    serial.TEST_SetCaching(caching);
    serial.SetScanHeadwords(true);
    for (int threads : {2, 3, 8}) {
      for (bool fromFile : {false, true}) {
        DictionaryFile parallel;
        if (fromFile)
          ASSERT_EQ(parallel.Open(file.Path().c_str()), DictStatus::Ok);
        else
          ASSERT_EQ(OpenImage(parallel, image), DictStatus::Ok);
        parallel.TEST_SetScanThreads(threads);
        parallel.TEST_SetCaching(caching);
        parallel.SetScanHeadwords(true);
        for (int pass = 0; pass < 2; ++pass) {
          for (const Query& q : kQueries) {
            const std::string what =
                Describe(q, threads, caching, pass) + (fromFile ? ", from a file" : "");
            const Outcome want = Search(serial, q);
            ExpectKeptHeadwords(serial, !caching, what + ", one thread");
            EXPECT_TRUE(Search(parallel, q) == want) << what;
            ExpectKeptHeadwords(parallel, !caching, what);
          }
        }
      }
    }
  }
}

// A seeded dictionary of many small blocks, with codes and markup among the
// words.
std::vector<uint8_t> GeneratedImage(int entries, uint32_t blockTarget) {
  const char* words[] = {"the",   "word",   "colour", "color", "sky",       "stones",
                         "going", "tests",  "a",      "boat",  "&agcole",   "{bbsee}",
                         "The",   "thinks", "sits",   "top",   "&lm5 paid", "Word"};
  std::mt19937 random(7);
  SourceBuilder b;
  for (int i = 0; i < entries; ++i) {
    std::string body;
    const int length = 1 + int(random() % 30);
    for (int w = 0; w < length; ++w) body += std::string(" ") + words[random() % std::size(words)];
    char key[16];
    std::snprintf(key, sizeof key, "k%05d", i);
    b.Word(key, body);
  }
  return BuildImage(b.source, {blockTarget, 0, 0});
}

// The queue behind both scans: every block is worked on exactly once,
// whichever thread takes it; WaitFor(k) returns only once block k is done;
// skipped blocks are never handed out; and with no workers the calling
// thread works on each block just when the walk reaches it.
TEST(BlockQueue, EveryBlockOnceAndDoneWhenTheWalkReachesIt) {
  constexpr int kBlocks = 300;
  auto skipped = [](int k) { return k % 7 == 3; };
  for (int threads : {1, 2, 5}) {
    std::atomic<int> worked[kBlocks];
    for (auto& w : worked) w.store(0);
    detail::BlockQueue queue(kBlocks);
    for (int k = 0; k < kBlocks; ++k)
      if (skipped(k)) queue.Skip(k);
    struct Work {
      std::atomic<int>* worked;
      explicit operator bool() const { return true; }
      void operator()(int k) const { worked[k].fetch_add(1); }
    };
    std::atomic<int>* const counts = worked;
    const int started = queue.Start(threads, [counts] { return Work{counts}; });
    EXPECT_EQ(started, threads - 1);
    int lastOwn = -1;
    auto own = [&](int k) {
      worked[k].fetch_add(1);
      lastOwn = k;
    };
    for (int k = 0; k < kBlocks; ++k) {
      queue.WaitFor(k, own);
      EXPECT_EQ(worked[k].load(), skipped(k) ? 0 : 1) << k << ", " << threads << " threads";
      if (threads == 1 && !skipped(k)) {
        EXPECT_EQ(lastOwn, k);
      }
    }
    queue.Stop();
    for (int k = 0; k < kBlocks; ++k)
      EXPECT_EQ(worked[k].load(), skipped(k) ? 0 : 1) << k << ", " << threads << " threads";
  }
}

TEST(ParallelScan, SameAsOneThreadOnAGeneratedDictionary) {
  std::vector<uint8_t> image = GeneratedImage(900, 300);
  DictionaryFile dict;
  ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
  ASSERT_GT(dict.TextBlockCount(), 40);
  ExpectSameAsOneThread(image);
}

TEST(ParallelScan, SameAsOneThreadOnTheSample) {
  std::string text;
  ASSERT_TRUE(ReadWholeFile(LEXVRA_SOURCE_DIR "/sample/lexvra-sample.src", &text).ok());
  DictSource source;
  ASSERT_TRUE(ParseSource(text.data(), text.size(), &source).ok());
  // Small blocks, so that the threads share the work.
  std::vector<uint8_t> image = BuildImage(source, {400, 0, 0});
  ExpectSameAsOneThread(image);
}

// Stopping at a progress position leaves the same entries marked as on one
// thread: those of the blocks before it.
TEST(ParallelScan, StopLeavesTheBlocksBeforeIt) {
  std::vector<uint8_t> image = GeneratedImage(400, 120);
  DictionaryFile reference;
  ASSERT_EQ(OpenImage(reference, image), DictStatus::Ok);
  reference.TEST_SetScanThreads(1);
  const Outcome whole = Search(reference, kQueries[1]);
  for (bool caching : {true, false}) {
    for (int stopAt : {0, 1, 5, 9}) {
      Outcome want, got;
      for (int threads : {1, 4}) {
        DictionaryFile dict;
        ASSERT_EQ(OpenImage(dict, image), DictStatus::Ok);
        dict.TEST_SetScanThreads(threads);
        dict.TEST_SetCaching(caching);
        if (caching) (void)Search(dict, kQueries[0]);  // the stop then runs on the caches
        (threads == 1 ? want : got) = Search(dict, kQueries[0], stopAt);
        // A stopped scan leaves no half-filled cache behind.
        EXPECT_TRUE(Search(dict, kQueries[1]) == whole) << threads << " threads";
      }
      EXPECT_EQ(want.status, DictStatus::Stopped);
      EXPECT_TRUE(got == want) << "stop at " << stopAt << (caching ? ", caching" : "");
    }
  }
}

// A file that loses its end after it was opened: the read fails at the
// first block it cuts, and the blocks before it stay marked, on any number
// of threads.
TEST(ParallelScan, ReadFailureLeavesTheBlocksBeforeIt) {
  std::vector<uint8_t> image = GeneratedImage(400, 120);
  const auto cut = testing::BlockSpan(image, testing::Region::Text, 20);
  Outcome want;
  for (int threads : {1, 2, 4}) {
    testing::TempFile file(image);
    DictionaryFile dict;
    ASSERT_EQ(dict.Open(file.Path().c_str()), DictStatus::Ok);
    dict.TEST_SetScanThreads(threads);
    ASSERT_EQ(truncate(file.Path().c_str(), off_t(cut.first + cut.second / 2)), 0);
    const Outcome got = Search(dict, kQueries[0]);
    EXPECT_EQ(got.status, DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed));
    EXPECT_GT(got.count, 0);
    if (threads == 1)
      want = got;
    else
      EXPECT_TRUE(got == want) << threads << " threads";
  }
}

// The scan counts the blocks that do not hold their items, the same on any
// number of threads and from the caches; a scan that did not read every
// block vouches for nothing.
TEST(ParallelScan, CountsDamagedBlocks) {
  std::vector<uint8_t> sound = GeneratedImage(200, 120);
  std::vector<uint8_t> broken = sound;
  testing::CorruptBlock(&broken, testing::Region::Text, 3);
  testing::CorruptBlock(&broken, testing::Region::Text, 11);
  for (int threads : {1, 3}) {
    for (const auto& [image, damaged] : {std::pair{&sound, 0}, {&broken, 2}}) {
      DictionaryFile dict;
      ASSERT_EQ(OpenImage(dict, *image), DictStatus::Ok);
      dict.TEST_SetScanThreads(threads);
      EXPECT_EQ(dict.DamagedTextBlocks(), -1);
      for (int pass = 0; pass < 2; ++pass) {  // the second pass runs on the caches
        EXPECT_EQ(Search(dict, kQueries[0]).status, DictStatus::Ok);
        EXPECT_EQ(dict.DamagedTextBlocks(), damaged) << threads << " threads, pass " << pass;
      }
      EXPECT_EQ(Search(dict, kQueries[0], 2).status, DictStatus::Stopped);
      EXPECT_EQ(dict.DamagedTextBlocks(), -1);
    }
  }
}

// A seeded dictionary whose headword keys and word index take many small
// blocks, with accented codes, capitals and punctuation in the keys, and
// forms listed under several entries.
std::vector<uint8_t> GeneratedIndexImage() {
  const char* stems[] = {"run", "Run", "r&aan", "walk", "ice-cream", "it's", "&aabbe", "Zed"};
  std::mt19937 random(11);
  SourceBuilder b;
  for (int i = 0; i < 600; ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "%s%04d", stems[random() % std::size(stems)], i);
    b.Word(key);
  }
  for (int i = 0; i < 900; ++i) {
    std::string record = std::string(stems[random() % std::size(stems)]) +
                         std::to_string(random() % 50) + ":" + std::to_string(random() % 600);
    if (random() % 3 == 0) record += "," + std::to_string(random() % 600);
    b.Record(record);
  }
  return BuildImage(b.source, {0, 200, 200});
}

struct IndexOutcome {
  DictResult status;
  int32_t count;
  std::vector<int32_t> members;
  bool operator==(const IndexOutcome& o) const {
    return status == o.status && count == o.count && members == o.members;
  }
};

IndexOutcome SearchIndexOf(DictionaryFile& dict, const char* pattern, FoldOptions o,
                           IndexKind index) {
  IndexOutcome out{DictStatus::Ok, -1, {}};
  out.status = dict.SearchIndex(pattern, o, index, &out.count);
  out.members = Members(dict);
  return out;
}

// The index scans decode the blocks on several threads when they read them
// all and keep them (the caches on, or only the decoded blocks kept): the
// same results and block health as on one thread, from a file, with every
// caching setting, on the first pass and from what the first kept.
// A scan's threads start each on its own processor: the k-th after the
// first thread's among those allowed, counting round; and a moved thread
// may run anywhere in the set again.
TEST(ParallelScan, SpreadThreadsStartOnTheirOwnProcessor) {
  const struct {
    std::vector<int> allowed;
    int k, from, want;
  } cases[] = {
      {{2, 3}, 1, 2, 3},     // taskset -c 2,3, the first thread on 2
      {{2, 3}, 1, 3, 2},     // ... on 3: round to 2
      {{0, 4, 9}, 2, 4, 0},  // the second after 4
      {{0, 4, 9}, 1, 5, 9},  // from a processor no longer allowed
      {{0, 4, 9}, 5, 0, 9},  // more threads than processors
      {{7}, 1, 7, -1},       // one processor: nowhere to go
      {{1, 2}, 1, -1, -1},   // the first thread's processor unknown
  };
  for (const auto& c : cases)
    EXPECT_EQ(detail::SpreadTarget(c.allowed, c.k, c.from), c.want) << c.k << " after " << c.from;

  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  bool free = false;
  std::thread t([&] {
    detail::SpreadScanThread(1, sched_getcpu());
    cpu_set_t now;
    free = sched_getaffinity(0, sizeof now, &now) == 0 && CPU_EQUAL(&now, &all);
  });
  t.join();
  EXPECT_TRUE(free);
}

TEST(ParallelScan, IndexScansSameAsOneThread) {
  std::vector<uint8_t> image = GeneratedIndexImage();
  testing::CorruptBlock(&image, testing::Region::Words, 5);
  testing::TempFile file(image);
  const char* patterns[] = {"run*", "*", "r?n1*", "abbe*", "icecream*", "zed0*", "its*", "walk7"};
  using Caching = DictionaryFile::ScanCaching;
  DictionaryFile serial;
  ASSERT_EQ(serial.Open(file.Path().c_str()), DictStatus::Ok);
  ASSERT_GT(serial.HeadwordBlockCount(), 12);
  ASSERT_GT(serial.IndexBlockCount(), 12);
  serial.TEST_SetScanThreads(1);
  serial.SetScanCaching(Caching::None);
  for (Caching caching : {Caching::All, Caching::DecodedIndexBlocks, Caching::None}) {
    for (int threads : {2, 3, 8}) {
      DictionaryFile parallel;
      ASSERT_EQ(parallel.Open(file.Path().c_str()), DictStatus::Ok);
      parallel.TEST_SetScanThreads(threads);
      parallel.SetScanCaching(caching);
      for (int pass = 0; pass < 2; ++pass) {
        for (IndexKind index : {IndexKind::Words, IndexKind::Headwords}) {
          for (const char* pattern : patterns) {
            for (FoldOptions o :
                 {FoldOptions{false, false, false}, FoldOptions{true, true, true}}) {
              const std::string what = std::string(pattern) + ", " + std::to_string(threads) +
                                       " threads, caching " + std::to_string(int(caching)) +
                                       ", pass " + std::to_string(pass);
              EXPECT_TRUE(SearchIndexOf(parallel, pattern, o, index) ==
                          SearchIndexOf(serial, pattern, o, index))
                  << what;
              if (index != IndexKind::Headwords) continue;
              int32_t a = -2, b = -2;
              ASSERT_EQ(parallel.FindFirstHeadword(pattern, o, &a), DictStatus::Ok);
              ASSERT_EQ(serial.FindFirstHeadword(pattern, o, &b), DictStatus::Ok);
              EXPECT_EQ(a, b) << what;
            }
          }
        }
      }
      for (int k = 0; k < serial.IndexBlockCount(); ++k)
        EXPECT_EQ(parallel.GetBlockHealth(BlockRegion::WordIndex, k),
                  serial.GetBlockHealth(BlockRegion::WordIndex, k))
            << "block " << k;
      EXPECT_EQ(parallel.GetBlockHealth(BlockRegion::WordIndex, 5), BlockHealth::Damaged);
    }
  }
}

// A word index that loses its end after the file was opened: the scan
// fails at the first block it cuts, with the entries of the blocks before
// it marked, on any number of threads, and the next scan fails too.
TEST(ParallelScan, IndexReadFailureLeavesTheBlocksBeforeIt) {
  const std::vector<uint8_t> image = GeneratedIndexImage();
  const auto cut = testing::BlockSpan(image, testing::Region::Words, 9);
  IndexOutcome want;
  for (int threads : {1, 2, 4}) {
    testing::TempFile file(image);
    DictionaryFile dict;
    ASSERT_EQ(dict.Open(file.Path().c_str()), DictStatus::Ok);
    dict.TEST_SetScanThreads(threads);
    dict.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
    ASSERT_EQ(truncate(file.Path().c_str(), off_t(cut.first + cut.second / 2)), 0);
    const FoldOptions none{false, false, false};
    const IndexOutcome got = SearchIndexOf(dict, "*", none, IndexKind::Words);
    EXPECT_EQ(got.status, DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed));
    EXPECT_GT(got.count, 0);
    if (threads == 1)
      want = got;
    else
      EXPECT_TRUE(got == want) << threads << " threads";
    EXPECT_EQ(SearchIndexOf(dict, "*", none, IndexKind::Words).status, DictStatus::ReadFailed);
  }
}

}  // namespace
}  // namespace lexvra
