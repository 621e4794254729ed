// Full-text search and hit marking: the search form, the word matcher, the
// scan of every entry-text block and the marking of hits in one entry.
#include "engine/FullText.h"

#include "engine/BlockCodec.h"
#include "engine/EngineState.h"
#include "format/CharacterTable.h"
#include "format/MarkupReader.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace lexvra {
namespace {

// Search form of the plain bytes; 0 marks the bytes that need a closer look
// ("&", "{", NUL).
struct ByteFold {
  std::array<char, 256> folded{};
  ByteFold() {
    for (int c = 0; c < 256; ++c) folded[c] = ' ';
    for (int c = 'a'; c <= 'z'; ++c) folded[c] = char(c);
    for (int c = 'A'; c <= 'Z'; ++c) folded[c] = char(c - 'A' + 'a');
    folded['-'] = '-';
    folded['\''] = '\'';
    folded['&'] = 0;
    folded['{'] = 0;
    folded[0] = 0;
  }
};

// Search form of every special-character code: kind "0" codes give their
// column 3 letters padded with "~" to the code's three characters.
struct CodeFold {
  bool letter[kSpecialCharCount];
  char folded[kSpecialCharCount][3];
  CodeFold() {
    for (int r = 0; r < kSpecialCharCount; ++r) {
      const SpecialChar& row = SpecialCharAt(r);
      letter[r] = row.kind == kKindLetter;
      const char* s = row.plainLower;
      for (int i = 0; i < 3; ++i) folded[r][i] = *s ? *s++ : '~';
    }
  }
};

const ByteFold& Bytes() {
  static const ByteFold table;
  return table;
}

const CodeFold& Codes() {
  static const CodeFold table;
  return table;
}

inline bool IsLower(char c) {
  return c >= 'a' && c <= 'z';
}

// One step of "?" or "*": a special-character code is one character. The
// step stops at a NUL, so a malformed code at the very end never takes it
// past the text.
inline const char* Step(const char* t) {
  if (*t != '&') return t + 1;
  if (t[1] == '\0') return t + 1;
  if (t[2] == '\0') return t + 2;
  return t + 3;
}

inline const char* SkipTildes(const char* t) {
  while (*t == '~') ++t;
  return t;
}

constexpr int kMemoSlots = 128;

// The recursive word match, with the tail calls turned into loops so that a
// long word never deepens the stack (depth is bounded by the number of "*").
// For patterns with two or more "*" a failure memo stops the exponential
// retries: once "*" at pattern position s has failed from text position x,
// it fails from every position its own steps reach from x, since it would try
// a subset of the same extents. Only doomed branches are cut, so the first
// success, and with it the match length, is the same as without the memo.
class Matcher {
 public:
  explicit Matcher(const char* pattern) : m_pattern(pattern) {
    int stars = 0;
    for (const char* p = pattern; *p; ++p) stars += *p == '*';
    m_memo = stars >= 2;
  }

  bool At(const char* text, WordMatchResult* result) {
    m_start = text;
    m_result = result;
    result->length = 0;
    result->outcome = 0;
    ++m_generation;  // forgets the failures of the previous call
    return Match(m_pattern, text);
  }

 private:
  bool Match(const char* p, const char* t) {
    for (;;) {
      t = SkipTildes(t);
      const char pc = *p;
      if (pc == '\0') {
        m_result->length = uint32_t(t - m_start);
        m_result->outcome = *t == '\0' ? 2 : (*t == ' ' ? 1 : 0);
        return m_result->outcome != 0;
      }
      if (pc == '*') return MatchStar(p, t);
      if (pc == '?') {
        if (*t == '\0' || *t == ' ') return false;
        t = Step(t);
        ++p;
        continue;
      }
      if (pc != *t) return false;
      ++p;
      ++t;
    }
  }

  // REQUIRES: t is past any "~".
  bool MatchStar(const char* p, const char* t) {
    const std::size_t slot = std::size_t(p - m_pattern);
    const bool memo = m_memo && slot < kMemoSlots;
    Failure& failed = m_failed[memo ? slot : 0];
    const bool known = memo && failed.generation == m_generation;
    if (known && failed.Reaches(t)) return false;
    const char* const from = t;
    bool plain = true;
    for (;;) {
      if (Match(p + 1, t)) return true;
      if (*t == '\0' || *t == ' ') break;
      plain = plain && *t != '&';
      t = SkipTildes(Step(t));
    }
    if (memo && (!known || from < failed.from)) failed = Failure{m_generation, from, t, plain};
    return false;
  }

