// Full-text search and hit marking: the search form, the scan of every
// entry-text block and the entry points of the search and of hit marking.
// The word matcher is in engine/WordMatcher.h, the marking of one entry in
// engine/HitMarker.h.
#include "engine/FullText.h"

#include "engine/BlockCodec.h"
#include "engine/BlockQueue.h"
#include "engine/Engine.h"
#include "engine/WordMatcher.h"
#include "format/CharacterTable.h"
#include "format/MarkupReader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace lexvra {
namespace {

using detail::BlockBuffers;
using detail::Engine;
using detail::Matcher;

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

// FoldSearchForm; with kOverwrite false the source is left as it is (a scan
// without exact terms reads only the search form, and keeps the text as
// written for the headwords).
template <bool kOverwrite>
void Fold(std::conditional_t<kOverwrite, char*, const char*> source, char* folded,
          std::size_t length, bool nulToSpace) {
  const ByteFold& bytes = Bytes();
  const CodeFold& codes = Codes();
  // Blanks n bytes of the source at i where the search form says so.
  auto blank = [source](std::size_t i, std::size_t n) {
    if constexpr (kOverwrite) std::memset(source + i, ' ', n);
    (void)source, (void)i, (void)n;
  };
  std::size_t i = 0;
  while (i < length) {
    const unsigned char c = static_cast<unsigned char>(source[i]);
    const char f = bytes.folded[c];
    if (f != 0) {
      folded[i] = f;
      if (f == ' ') blank(i, 1);
      ++i;
      continue;
    }
    if (c == 0) {
      folded[i] = nulToSpace ? ' ' : '\0';
      if (nulToSpace) blank(i, 1);
      ++i;
      continue;
    }
    const MarkupToken token = ReadMarkupToken(source, i, length);
    if (token.kind == MarkupKind::Special) {
      if (codes.letter[token.row]) {
        std::memcpy(folded + i, codes.folded[token.row], 3);
      } else {
        std::memset(folded + i, ' ', 3);
        blank(i, 3);
      }
      i += 3;
      continue;
    }
    // An opening counts only with two lower-case letters: "{" before other
    // bytes is folded as one more byte that is not part of a word.
    if (token.kind == MarkupKind::Opening && IsLower(token.first) && IsLower(token.second)) {
      std::memset(folded + i, ' ', 3);
      blank(i, 3);
      i += 3;
      continue;
    }
    folded[i] = ' ';
    blank(i, 1);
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

struct Query {
  QueryMode mode;
  Term* first;
  Term* second;
  bool firstExact;
  bool secondExact;
};

// Calls mark(n, pos, len) for each selected entry n of entry-text block j,
// whose text is [pos, pos + len) of the block, given as its text as written
// (source) and its search form (folded), either of which may be missing
// when no term needs it; both are NUL-terminated at len. Returns whether
// the block holds the number of items its directory record gives it (a
// block that did not decode holds none). Reads only the directory, so
// threads may scan blocks at once.
template <typename Mark>
bool ScanBlock(const detail::OpenFile& file, const Query& q, int j, const char* source,
               const char* folded, uint32_t len, Mark mark) {
  const char* boundaries = folded ? folded : source;
  const int64_t base = file.text.itemBase[j];
  const int64_t low = file.text.itemLow[j];
  const int64_t high = std::min<int64_t>(file.text.itemHigh[j], file.EntryCount());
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
  return uint32_t(item) == uint32_t(file.text.itemHigh[j] - file.text.itemBase[j]);
}

// The headword forms of the selected entries of one block, from its text
// as written, for SetScanHeadwords: records of the entry number, the
// headword form and a NUL, put into the block's slot of the store (each
// block has its own slot, so threads never share one). A block whose
// headwords find no memory keeps none; ScanHeadword then answers null and
// the caller reads the entry.
class HeadwordKeeper {
 public:
  void Begin() {
    m_records.Clear();
    m_ok = true;
  }
  void Add(int32_t n, const char* text, uint32_t length) {
    // The headword form is made of pieces of the text, so it is no longer;
    // entry access cuts it as it cuts the text.
    const std::size_t room = std::min<std::size_t>(length, kEntryTextSize - 1);
    char* at = m_ok ? m_records.Extend(4 + room + 1) : nullptr;
    if (!at) {
      m_ok = false;
      return;
    }
    std::memcpy(at, &n, 4);
    const std::size_t got = detail::CopyHeadwordForm(text, text + length, at + 4, room);
    at[4 + got] = '\0';
    m_records.Commit(4 + got + 1);
  }
  void End(detail::BlockStore* store, int j) {
    if (m_ok && m_records.Size() > 0)
      (void)store->Put(j, m_records.Data(), uint32_t(m_records.Size()));
  }

 private:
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

// The scan of every entry-text block: decoded and folded, or taken from the
// scan caches when they hold what the terms need, filling the caches, its
// entries tested, and the selected ones marked in the match set.
//
// The blocks go out through a BlockQueue: workers, when the scan has more
// than one processor, and the calling thread take them in increasing order,
// each reading its block with pread (or, for a stream without a file
// descriptor, from the region the calling thread read whole first, or
// through the stream when the calling thread is alone), decoding and
// folding it into buffers of its own (the calling thread uses the engine's),
// and writing a byte per selected entry into the engine's selection. Each
// entry number belongs to one block only (the directory's item ranges do
// not overlap), so no two threads write the same byte. The calling thread
// meanwhile walks the blocks in order: it waits until block j is done
// (taking blocks itself while it waits), calls progress before block j
// counts, and moves its entries into the live match set; a block that
// could not be read fails the scan there. Stopping or a read failure at
// block j therefore leaves exactly the entries of blocks 0 .. j - 1 marked,
// whatever the number of threads, and the match set is written by the
// calling thread alone, so the progress callback may read it.
class TextScan {
 public:
  TextScan(Engine& e, const QuerySpec& spec) : m_e(e), m_spec(spec) {}
  TextScan(const TextScan&) = delete;
  TextScan& operator=(const TextScan&) = delete;

  DictResult Run(const ProgressCallback& progress, int32_t* count);

 private:
  // What one thread needs to scan blocks: its buffers and its terms.
  class Work {
   public:
    // The calling thread's, on the engine's buffers.
    Work(TextScan* scan, const BlockBuffers& buffers)
        : m_scan(scan),
          m_buffers(buffers),
          m_first(scan->m_spec.first),
          m_second(scan->m_spec.second) {}
    // A worker's, on buffers of its own unless the scan reads the caches.
    explicit Work(TextScan* scan)
        : m_scan(scan), m_first(scan->m_spec.first), m_second(scan->m_spec.second) {
      m_ok = scan->m_fromCache || m_own.Allocate(scan->CopiesText());
      if (m_ok && !scan->m_fromCache) m_buffers = m_own.Get();
    }
    explicit operator bool() const { return m_ok; }
    void operator()(int j) {
      const bool twoTerms = m_scan->m_spec.mode != QueryMode::One;
      const Query q{m_scan->m_spec.mode, &m_first, &m_second, m_scan->m_spec.firstExact,
                    twoTerms && m_scan->m_spec.secondExact};
      m_scan->ScanOne(q, j, m_buffers, &m_keeper);
    }

   private:
    TextScan* m_scan;
    detail::OwnBuffers m_own;
    BlockBuffers m_buffers{nullptr, nullptr, nullptr};
    Term m_first;
    Term m_second;
    HeadwordKeeper m_keeper;
    bool m_ok = true;
  };

  // Whether each block's text as written is copied before the search form
  // overwrites it: an exact term needs the overwritten form, and the kept
  // headwords the text as written.
  bool CopiesText() const { return m_keepHeadwords && m_spec.NeedSource(); }

  // The region in memory for a stream without a descriptor that more than
  // one thread reads; false when it cannot be had (the scan then runs on the
  // calling thread alone).
  bool ReadRegion();
  void ScanOne(const Query& q, int j, const BlockBuffers& buffers, HeadwordKeeper* keeper);

  Engine& m_e;
  const QuerySpec m_spec;
  bool m_fromCache = false;
  bool m_fillFolded = false;
  bool m_fillSource = false;
  bool m_keepHeadwords = false;  // SetScanHeadwords
  int m_fd = -1;                 // the file's descriptor, or -1
  int32_t m_readable = 0;        // blocks 0 .. m_readable - 1 can be read
  detail::Buffer<uint8_t> m_region;
  bool m_unread[kMaxTextBlocks] = {};  // blocks whose read failed
  std::atomic<int> m_reads{0};
  std::atomic<bool> m_fillFailed[2] = {};
  std::atomic<int32_t> m_damaged{0};  // blocks without their items
};

bool TextScan::ReadRegion() {
  const detail::Directory<kMaxTextBlocks>& text = m_e.file.text;
  const int32_t blocks = text.blocks;
  const std::size_t total =
      blocks ? std::size_t(text.scanAt[blocks - 1] - text.firstBlock) + text.length[blocks - 1] : 0;
  if (!m_region.Allocate(total + 1)) return false;
  // One seek, one read; a short read leaves the whole blocks before it.
  std::size_t got = 0;
  if (blocks > 0 && detail::SeekTo(m_e.file.Stream(), text.firstBlock))
    got = std::fread(m_region.Data(), 1, total, m_e.file.Stream());
  m_readable = 0;
  while (m_readable < blocks &&
         std::size_t(text.scanAt[m_readable] - text.firstBlock) + text.length[m_readable] <= got)
    ++m_readable;
  m_e.blockReads += m_readable < blocks ? m_readable + 1 : blocks;
  return true;
}

void TextScan::ScanOne(const Query& q, int j, const BlockBuffers& buffers, HeadwordKeeper* keeper) {
  detail::OpenFile& file = m_e.file;
  detail::ScanCaches& caches = m_e.caches;
  uint8_t* const selected = m_e.selected.Data();
  const bool needSource = m_spec.NeedSource();
  const bool needFolded = m_spec.NeedFolded();
  if (m_fromCache) {
    const uint32_t length = needFolded ? caches.textFolded.Length(j) : caches.textSource.Length(j);
    const bool sound = ScanBlock(file, q, j, needSource ? caches.textSource.Data(j) : nullptr,
                                 needFolded ? caches.textFolded.Data(j) : nullptr, length,
                                 [selected](int32_t n, uint32_t, uint32_t) { selected[n] = 1; });
    file.text.Note(j, sound);
    if (!sound) m_damaged.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  if (j >= m_readable) {  // past a short read of the region
    m_unread[j] = true;
    return;
  }
  const uint16_t stored = file.text.length[j];
  int32_t decoded;
  if (m_region) {
    decoded = DecodeBlock(m_region.Data() + (file.text.scanAt[j] - file.text.firstBlock), stored,
                          buffers.decoded, detail::kDecodeCapacity);
    buffers.decoded[decoded] = 0;
  } else {
    m_reads.fetch_add(1, std::memory_order_relaxed);
    decoded = detail::ReadAndDecode(m_fd, file.Stream(), file.text.scanAt[j], stored, buffers);
    if (decoded < 0) {
      m_unread[j] = true;
      return;
    }
  }
  // The compressed bytes are no longer needed: the search form goes there.
  char* source = reinterpret_cast<char*>(buffers.decoded);
  char* folded = reinterpret_cast<char*>(buffers.compressed);
  const char* written = source;  // the text as written, for the kept headwords
  if (CopiesText()) {
    std::memcpy(buffers.copy, source, std::size_t(decoded) + 1);
    written = reinterpret_cast<const char*>(buffers.copy);
  }
  if (needSource)
    FoldSearchForm(source, folded, std::size_t(decoded), false);
  else
    FoldSearchFormOnly(source, folded, std::size_t(decoded));
  folded[decoded] = '\0';
  // Each block has its own slot in the stores: threads never share one.
  if (m_fillFolded && !caches.textFolded.Put(j, folded, uint32_t(decoded))) m_fillFailed[0] = true;
  if (m_fillSource && !caches.textSource.Put(j, source, uint32_t(decoded))) m_fillFailed[1] = true;
  const bool keep = m_keepHeadwords;
  keeper->Begin();
  const bool sound = ScanBlock(file, q, j, source, folded, uint32_t(decoded),
                               [&](int32_t n, uint32_t pos, uint32_t length) {
                                 selected[n] = 1;
                                 if (keep) keeper->Add(n, written + pos, length);
                               });
  if (keep) keeper->End(&caches.headwords, j);
  file.text.Note(j, sound);
  if (!sound) m_damaged.fetch_add(1, std::memory_order_relaxed);
}

DictResult TextScan::Run(const ProgressCallback& progress, int32_t* count) {
  detail::OpenFile& file = m_e.file;
  detail::ScanCaches& caches = m_e.caches;
  const int32_t blocks = file.text.blocks;
  const bool needSource = m_spec.NeedSource();
  const bool needFolded = m_spec.NeedFolded();
  m_fromCache = caches.Folding() && (!needFolded || caches.textFolded.Complete()) &&
                (!needSource || caches.textSource.Complete());
  caches.headwords.Release();
  if (!m_fromCache) {
    // Slots for every block before any thread fills one.
    m_fillFolded =
        caches.Folding() && !caches.textFolded.Complete() && caches.textFolded.Reserve(blocks);
    m_fillSource = caches.Folding() && needSource && !caches.textSource.Complete() &&
                   caches.textSource.Reserve(blocks);
    m_keepHeadwords = caches.keepHeadwords && caches.headwords.Reserve(blocks);
  }
  m_fd = file.Descriptor();
  m_readable = blocks;
  int threads = std::min<int>(detail::ScanThreadCount(m_e.scanThreads), blocks);
  // Threads read a stream without a descriptor from memory; without the
  // memory for it, the calling thread reads the stream alone.
  if (threads > 1 && !m_fromCache && m_fd < 0 && !ReadRegion()) threads = 1;

  std::memset(m_e.selected.Data(), 0, std::size_t(file.EntryCount()) + 1);
  detail::BlockQueue queue(blocks);
  Work own(this, m_e.cache.Borrow());
  if (threads > 1) queue.Start(threads, [this] { return Work(this); });

  const int32_t step = std::max<int32_t>(1, blocks / 10);
  const uint8_t* const selected = m_e.selected.Data();
  int32_t found = 0;
  DictResult result = DictStatus::Ok;
  for (int32_t j = 0; j < blocks; ++j) {
    if (j >= m_readable) {
      result = DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed);
      break;
    }
    queue.WaitFor(j, own);
    if (m_unread[j]) {
      result = DictResult(DictStatus::ReadFailed, DictError::BlockReadFailed);
      break;
    }
    if (j % step == 0 && progress && !progress(j / step)) {
      result = DictResult(DictStatus::Stopped, DictError::Stopped);
      break;
    }
    const int64_t low = std::max<int64_t>(file.text.itemLow[j], 0);
    const int64_t high = std::min<int64_t>(file.text.itemHigh[j], file.EntryCount());
    for (int64_t n = low; n < high; ++n)
      if (selected[n] && m_e.matches.Add(int32_t(n))) ++found;
  }
  queue.Stop();
  m_e.blockReads += m_reads.load();
  m_e.damagedTextBlocks = result.ok() ? m_damaged.load() : -1;
  if (!m_fromCache) {
    if (result.ok() && m_fillFolded && !m_fillFailed[0]) caches.textFolded.SetComplete();
    if (result.ok() && m_fillSource && !m_fillFailed[1]) caches.textSource.SetComplete();
    if (m_fillFailed[0]) caches.textFolded.Release();
    if (m_fillFailed[1]) caches.textSource.Release();
  }
  *count = found;
  return result;
}

}  // namespace

void FoldSearchForm(char* source, char* folded, std::size_t length, bool nulToSpace) {
  Fold<true>(source, folded, length, nulToSpace);
}

void FoldSearchFormOnly(const char* source, char* folded, std::size_t length) {
  Fold<false>(source, folded, length, false);
}

bool WordMatch(const char* pattern, const char* text, WordMatchResult* result) {
  Matcher matcher(pattern);
  return matcher.At(text, result);
}

DictResult DictionaryFile::FullTextSearch(const char* termA, const char* termB, bool exactA,
                                          bool exactB, TermOperator op,
                                          const ProgressCallback& progress, int32_t* count) {
  detail::AssertNotScanning(m_engine.get());
  *count = 0;
  if (!m_engine) return DictStatus::NotOpen;
  Engine& e = *m_engine;

  char a[kMaxTermLength + 1];
  char b[kMaxTermLength + 1];
  CopyTerm(termA, a);
  CopyTerm(termB, b);
  const detail::Terms terms = e.hits.SetTerms(a, b, exactA, exactB, op);
  if (terms.mode == QueryMode::None) return DictStatus::NotFound;
  if (!IsOpen()) return DictStatus::NotOpen;

  e.matches.Clear();
  const QuerySpec spec{terms.mode, terms.first, terms.second, terms.firstExact,
                       terms.mode != QueryMode::One && terms.secondExact};
  TextScan scan(e, spec);
  e.scanning = true;
  const DictResult result = scan.Run(progress, count);
  e.scanning = false;
  return result;
}

QueryMode DictionaryFile::GetQueryMode() const {
  return m_engine ? m_engine->hits.Mode() : QueryMode::None;
}

int32_t DictionaryFile::DamagedTextBlocks() const {
  return m_engine ? m_engine->damagedTextBlocks : -1;
}

DictResult DictionaryFile::MarkHits(char* text, uint16_t* length, int32_t entry) {
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  const uint32_t n = *length;
  if (n >= kEntryTextSize) return DictStatus::LimitExceeded;

  // The source is overwritten where the search form says so; the entry is
  // fetched again below, which undoes it.
  e.hits.Find(text, n);
  uint16_t fetched = 0;
  const DictResult got = GetEntryText(text, entry, EntryForm::Full, &fetched);
  if (!got.ok()) return got;
  *length = fetched;
  const DictResult marked = e.hits.Insert(text, fetched, length);
  if (text == e.entryText.Data()) e.entryTextLength = *length;
  return marked;
}

}  // namespace lexvra
