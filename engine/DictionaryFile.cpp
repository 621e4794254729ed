// Opening the dictionary file, its directories, and entry access through the
// one-block cache. Layout: docs/file-format.md.
#include "engine/DictionaryFile.h"

#include "engine/BlockCodec.h"
#include "engine/EngineState.h"
#include "format/Endian.h"
#include "format/FileLayout.h"
#include "format/Tags.h"

#include <algorithm>
#include <new>

namespace lexvra {
namespace {

using detail::EngineState;

// The opening of the homograph-number tag, whose content the headword form
// takes along.
constexpr char kHomographOpening[] = {'{', 'a' + kTagHomograph / 16, 'a' + kTagHomograph % 16, 0};

inline bool ReadExact(std::FILE* file, void* buffer, std::size_t n) {
  return std::fread(buffer, 1, n, file) == n;
}

void FreeBuffers(EngineState& st) {
  std::free(st.compressed);
  std::free(st.decoded);
  std::free(st.entryText);
  std::free(st.foldedText);
  std::free(st.hitStart);
  std::free(st.hitEnd);
  st.compressed = st.decoded = nullptr;
  st.entryText = st.foldedText = nullptr;
  st.hitStart = st.hitEnd = nullptr;
}

bool AllocateBuffers(EngineState& st) {
  st.compressed = static_cast<uint8_t*>(std::malloc(detail::kCompressedBufferSize));
  st.decoded = static_cast<uint8_t*>(std::malloc(kDecodedBufferSize));
  st.entryText = static_cast<char*>(std::malloc(kEntryTextSize));
  st.foldedText = static_cast<char*>(std::malloc(kEntryTextSize));
  st.hitStart = static_cast<uint16_t*>(std::malloc(kMaxHits * sizeof(uint16_t)));
  st.hitEnd = static_cast<uint16_t*>(std::malloc(kMaxHits * sizeof(uint16_t)));
  if (!st.compressed || !st.decoded || !st.entryText || !st.foldedText || !st.hitStart ||
      !st.hitEnd) {
    FreeBuffers(st);
    return false;
  }
  st.entryText[0] = '\0';
  return true;
}

void ClearDirectories(EngineState& st) {
  st.text.blocks = st.keys.blocks = st.words.blocks = 0;
  st.entryCount = 0;
  st.headwordTotal = 0;
}

// Reads the block directory at the start of a region (the scratch buffer
// must hold 8 * kMaxBlocks bytes) and derives the per-block values.
template <int kMaxBlocks>
DictStatus ReadDirectory(EngineState& st, int64_t regionStart, uint8_t* scratch,
                         detail::Directory<kMaxBlocks>* dir) {
  std::FILE* file = st.file;
  uint8_t word[kBlockCountSize];
  if (!detail::SeekTo(file, regionStart) || !ReadExact(file, word, sizeof word))
    return st.Fail(DictError::DirectoryCut, DictStatus::ReadFailed);
  const uint32_t n = DecodeBlockCount(word);
  if (n >= uint32_t(kMaxBlocks))
    return st.Fail(DictError::TooManyBlocks, DictStatus::LimitExceeded);
  if (!ReadExact(file, scratch, DirectorySize(n) - kBlockCountSize))
    return st.Fail(DictError::DirectoryCut, DictStatus::ReadFailed);
  for (uint32_t k = 0; k <= n; ++k) {
    const DirectoryRecord record = DecodeDirectoryRecord(scratch, k);
    dir->records[k].offset = record.offset;
    dir->records[k].cumulative = record.cumulative;
  }
  dir->blocks = int32_t(n);
  std::memset(dir->health, 0, sizeof dir->health);
  dir->regionStart = regionStart;
  dir->firstBlock = regionStart + dir->records[0].offset;
  int64_t highest = 0;
  for (uint32_t k = 0; k < n; ++k) {
    dir->length[k] = uint16_t(dir->records[k + 1].offset - dir->records[k].offset);
    dir->itemBase[k] = k ? dir->records[k - 1].cumulative : 0;
    dir->itemLow[k] = highest;
    dir->itemHigh[k] = dir->records[k].cumulative;
    highest = std::max<int64_t>(highest, dir->itemHigh[k]);
  }
  return DictStatus::Ok;
}

// cumulative(N - 1): the number of items in the region.
template <int kMaxBlocks>
uint32_t Total(const detail::Directory<kMaxBlocks>& dir) {
  return dir.blocks ? dir.records[dir.blocks - 1].cumulative : 0;
}

// Steps 5 to 11 of Open on the open file.
DictStatus ReadLayout(EngineState& st) {
  std::FILE* file = st.file;
  if (fseeko(file, 0, SEEK_END) != 0)
    return st.Fail(DictError::SizeUnknown, DictStatus::ReadFailed);
  const int64_t size = ftello(file);
  if (size < 0 || fseeko(file, 0, SEEK_SET) != 0)
    return st.Fail(DictError::SizeUnknown, DictStatus::ReadFailed);
  if (!ReadExact(file, st.header, kFileHeaderSize))
    return st.Fail(DictError::ShorterThanHeader, DictStatus::ReadFailed);

  const FileHeader header = DecodeFileHeader(st.header);
  if (uint64_t(size) != header.FileSize())
    return st.Fail(DictError::SizeMismatch, DictStatus::ReadFailed);

  DictStatus status =
      ReadDirectory(st, int64_t(header.Start(FileRegion::Text)), st.compressed, &st.text);
  if (status != DictStatus::Ok) return status;
  const uint32_t entries = Total(st.text);

  status = ReadDirectory(st, int64_t(header.Start(FileRegion::Keys)), st.compressed, &st.keys);
  if (status != DictStatus::Ok) return status;
  const uint32_t headwords = Total(st.keys);
  // The match set has room for kMaxEntries, and entry numbers, headword
  // keys and match-set bits must mean the same entries.
  if (headwords > uint32_t(kMaxEntries))
    return st.Fail(DictError::TooManyEntries, DictStatus::LimitExceeded);
  st.heldHeadwordTotal = int32_t(headwords);
  if (headwords != entries) return st.Fail(DictError::CountsDisagree, DictStatus::LimitExceeded);

  status = ReadDirectory(st, int64_t(header.Start(FileRegion::Words)), st.compressed, &st.words);
  if (status != DictStatus::Ok) return status;

  st.attributeStart = int64_t(header.Start(FileRegion::Attributes));
  st.attributeSize = int64_t(header.Size(FileRegion::Attributes));
  st.entryCount = int32_t(entries);
  st.headwordTotal = int32_t(headwords);
  st.ready = true;
  return DictStatus::Ok;
}

}  // namespace

std::size_t detail::CopyHeadwordForm(const char* p, const char* textEnd, char* out,
                                     std::size_t room) {
  std::size_t n = 0;
  auto copyUntilBrace = [&](const char* from) {
    const char* to = static_cast<const char*>(std::memchr(from, '}', std::size_t(textEnd - from)));
    if (!to) to = textEnd;
    const std::size_t take = std::min<std::size_t>(std::size_t(to - from), room - n);
    std::memcpy(out + n, from, take);
    n += take;
    return to;
  };
  const char* h = p + std::min<std::ptrdiff_t>(3, textEnd - p);  // the element opener
  if (h < textEnd && *h == '#') {
    const char* close =
        static_cast<const char*>(std::memchr(h + 1, '#', std::size_t(textEnd - (h + 1))));
    h = close ? close + 1 : textEnd;
  }
  const char* brace = copyUntilBrace(h);
  if (textEnd - brace >= 4 && std::memcmp(brace + 1, kHomographOpening, 3) == 0)
    copyUntilBrace(brace + 4);
  return n;
}

DictionaryFile::DictionaryFile() : m_state(new (std::nothrow) detail::EngineState) {}

DictionaryFile::~DictionaryFile() {
  if (m_state) {
    (void)Close();
    delete m_state;
  }
}

// What Close leaves, but for the working buffers, which Close frees and an
// Open on an open instance reuses: no caches or directories, an empty block
// cache.
static void ResetToClosed(EngineState& st) {
  st.scanHeadwords.Release();
  st.ReleaseCaches();
  ClearDirectories(st);
  st.ready = false;
  st.cachedBlock = detail::kNoBlock;
  st.decodedLength = 0;
  st.entryTextLength = 0;
  st.damagedTextBlocks = -1;
}

// Steps 1 to 3 of Open, and the ending shared by every way out of it.
// An Open on an instance that holds a file (or the buffers of an Open that
// found none) closes that file and keeps the buffers.
static DictStatus BeginOpen(EngineState& st) {
  if (st.file) (void)std::fclose(st.file);
  st.file = nullptr;
  ResetToClosed(st);
  st.mode = QueryMode::None;
  st.highlightCount = 0;
  st.blockReads = 0;
  st.error = DictError::None;
  if (!st.compressed && !AllocateBuffers(st))
    return st.Fail(DictError::NoMemory, DictStatus::LimitExceeded);
  st.entryText[0] = '\0';
  return DictStatus::Ok;
}

static DictStatus EndOpen(EngineState& st, DictStatus status) {
  st.matchBytes = uint16_t((st.heldHeadwordTotal + 7) / 8);
  return status;
}

DictStatus DictionaryFile::Open(const char* path) {
  detail::AssertNotScanning(m_state);
  if (!m_state) return DictStatus::LimitExceeded;
  EngineState& st = *m_state;
  DictStatus status = BeginOpen(st);
  if (status != DictStatus::Ok) return EndOpen(st, status);
  st.file = path ? std::fopen(path, "rb") : nullptr;
  if (!st.file) return EndOpen(st, st.Fail(DictError::CannotOpen, DictStatus::CannotOpen));
  return EndOpen(st, ReadLayout(st));
}

DictStatus DictionaryFile::OpenStream(std::FILE* file) {
  detail::AssertNotScanning(m_state);
  if (!m_state) {
    if (file) std::fclose(file);
    return DictStatus::LimitExceeded;
  }
  EngineState& st = *m_state;
  DictStatus status = BeginOpen(st);
  if (status != DictStatus::Ok) {
    if (file) std::fclose(file);
    return EndOpen(st, status);
  }
  st.file = file;
  if (!st.file) return EndOpen(st, st.Fail(DictError::CannotOpen, DictStatus::CannotOpen));
  return EndOpen(st, ReadLayout(st));
}

DictStatus DictionaryFile::Close() {
  detail::AssertNotScanning(m_state);
  if (!m_state) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  DictStatus status = DictStatus::NotOpen;
  if (st.file) {
    status = std::fclose(st.file) == 0 ? DictStatus::Ok
                                       : st.Fail(DictError::CloseFailed, DictStatus::ReadFailed);
  }
  st.file = nullptr;
  ResetToClosed(st);
  FreeBuffers(st);
  return status;
}

DictStatus DictionaryFile::GetEntryCount(int32_t* count) const {
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  *count = m_state->entryCount;
  return DictStatus::Ok;
}

bool DictionaryFile::IsOpen() const {
  return m_state && m_state->ready;
}
DictError DictionaryFile::LastError() const {
  return m_state ? m_state->error : DictError::NoMemory;
}
int DictionaryFile::TextBlockCount() const {
  return m_state ? m_state->text.blocks : 0;
}
int DictionaryFile::HeadwordBlockCount() const {
  return m_state ? m_state->keys.blocks : 0;
}
int DictionaryFile::IndexBlockCount() const {
  return m_state ? m_state->words.blocks : 0;
}
int32_t DictionaryFile::HeadwordTotal() const {
  return m_state ? m_state->headwordTotal : 0;
}

DictStatus DictionaryFile::GetEntryAttributes(int32_t first, int32_t count, uint32_t* out) {
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  if (first < 0 || count < 0 || int64_t(first) + count > st.entryCount) return DictStatus::NotFound;
  for (int32_t i = 0; i < count; ++i) out[i] = 0;
  // Words the table holds for this range; the rest stay 0.
  const int64_t inTable = std::max<int64_t>(0, st.attributeSize / 4 - first);
  const int32_t n = int32_t(std::min<int64_t>(count, inTable));
  if (n == 0) return DictStatus::Ok;
  if (!detail::SeekTo(st.file, st.attributeStart + 4 * int64_t(first)))
    return DictStatus::ReadFailed;
  uint8_t buf[4096];
  for (int32_t done = 0; done < n;) {
    const int32_t words = std::min<int32_t>(n - done, int32_t(sizeof buf / 4));
    if (!ReadExact(st.file, buf, std::size_t(words) * 4)) return DictStatus::ReadFailed;
    for (int32_t i = 0; i < words; ++i) out[done + i] = LoadLE32(buf + 4 * i);
    done += words;
  }
  return DictStatus::Ok;
}

DictStatus DictionaryFile::LoadTextBlock(uint16_t block) {
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotOpen;
  EngineState& st = *m_state;
  if (block >= st.text.blocks) return DictStatus::NotFound;
  if (block == st.cachedBlock) return DictStatus::Ok;
  const uint16_t length = st.text.length[block];
  ++st.blockReads;
  if (!detail::SeekTo(st.file, st.text.regionStart + st.text.records[block].offset) ||
      !ReadExact(st.file, st.compressed, length))
    return st.Fail(DictError::BlockReadFailed, DictStatus::ReadFailed);
  // A block that fails to decode is cached as empty: its entries read as "".
  st.decodedLength =
      uint16_t(DecodeBlock(st.compressed, length, st.decoded, detail::kDecodeCapacity));
  st.decoded[st.decodedLength] = 0;
  st.cachedBlock = block;
  st.text.Note(block, detail::CountItems(reinterpret_cast<const char*>(st.decoded),
                                         st.decodedLength) == st.text.ItemCount(block));
  return DictStatus::Ok;
}

DictStatus DictionaryFile::GetEntryText(char* out, int32_t entry, EntryForm form,
                                        uint16_t* length) {
  detail::AssertNotScanning(m_state);
  if (!m_state || !m_state->ready) return DictStatus::NotFound;  // entry count 0
  EngineState& st = *m_state;
  if (entry < 0 || entry >= st.entryCount) return DictStatus::NotFound;
  const int block = EntryTextBlock(entry);
  if (block < 0) return DictStatus::NotFound;
  const DictStatus status = LoadTextBlock(uint16_t(block));
  if (status != DictStatus::Ok) return status;

  // Pass k NULs, never beyond the decoded bytes: an entry the block does not
  // hold reads as an empty text.
  const char* const begin = reinterpret_cast<const char*>(st.decoded);
  const char* const end = begin + st.decodedLength;  // *end is NUL
  const char* p = begin;
  for (uint32_t k = uint32_t(entry) - (block ? st.text.records[block - 1].cumulative : 0);
       k > 0 && p < end; --k) {
    const char* nul = static_cast<const char*>(std::memchr(p, 0, std::size_t(end - p)));
    p = nul ? nul + 1 : end;
  }
  const char* const textEnd = p + std::strlen(p);  // stops at *end at the latest
  const std::size_t room = kEntryTextSize - 1;

  std::size_t n = 0;
  if (form == EntryForm::Full) {
    n = std::min<std::size_t>(std::size_t(textEnd - p), room);
    std::memcpy(out, p, n);
  } else {
    n = detail::CopyHeadwordForm(p, textEnd, out, room);
  }
  out[n] = '\0';
  *length = uint16_t(n);
  if (out == st.entryText && form == EntryForm::Full) st.entryTextLength = uint16_t(n);
  return DictStatus::Ok;
}

int DictionaryFile::EntryTextBlock(int32_t entry) const {
  if (!m_state || !m_state->ready || entry < 0) return -1;
  const EngineState& st = *m_state;
  int block = 0;
  while (block < st.text.blocks && st.text.records[block].cumulative <= uint32_t(entry)) ++block;
  return block < st.text.blocks ? block : -1;
}

void DictionaryFile::InvalidateBlockCache() {
  detail::AssertNotScanning(m_state);
  if (m_state) m_state->cachedBlock = detail::kNoBlock;
}

char* DictionaryFile::EntryTextBuffer() {
  return m_state ? m_state->entryText : nullptr;
}
uint16_t DictionaryFile::EntryTextLength() const {
  return m_state ? m_state->entryTextLength : 0;
}
void DictionaryFile::SetEntryTextLength(uint16_t length) {
  if (m_state) m_state->entryTextLength = std::min<uint16_t>(length, kEntryTextSize - 1);
}

BlockHealth DictionaryFile::GetBlockHealth(BlockRegion region, int block) const {
  if (!m_state || !m_state->ready) return BlockHealth::Unread;
  const EngineState& st = *m_state;
  auto of = [block](const auto& dir) {
    return block >= 0 && block < dir.blocks ? BlockHealth(dir.health[block]) : BlockHealth::Unread;
  };
  switch (region) {
    case BlockRegion::EntryText:
      return of(st.text);
    case BlockRegion::HeadwordKeys:
      return of(st.keys);
    case BlockRegion::WordIndex:
      return of(st.words);
  }
  return BlockHealth::Unread;
}

int DictionaryFile::TEST_BlockReads() const {
  return m_state ? m_state->blockReads : 0;
}

void DictionaryFile::TEST_SetScanThreads(int threads) {
  if (m_state) m_state->scanThreads = std::max(0, threads);
}

void DictionaryFile::SetScanHeadwords(bool on) {
  if (!m_state) return;
  m_state->keepHeadwords = on;
  if (!on) m_state->scanHeadwords.Release();
}

const char* DictionaryFile::ScanHeadword(int32_t entry) const {
  if (!m_state || !m_state->ready || !IsMatch(entry)) return nullptr;
  const EngineState& st = *m_state;
  const int k = EntryTextBlock(entry);
  if (k < 0 || !st.scanHeadwords.data[k]) return nullptr;
  // Records of the block: the entry number (4 bytes), its headword form, a NUL.
  const char* p = st.scanHeadwords.data[k];
  const char* const end = p + st.scanHeadwords.length[k];
  while (end - p > 4) {
    int32_t n;
    std::memcpy(&n, p, 4);
    const char* headword = p + 4;
    if (n == entry) return headword;
    p = headword + std::strlen(headword) + 1;
  }
  return nullptr;
}

void DictionaryFile::SetScanCaching(ScanCaching what) {
  if (!m_state) return;
  detail::EngineState& st = *m_state;
  st.caching = what == ScanCaching::All;
  st.keepBlocks = what != ScanCaching::None;
  if (what == ScanCaching::None) {
    st.ReleaseCaches();
  } else if (what == ScanCaching::DecodedIndexBlocks) {
    for (detail::IndexCache& cache : st.index)
      for (detail::FoldedKeys& keys : cache.folded) keys.Release();
    st.textFolded.Release();
    st.textSource.Release();
  }
}

}  // namespace lexvra