  // "*" at some pattern position failed from `from`; its steps went on to
  // `last` (the space or NUL that stopped it).
  struct Failure {
    uint64_t generation = 0;  // the call it belongs to
    const char* from = nullptr;
    const char* last = nullptr;
    bool plain = true;  // no special-character code on the way: every position reached

    // Whether the steps of the "*" lead from `from` to y (never a "~").
    bool Reaches(const char* y) const {
      if (plain) return from <= y && y <= last;
      const char* x = from;
      while (x < y) {
        if (*x == '\0' || *x == ' ') return false;
        x = SkipTildes(Step(x));
      }
      return x == y;
    }
  };

  const char* m_pattern;
  const char* m_start = nullptr;
  WordMatchResult* m_result = nullptr;
  bool m_memo = false;
  uint64_t m_generation = 0;
  Failure m_failed[kMemoSlots];
};

// FoldSearchForm; with kOverwrite false the source is left as it is (a scan
// without exact terms reads only the search form, and keeps the text as
// written for the headwords).
template <bool kOverwrite>
void Fold(char* source, char* folded, std::size_t length, bool nulToSpace) {
  const ByteFold& bytes = Bytes();
  const CodeFold& codes = Codes();
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    const char f = bytes.folded[c];
    if (f != 0) {
      folded[i] = f;
      if (kOverwrite && f == ' ') source[i] = ' ';
      ++i;
      continue;
    }
    if (c == 0) {
      folded[i] = nulToSpace ? ' ' : '\0';
      if (kOverwrite && nulToSpace) source[i] = ' ';
      ++i;
      continue;
    }
    const MarkupToken token = ReadMarkupToken(source, i, length);
    if (token.kind == MarkupKind::Special) {
      if (codes.letter[token.row]) {
        std::memcpy(folded + i, codes.folded[token.row], 3);
      } else {
        std::memset(folded + i, ' ', 3);
        if (kOverwrite) std::memset(source + i, ' ', 3);
      }
      i += 3;
      continue;
    }
    // An opening counts only with two lower-case letters: "{" before other
    // bytes is folded as one more byte that is not part of a word.
    if (token.kind == MarkupKind::Opening && IsLower(token.first) && IsLower(token.second)) {
      std::memset(folded + i, ' ', 3);
      if (kOverwrite) std::memset(source + i, ' ', 3);
      i += 3;
      continue;
    }
    folded[i] = ' ';
    if (kOverwrite) source[i] = ' ';
    ++i;
  }
}

// A term prepared for testing many entries.
class Term {
 public:
  explicit Term(const char* pattern) : m_matcher(pattern) {
    const char c = pattern[0];
    m_first = (c == '*' || c == '?' || c == ' ' || c == '~') ? '\0' : c;
  }

  // Whether a test at some word start of [text, end) ends with outcome 1.
  // REQUIRES: *end is NUL; text is one of the engine's own folded or
  // overwritten texts, where no word start holds a "~".
  bool OccursIn(const char* text, const char* end) {
    WordMatchResult r;
    if (m_first != '\0') {
      // A word start that does not hold the term's first letter cannot match,
      // so only the positions of that letter that follow a space (or open
      // the text) are tested.
      const char* p = text;
      while (p < end) {
        p = static_cast<const char*>(std::memchr(p, m_first, std::size_t(end - p)));
        if (!p) return false;
        if ((p == text || p[-1] == ' ') && m_matcher.At(p, &r) && r.outcome == 1) return true;
        ++p;
      }
      return false;
    }
    const char* p = text;
    for (;;) {
      if (m_matcher.At(p, &r) && r.outcome == 1) return true;
      while (*p != ' ' && *p != '\0') ++p;
      while (*p == ' ') ++p;
      if (*p == '\0') return false;  // a test at the end never gives outcome 1
    }
  }

 private:
  Matcher m_matcher;
  char m_first;
};

void CopyTerm(const char* term, char* out) {
  std::size_t n = 0;
  if (term) {
    while (n < kMaxTermLength && term[n] != '\0') {
      out[n] = term[n];
      ++n;
    }
  }
  out[n] = '\0';
}

using detail::SetBit;
using detail::TestBit;

struct Query {
  QueryMode mode;
  Term* first;
  Term* second;
  bool firstExact;
  bool secondExact;
};

// Calls mark(n, pos, len) for each selected entry n of entry-text block j,
// whose text is [pos, pos + len) of the block, given as
// its text as written (source) and its search form (folded), either of
// which may be missing when no term needs it; both are NUL-terminated at
// len. Returns whether the block holds the number of items its directory
// record gives it (a block that did not decode holds none). Reads only the
// directory of st, so threads may scan blocks at once.
template <typename Mark>
bool ScanBlock(const detail::EngineState& st, const Query& q, int j, const char* source,
               const char* folded, uint32_t len, Mark mark) {
  const char* boundaries = folded ? folded : source;
  const int64_t base = st.text.itemBase[j];
  const int64_t low = st.text.itemLow[j];
  const int64_t high = std::min<int64_t>(st.text.itemHigh[j], st.entryCount);
  uint32_t pos = 0;
  int64_t item = 0;
  while (pos < len) {
    const char* start = boundaries + pos;
    const char* nul = static_cast<const char*>(std::memchr(start, 0, len - pos + 1));
    const uint32_t itemLength = uint32_t(nul - start);
    const int64_t n = base + item;
    if (n >= low && n < high) {
      auto occurs = [&](Term* term, bool exact) {
        const char* text = (exact ? source : folded) + pos;
        return term->OccursIn(text, text + itemLength);
      };
      const bool a = occurs(q.first, q.firstExact);
      bool selected = false;
      switch (q.mode) {
        case QueryMode::One:
          selected = a;
          break;
        case QueryMode::And:
          selected = a && occurs(q.second, q.secondExact);
          break;
        case QueryMode::Or:
          selected = a || occurs(q.second, q.secondExact);
          break;
        case QueryMode::Not:
          selected = a && !occurs(q.second, q.secondExact);
          break;
        case QueryMode::None:
          break;
      }
      if (selected) mark(int32_t(n), pos, itemLength);
    }
    pos += itemLength + 1;
    ++item;
  }
  return uint32_t(item) == uint32_t(st.text.itemHigh[j] - st.text.itemBase[j]);
}

// Marks entry n in the live match set once, counting it.
struct MarkLive {
  detail::EngineState* st;
  int32_t* count;
  void operator()(int32_t n, uint32_t = 0, uint32_t = 0) const {
    if (!TestBit(st->live, n)) {
      SetBit(st->live, n);
      ++*count;
    }
  }
};

// The headword forms of the selected entries of one block, from its text
// as written, for SetScanHeadwords: records of the entry number, the
// headword form and a NUL, put into the block's slot of the store (each
// block has its own slot, so threads never share one). A block whose
// headwords find no memory keeps none; ScanHeadword then answers null and
// the caller reads the entry.
class HeadwordKeeper {
 public:
  // scratch holds kEntryTextSize bytes.
  explicit HeadwordKeeper(char* scratch) : m_scratch(scratch) {}

  void Begin() {
    m_records.Clear();
    m_ok = true;
  }
  void Add(int32_t n, const char* text, uint32_t length) {
    const std::size_t got =
        detail::CopyHeadwordForm(text, text + length, m_scratch, kEntryTextSize - 1);
    m_scratch[got] = '\0';
    char number[4];
    std::memcpy(number, &n, 4);
    m_ok = m_ok && m_records.Append(number, 4) && m_records.Append(m_scratch, got + 1);
  }
  void End(detail::BlockStore* store, int j) {
    if (m_ok && m_records.Size() > 0)
      (void)store->Put(j, m_records.Data(), uint32_t(m_records.Size()));
  }

 private:
  char* m_scratch;
  detail::PodVec<char> m_records;
  bool m_ok = true;
};

// The query's terms and flags, from which each thread builds its own Terms
// (a Term's matcher keeps state while it tests).
struct QuerySpec {
  QueryMode mode;
  const char* first;
  const char* second;
  bool firstExact;
  bool secondExact;
  bool NeedSource() const { return firstExact || secondExact; }
  bool NeedFolded() const { return !firstExact || (mode != QueryMode::One && !secondExact); }
};

// The scan of every entry-text block on several threads at once.
//
// The calling thread and the workers take blocks in increasing order from
// one counter, read each with pread (or, for a stream without a file
// descriptor, from the region that the calling thread read whole first), so
// decoding starts at once and no thread waits for the whole region; they
// decode and fold each into buffers of their own (or take it from the scan
// caches), fill
// the caches, and test its entries, writing a byte per selected entry into
// `selected`. Each entry number belongs to one block only (the directory's
// item ranges do not overlap), so no two threads write the same byte. The
// calling thread meanwhile walks the blocks in order: it calls progress
// before block j as the serial scan does, waits until block j is done
// (taking blocks itself while it waits), and moves its entries into the
// live match set; a block that could not be read fails the scan there.
// Stopping or a read failure at block j therefore leaves
// exactly the entries of blocks 0 .. j - 1 marked, as the serial scan does,
// and the match set is written by the calling thread alone, so the progress
// callback may read it.
class ParallelScan {
 public:
  ParallelScan(detail::EngineState& st, const QuerySpec& spec, bool fromCache)
      : m_st(st), m_spec(spec), m_fromCache(fromCache) {}
  ~ParallelScan() {
    std::free(m_region);
    std::free(m_selected);
    std::free(m_own);
  }
  ParallelScan(const ParallelScan&) = delete;
  ParallelScan& operator=(const ParallelScan&) = delete;

  // False when the working memory cannot be had; nothing has changed then
  // and the caller scans on its own.
  bool Prepare() {
    m_blocks = m_st.text.blocks;
    m_selected = static_cast<uint8_t*>(std::calloc(std::size_t(m_st.entryCount) + 1, 1));
    if (!m_selected) return false;
    if (m_fromCache) {
      m_readable = m_blocks;
      return true;
    }
    std::size_t total = 0;
    for (int32_t j = 0; j < m_blocks; ++j) {
      m_offset[j] = total;
      total += m_st.text.length[j];
    }
    m_own = static_cast<Buffers*>(std::malloc(sizeof(Buffers)));
    if (!m_own) return false;
    m_fillFolded = m_st.caching && !m_st.textFolded.complete;
    m_fillSource = m_st.caching && m_spec.NeedSource() && !m_st.textSource.complete;
    m_keepHeadwords = m_st.keepHeadwords && !m_spec.NeedSource();
    m_fd = fileno(m_st.file);
    if (m_fd >= 0) {
      // Each block is read by the thread that takes it; one that cannot be
      // read whole fails the scan when the calling thread reaches it.
      m_readable = m_blocks;
      return true;
    }
    m_region = static_cast<uint8_t*>(std::malloc(total + 1));
    if (!m_region) return false;
    // One seek, one read; a short read leaves the whole blocks before it.
    std::size_t got = 0;
    if (m_blocks > 0 && detail::SeekTo(m_st.file, m_st.text.firstBlock))
      got = std::fread(m_region, 1, total, m_st.file);
    while (m_readable < m_blocks && m_offset[m_readable] + m_st.text.length[m_readable] <= got)
      ++m_readable;
    m_st.blockReads += m_readable < m_blocks ? m_readable + 1 : m_blocks;
    return true;
  }

  DictStatus Run(int threads, const ProgressCallback& progress, int32_t* count) {
    for (int32_t j = 0; j < m_blocks; ++j) m_done[j].store(false, std::memory_order_relaxed);
    std::thread workers[detail::kMaxScanThreads];
    // With fewer threads than asked, the calling thread takes the rest.
    const int started = detail::StartScanWorkers(workers, threads, [this] { Work(); });

    Term first(m_spec.first);
    Term second(m_spec.second);
    const Query q = MakeQuery(&first, &second);
    const int32_t step = std::max<int32_t>(1, m_blocks / 10);
    MarkLive mark{&m_st, count};
    DictStatus status = DictStatus::Ok;
    for (int32_t j = 0; j < m_blocks; ++j) {
      if (j >= m_readable) {
        status = m_st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
        break;
      }
      while (!m_done[j].load(std::memory_order_acquire)) {
        if (TakeBlock(q, m_own)) continue;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [&] { return m_done[j].load(std::memory_order_acquire); });
      }
      if (m_unread[j]) {
        status = m_st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
        break;
      }
      if (j % step == 0 && progress && !progress(j / step)) {
        status = m_st.Fail(DictError::Stopped, DictStatus::Stopped);
        break;
      }
      const int64_t low = std::max<int64_t>(m_st.text.itemLow[j], 0);
      const int64_t high = std::min<int64_t>(m_st.text.itemHigh[j], m_st.entryCount);
      for (int64_t n = low; n < high; ++n)
        if (m_selected[n]) mark(int32_t(n));
    }
    m_stop.store(true, std::memory_order_relaxed);
    for (int t = 0; t < started; ++t) workers[t].join();
    m_st.blockReads += m_reads.load();
    m_st.damagedTextBlocks = status == DictStatus::Ok ? m_damaged.load() : -1;

    if (!m_fromCache) {
      if (status == DictStatus::Ok && m_fillFolded && !m_fillFailed[0])
        m_st.textFolded.complete = true;
      if (status == DictStatus::Ok && m_fillSource && !m_fillFailed[1])
        m_st.textSource.complete = true;
      if (m_fillFailed[0]) m_st.textFolded.Release();
      if (m_fillFailed[1]) m_st.textSource.Release();
    }
    return status;
  }

 private:
  // A thread's decode and search-form buffers, as the serial scan's.
  struct Buffers {
    uint8_t compressed[detail::kCompressedBufferSize];
    uint8_t decoded[kDecodedBufferSize];
    char folded[detail::kCompressedBufferSize];
    char headword[kEntryTextSize];
  };

  Query MakeQuery(Term* first, Term* second) const {
    const bool twoTerms = m_spec.mode != QueryMode::One;
    return Query{m_spec.mode, first, second, m_spec.firstExact, twoTerms && m_spec.secondExact};
  }

  void Work() {
    // Too large for a thread's stack comfortably: on the heap, or no work.
    Buffers* own = m_fromCache ? nullptr : static_cast<Buffers*>(std::malloc(sizeof(Buffers)));
    if (!m_fromCache && !own) return;
    Term first(m_spec.first);
    Term second(m_spec.second);
    const Query q = MakeQuery(&first, &second);
    while (TakeBlock(q, own)) {
    }
    std::free(own);
  }

  // Takes the next block nobody has taken and scans it; false when none is
  // left or the scan is over.
  // REQUIRES: own is a thread's own buffers, or null when scanning the caches.
  bool TakeBlock(const Query& q, Buffers* own) {
    if (m_stop.load(std::memory_order_relaxed)) return false;
    const int32_t j = m_next.fetch_add(1, std::memory_order_relaxed);
    if (j >= m_readable) return false;
    ScanOne(q, j, own);
    m_done[j].store(true, std::memory_order_release);
    { std::lock_guard<std::mutex> lock(m_mutex); }
    m_wake.notify_all();
    return true;
  }

  void ScanOne(const Query& q, int32_t j, Buffers* own) {
    uint8_t* selected = m_selected;
    auto mark = [selected](int32_t n, uint32_t, uint32_t) { selected[n] = 1; };
    const bool needSource = m_spec.NeedSource();
    const bool needFolded = m_spec.NeedFolded();
    if (m_fromCache) {
      const uint32_t length = needFolded ? m_st.textFolded.length[j] : m_st.textSource.length[j];
      const bool sound = ScanBlock(m_st, q, j, needSource ? m_st.textSource.data[j] : nullptr,
                                   needFolded ? m_st.textFolded.data[j] : nullptr, length, mark);
      m_st.text.Note(j, sound);
      if (!sound) m_damaged.fetch_add(1, std::memory_order_relaxed);
      return;
    }
    const uint8_t* block = m_region ? m_region + m_offset[j] : own->compressed;
    if (!m_region && !ReadBlock(j, own->compressed)) {
      m_unread[j] = true;
      return;
    }
    const int32_t decoded =
        DecodeBlock(block, m_st.text.length[j], own->decoded, detail::kDecodeCapacity);
    own->decoded[decoded] = 0;
    char* source = reinterpret_cast<char*>(own->decoded);
    char* folded = own->folded;
    if (needSource)
      Fold<true>(source, folded, std::size_t(decoded), false);
    else
      Fold<false>(source, folded, std::size_t(decoded), false);
    folded[decoded] = '\0';
    // Each block has its own slot in the stores: threads never share one.
    if (m_fillFolded && !m_st.textFolded.Put(j, folded, uint32_t(decoded))) m_fillFailed[0] = true;
    if (m_fillSource && !m_st.textSource.Put(j, source, uint32_t(decoded))) m_fillFailed[1] = true;
    HeadwordKeeper keeper(own->headword);
    keeper.Begin();
    const bool keep = m_keepHeadwords;
    auto markKeep = [&](int32_t n, uint32_t pos, uint32_t length) {
      selected[n] = 1;
      if (keep) keeper.Add(n, source + pos, length);
    };
    const bool sound = ScanBlock(m_st, q, j, source, folded, uint32_t(decoded), markKeep);
    if (keep) keeper.End(&m_st.scanHeadwords, j);
    m_st.text.Note(j, sound);
    if (!sound) m_damaged.fetch_add(1, std::memory_order_relaxed);
  }

  // Reads block j whole into out with pread, which leaves the stream's
  // position alone and lets threads read at once.
  bool ReadBlock(int32_t j, uint8_t* out) {
    m_reads.fetch_add(1, std::memory_order_relaxed);
    return detail::ReadAt(m_fd, out, m_st.text.length[j],
                          m_st.text.firstBlock + int64_t(m_offset[j]));
  }

  detail::EngineState& m_st;
  const QuerySpec m_spec;
  const bool m_fromCache;
  int m_fd = -1;                       // the file's descriptor, or -1: read the region whole
  bool m_unread[kMaxTextBlocks] = {};  // blocks that could not be read
  std::atomic<int> m_reads{0};
  int32_t m_blocks = 0;
  int32_t m_readable = 0;  // blocks 0 .. m_readable - 1 were read whole
  uint8_t* m_region = nullptr;
  std::size_t m_offset[kMaxTextBlocks] = {};
  uint8_t* m_selected = nullptr;  // one byte per entry
  Buffers* m_own = nullptr;       // the calling thread's
  bool m_fillFolded = false;
  bool m_fillSource = false;
  bool m_keepHeadwords = false;  // SetScanHeadwords, when the text as written stays
  std::atomic<bool> m_fillFailed[2] = {};
  std::atomic<int32_t> m_next{0};
  std::atomic<int32_t> m_damaged{0};  // blocks without their items
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_done[kMaxTextBlocks];
  std::mutex m_mutex;
  std::condition_variable m_wake;
};

}  // namespace

int detail::ScanThreadCount(const detail::EngineState& st) {
  if (st.scanThreads > 0) return std::min(st.scanThreads, detail::kMaxScanThreads);
  int processors = int(std::thread::hardware_concurrency());
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = CPU_COUNT(&allowed);
#endif
  return std::max(1, std::min(processors, detail::kMaxScanThreads));
}

int detail::CurrentProcessor() {
#ifdef __linux__
  return sched_getcpu();
#else
  return -1;
#endif
}

int detail::SpreadTarget(const std::vector<int>& allowed, int k, int from) {
  if (allowed.size() < 2 || from < 0 || k <= 0) return -1;
  // The first allowed processor above `from`, then on round.
  std::size_t i = 0;
  while (i < allowed.size() && allowed[i] <= from) ++i;
  return allowed[(i + std::size_t(k - 1)) % allowed.size()];
}

void detail::SpreadScanThread(int k, int from) {
#ifdef __linux__
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &allowed)) cpus.push_back(c);
  const int cpu = SpreadTarget(cpus, k, from);
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  // The first call moves the thread there; the second leaves it there, free
  // to move again.
  if (sched_setaffinity(0, sizeof one, &one) == 0) sched_setaffinity(0, sizeof allowed, &allowed);
#else
  (void)k;
  (void)from;
#endif
}

void FoldSearchForm(char* source, char* folded, std::size_t length, bool nulToSpace) {
  Fold<true>(source, folded, length, nulToSpace);
}

bool WordMatch(const char* pattern, const char* text, WordMatchResult* result) {
  Matcher matcher(pattern);
  return matcher.At(text, result);
}

// Terms of the query: the first non-empty term is the first term; a second
// term joins by the operator. The terms that select entries (not the one
// excluded by NOT) are kept as highlight terms for MarkHits, each with its
// own exact flag.
static QueryMode SetSearchTerms(detail::EngineState& st, const char* a, const char* b, bool exactA,
                                bool exactB, TermOperator op, const char** first,
                                const char** second, bool* firstExact, bool* secondExact) {
  std::memset(st.highlight, 0, sizeof st.highlight);
  st.highlightLength[0] = st.highlightLength[1] = 0;
  st.highlightExact[0] = st.highlightExact[1] = false;
  st.highlightCount = 0;
  QueryMode mode;
  if (a[0] == '\0' && b[0] == '\0') {
    mode = QueryMode::None;
  } else if (a[0] == '\0') {
    *first = b;
    *firstExact = exactB;
    mode = QueryMode::One;
  } else {
    *first = a;
    *firstExact = exactA;
    if (b[0] == '\0') {
      mode = QueryMode::One;
    } else {
      *second = b;
      *secondExact = exactB;
      // An operator outside AND, OR, NOT is taken as AND.
      mode = op == TermOperator::Or ? QueryMode::Or
                                    : (op == TermOperator::Not ? QueryMode::Not : QueryMode::And);
    }
  }
  st.mode = mode;
  if (mode != QueryMode::None) {
    std::strcpy(st.highlight[0], *first);
    st.highlightLength[0] = uint16_t(std::strlen(*first));
    st.highlightExact[0] = *firstExact;
    st.highlightCount = 1;
  }
  if (mode == QueryMode::And || mode == QueryMode::Or) {
    std::strcpy(st.highlight[1], *second);
    st.highlightLength[1] = uint16_t(std::strlen(*second));
    st.highlightExact[1] = *secondExact;
    st.highlightCount = 2;
  }
  return mode;
}

// Decodes, folds and tests every entry-text block in turn and marks the
// selected entries: from the scan caches when they hold what the terms need,
// else from the file (one seek, consecutive reads), filling the caches.
static DictStatus ScanEntryTexts(detail::EngineState& st, QueryMode mode, const char* first,
                                 const char* second, bool firstExact, bool secondExact,
                                 const ProgressCallback& progress, int32_t* count) {
  Term firstTerm(first);
  Term secondTerm(second);
  const bool twoTerms = mode != QueryMode::One;
  const Query q{mode, &firstTerm, &secondTerm, firstExact, twoTerms && secondExact};
  const QuerySpec spec{mode, first, second, q.firstExact, q.secondExact};
  const bool needSource = spec.NeedSource();
  const bool needFolded = spec.NeedFolded();

  const int32_t blocks = st.text.blocks;
  const int32_t step = std::max<int32_t>(1, blocks / 10);
  std::memset(st.live, 0, st.matchBytes);
  st.scanHeadwords.Release();
  int32_t found = 0;
  DictStatus status = DictStatus::Ok;

  const bool cached = st.caching && (!needFolded || st.textFolded.complete) &&
                      (!needSource || st.textSource.complete);
  const int threads = std::min<int>(detail::ScanThreadCount(st), blocks);
  if (threads > 1) {
    // Without the memory for it, the scan below runs on this thread alone.
    std::unique_ptr<ParallelScan> parallel(new (std::nothrow) ParallelScan(st, spec, cached));
    if (parallel && parallel->Prepare()) {
      status = parallel->Run(threads, progress, &found);
      st.cachedBlock = detail::kNoBlock;
      *count = found;
      return status;
    }
  }
  const MarkLive mark{&st, &found};
  int32_t damaged = 0;
  if (cached) {
    for (int32_t j = 0; j < blocks; ++j) {
      if (j % step == 0 && progress && !progress(j / step)) {
        status = st.Fail(DictError::Stopped, DictStatus::Stopped);
        break;
      }
      const uint32_t length = needFolded ? st.textFolded.length[j] : st.textSource.length[j];
      const bool sound = ScanBlock(st, q, j, needSource ? st.textSource.data[j] : nullptr,
                                   needFolded ? st.textFolded.data[j] : nullptr, length, mark);
      st.text.Note(j, sound);
      damaged += !sound;
    }
  } else {
    bool fillFolded = st.caching && !st.textFolded.complete;
    bool fillSource = st.caching && needSource && !st.textSource.complete;
    // MarkHits' folded-text buffer is free while the scan runs.
    HeadwordKeeper keeper(st.foldedText);
    const bool keep = st.keepHeadwords && !needSource;
    if (blocks > 0 && !detail::SeekTo(st.file, st.text.firstBlock))
      status = st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
    for (int32_t j = 0; j < blocks && status == DictStatus::Ok; ++j) {
      const uint16_t length = st.text.length[j];
      ++st.blockReads;
      if (std::fread(st.compressed, 1, length, st.file) != length) {
        status = st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
        break;
      }
      const uint16_t decoded =
          uint16_t(DecodeBlock(st.compressed, length, st.decoded, detail::kDecodeCapacity));
      st.decoded[decoded] = 0;
      // The compressed bytes are no longer needed: the search form goes there.
      char* source = reinterpret_cast<char*>(st.decoded);
      char* folded = reinterpret_cast<char*>(st.compressed);
      if (needSource)
        Fold<true>(source, folded, decoded, false);
      else
        Fold<false>(source, folded, decoded, false);
      folded[decoded] = '\0';
      if (j % step == 0 && progress && !progress(j / step)) {
        status = st.Fail(DictError::Stopped, DictStatus::Stopped);
        break;
      }
      keeper.Begin();
      const bool sound = ScanBlock(st, q, j, source, folded, decoded,
                                   [&](int32_t n, uint32_t pos, uint32_t length) {
                                     mark(n);
                                     if (keep) keeper.Add(n, source + pos, length);
                                   });
      if (keep) keeper.End(&st.scanHeadwords, j);
      st.text.Note(j, sound);
      damaged += !sound;
      if (fillFolded && !st.textFolded.Put(j, folded, decoded)) {
        st.textFolded.Release();
        fillFolded = false;
      }
      if (fillSource && !st.textSource.Put(j, source, decoded)) {
        st.textSource.Release();
        fillSource = false;
      }
    }
    if (status == DictStatus::Ok) {
      if (fillFolded) st.textFolded.complete = true;
      if (fillSource) st.textSource.complete = true;
    }
  }
  st.cachedBlock = detail::kNoBlock;  // the decoded-block buffer was used
  st.damagedTextBlocks = status == DictStatus::Ok ? damaged : -1;
  *count = found;
  return status;
}

DictStatus DictionaryFile::FullTextSearch(const char* termA, const char* termB, bool exactA,
                                          bool exactB, TermOperator op,
                                          const ProgressCallback& progress, int32_t* count) {
  detail::AssertNotScanning(m_state);
  *count = 0;
  if (!m_state) return DictStatus::NotOpen;
  detail::EngineState& st = *m_state;

  char a[kMaxTermLength + 1];
  char b[kMaxTermLength + 1];
  CopyTerm(termA, a);
  CopyTerm(termB, b);
  const char* first = "";
  const char* second = "";
  bool firstExact = false;
  bool secondExact = false;
  const QueryMode mode =
      SetSearchTerms(st, a, b, exactA, exactB, op, &first, &second, &firstExact, &secondExact);
  if (mode == QueryMode::None) return DictStatus::NotFound;
  if (!st.ready) return DictStatus::NotOpen;

  st.scanning = true;
  const DictStatus status =
      ScanEntryTexts(st, mode, first, second, firstExact, secondExact, progress, count);
  st.scanning = false;
  return status;
}

QueryMode DictionaryFile::GetQueryMode() const {
  return m_state ? m_state->mode : QueryMode::None;
}

int32_t DictionaryFile::DamagedTextBlocks() const {
  return m_state ? m_state->damagedTextBlocks : -1;
}

DictStatus DictionaryFile::MarkHits(char* text, uint16_t* length, int32_t entry) {
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  detail::EngineState& st = *m_state;
  const uint32_t n = *length;
  if (n >= kEntryTextSize) return DictStatus::LimitExceeded;

  // The source is overwritten where the search form says so; the entry is
  // fetched again below, which undoes it.
  text[n] = '\0';
  FoldSearchForm(text, st.foldedText, n, true);
  st.foldedText[n] = '\0';

  Matcher first(st.highlight[0]);
  Matcher second(st.highlight[1]);
  const int terms = st.highlightCount;
  uint32_t hits = 0;
  WordMatchResult r;
  uint32_t pos = 0;
  while (pos < n) {
    uint32_t best = 0;
    if (terms >= 1) {
      first.At((st.highlightExact[0] ? text : st.foldedText) + pos, &r);
      if (r.outcome == 1) best = r.length;
    }
    if (terms >= 2 && st.highlightLength[1] > 0) {
      second.At((st.highlightExact[1] ? text : st.foldedText) + pos, &r);
      if (r.outcome == 1 && r.length > best) best = r.length;
    }
    if (best > 0 && hits < uint32_t(kMaxHits)) {
      st.hitStart[hits] = uint16_t(pos);
      st.hitEnd[hits] = uint16_t(pos + best);
      ++hits;
    }
    while (pos < n && text[pos] != ' ') ++pos;
    while (pos < n && text[pos] == ' ') ++pos;
  }
  st.hitCount = uint16_t(std::min<uint32_t>(hits, 0xFFFF));

  // Hits that touch, overlap or lie one character apart become one.
  uint32_t merged = 0;
  for (uint32_t i = 0; i < hits; ++i) {
    if (merged > 0 && int32_t(st.hitStart[i]) - 1 <= int32_t(st.hitEnd[merged - 1])) {
      st.hitEnd[merged - 1] = std::max(st.hitEnd[merged - 1], st.hitEnd[i]);
    } else {
      st.hitStart[merged] = st.hitStart[i];
      st.hitEnd[merged] = st.hitEnd[i];
      ++merged;
    }
  }
  st.mergedHitCount = uint16_t(merged);

  uint16_t fetched = 0;
  const DictStatus status = GetEntryText(text, entry, EntryForm::Full, &fetched);
  if (status != DictStatus::Ok) return status;
  *length = fetched;
  if (text == st.entryText) st.entryTextLength = fetched;
  // Hits lie within the text they were found in; a caller that passed a
  // different text than the entry's gets only the hits that fit it.
  while (merged > 0 && st.hitStart[merged - 1] >= fetched) --merged;
  if (merged > 0 && st.hitEnd[merged - 1] > fetched) st.hitEnd[merged - 1] = fetched;
  if (uint32_t(fetched) + 2 * merged > uint32_t(kMaxMarkedLength))
    return st.Fail(DictError::MarkedTooLong, DictStatus::LimitExceeded);

  // Insert from the last hit to the first, moving each stretch once.
  uint32_t src = fetched;
  uint32_t dst = fetched + 2 * merged;
  text[dst] = '\0';
  for (uint32_t i = merged; i-- > 0;) {
    const uint32_t end = st.hitEnd[i];
    const uint32_t start = st.hitStart[i];
    std::memmove(text + dst - (src - end), text + end, src - end);
    dst -= src - end;
    text[--dst] = '>';
    std::memmove(text + dst - (end - start), text + start, end - start);
    dst -= end - start;
    text[--dst] = '<';
    src = start;
  }
  *length = uint16_t(fetched + 2 * merged);
  if (text == st.entryText) st.entryTextLength = *length;
  return DictStatus::Ok;
}

}  // namespace lexvra
