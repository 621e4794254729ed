// Opening the dictionary file: the header, the three block directories and
// the limits Open enforces. Layout: docs/file-format.md.
#include "engine/OpenFile.h"

#include "format/Endian.h"
#include "format/FileLayout.h"

#include <algorithm>

namespace lexvra {
namespace detail {
namespace {

// A short count fails whether it comes from a read error or from the end of the file.
inline bool ReadExact(std::FILE* file, void* buffer, std::size_t n) {
  return std::fread(buffer, 1, n, file) == n;
}

}  // namespace

// Reads the block directory at the start of a region and derives the
// per-block values.
template <int kMaxBlocks>
DictResult OpenFile::ReadDirectory(int64_t regionStart, Directory<kMaxBlocks>* dir) {
  uint8_t word[kBlockCountSize];
  if (!SeekTo(m_file, regionStart) || !ReadExact(m_file, word, sizeof word))
    return {DictStatus::ReadFailed, DictError::DirectoryCut};
  const uint32_t n = DecodeBlockCount(word);
  // A directory of n blocks has n + 1 records, and records holds kMaxBlocks of them, so n must
  // stay below kMaxBlocks.
  if (n >= uint32_t(kMaxBlocks)) return {DictStatus::LimitExceeded, DictError::TooManyBlocks};
  // The N + 1 records, a stretch at a time.
  uint8_t chunk[kDirectoryRecordSize * 256];
  // The inner loop advances k, while i counts within the chunk: n = 300 means 301 records, read as
  // 256 and then 45.
  for (uint32_t k = 0; k <= n;) {
    const uint32_t take = std::min<uint32_t>(n + 1 - k, 256);
    if (!ReadExact(m_file, chunk, take * kDirectoryRecordSize))
      return {DictStatus::ReadFailed, DictError::DirectoryCut};
    for (uint32_t i = 0; i < take; ++i, ++k) {
      const DirectoryRecord record = DecodeDirectoryRecord(chunk, i);
      dir->records[k].offset = record.offset;
      dir->records[k].cumulative = record.cumulative;
    }
  }
  dir->blocks = int32_t(n);
  std::memset(dir->health, 0, sizeof dir->health);
  dir->regionStart = regionStart;
  // Record 0 is there even when n is 0, since n + 1 records were read.
  dir->firstBlock = regionStart + dir->records[0].offset;
  int64_t highest = 0;
  int64_t at = dir->firstBlock;
  // itemBase comes from the previous record as it stands, itemLow from the highest count so far.
  // Cumulative counts 10, 8, 15 give block 1 the range [10, 8), which is empty, and block 2 base 8
  // with range [10, 15), so its items 0 and 1 are passed over and item 2 is number 10.
  for (uint32_t k = 0; k < n; ++k) {
    dir->length[k] = uint16_t(dir->records[k + 1].offset - dir->records[k].offset);
    dir->scanAt[k] = at;
    at += dir->length[k];
    dir->itemBase[k] = k ? dir->records[k - 1].cumulative : 0;
    dir->itemLow[k] = highest;
    dir->itemHigh[k] = dir->records[k].cumulative;
    highest = std::max<int64_t>(highest, dir->itemHigh[k]);
    dir->reach[k] = highest;
  }
  return DictStatus::Ok;
}

// Clear forgets a stream still held without closing it, so Close has to come before another Open.
DictResult OpenFile::Open(std::FILE* stream) {
  Clear();
  m_file = stream;
  if (!m_file) return {DictStatus::CannotOpen, DictError::CannotOpen};
  const DictResult result = ReadLayout();
  m_ready = result.ok();
  if (!m_ready) {
    // Nothing answers from half-read directories.
    const int32_t held = m_heldHeadwordTotal;
    // Clear nulls m_file, so the stream is put back afterwards for Close to close.
    std::FILE* const keep = m_file;
    Clear();
    m_file = keep;
    m_heldHeadwordTotal = held;
  }
  return result;
}

// The members set at the end are reached only when every check passed; each ReadDirectory seeks to
// its own region, so the order of the calls decides just which failure is reported.
DictResult OpenFile::ReadLayout() {
  if (fseeko(m_file, 0, SEEK_END) != 0) return {DictStatus::ReadFailed, DictError::SizeUnknown};
  const int64_t size = ftello(m_file);
  if (size < 0 || fseeko(m_file, 0, SEEK_SET) != 0)
    return {DictStatus::ReadFailed, DictError::SizeUnknown};
  if (!ReadExact(m_file, m_header, kFileHeaderSize))
    return {DictStatus::ReadFailed, DictError::ShorterThanHeader};

  const FileHeader header = DecodeFileHeader(m_header);
  // The sizes must be equal: a file with extra bytes at its end is refused like one cut short.
  if (uint64_t(size) != header.FileSize()) return {DictStatus::ReadFailed, DictError::SizeMismatch};

  DictResult result = ReadDirectory(int64_t(header.Start(FileRegion::Text)), &text);
  if (!result.ok()) return result;
  const uint32_t entries = text.Total();

  result = ReadDirectory(int64_t(header.Start(FileRegion::Keys)), &keys);
  if (!result.ok()) return result;
  const uint32_t headwords = keys.Total();
  // The match set has room for kMaxEntries, and entry numbers, headword
  // keys and match-set bits must mean the same entries.
  if (headwords > uint32_t(kMaxEntries))
    return {DictStatus::LimitExceeded, DictError::TooManyEntries};
  // Stored after the limit check, so the held total never exceeds kMaxEntries, and before the
  // comparison with the text entries, so it survives that failure.
  m_heldHeadwordTotal = int32_t(headwords);
  if (headwords != entries) return {DictStatus::LimitExceeded, DictError::CountsDisagree};

  result = ReadDirectory(int64_t(header.Start(FileRegion::Words)), &words);
  if (!result.ok()) return result;

  m_ordered[int(IndexKind::Headwords)] =
      LoadLE32(m_header + kHeadwordOrderField) == kHeadwordOrderMark;
  m_ordered[int(IndexKind::Words)] = LoadLE32(m_header + kWordOrderField) == kWordOrderMark;
  m_attributeStart = int64_t(header.Start(FileRegion::Attributes));
  m_attributeSize = int64_t(header.Size(FileRegion::Attributes));
  // The suggestion section follows the words of the entries.
  const int64_t words = 4 * int64_t(entries);
  // Each entry has a 4-byte word. With 1000 entries and a region of 4600 bytes, the section starts
  // 4000 bytes in and is 600 long; without the mark or any bytes left over, both members stay 0.
  if (LoadLE32(m_header + kSuggestionField) == kSuggestionMark && m_attributeSize > words) {
    m_suggestionStart = m_attributeStart + words;
    m_suggestionSize = m_attributeSize - words;
  }
  m_entryCount = int32_t(entries);
  m_headwordTotal = int32_t(headwords);
  return DictStatus::Ok;
}

// The state is cleared even when fclose fails, because the stream may not be used after that call.
DictResult OpenFile::Close() {
  DictResult result = DictStatus::NotOpen;
  if (m_file) {
    result = std::fclose(m_file) == 0 ? DictResult(DictStatus::Ok)
                                      : DictResult(DictStatus::ReadFailed, DictError::CloseFailed);
  }
  const int32_t held = m_heldHeadwordTotal;
  Clear();
  m_heldHeadwordTotal = held;
  return result;
}

// Zero blocks is enough to empty a directory: Total() gives 0 and loops over its blocks do
// nothing, so the arrays keep their old contents. The held headword total is left alone.
void OpenFile::Clear() {
  m_file = nullptr;
  m_ready = false;
  std::memset(m_header, 0, sizeof m_header);
  text.blocks = keys.blocks = words.blocks = 0;
  m_entryCount = 0;
  m_headwordTotal = 0;
  m_attributeStart = m_attributeSize = 0;
  m_suggestionStart = m_suggestionSize = 0;
  m_ordered[0] = m_ordered[1] = false;
}

// Halving works because reach never falls. With reach 10, 10, 15, entry 9 is in block 0 and entry
// 10 in block 2, the first whose reach is above 10; entry 15 gives -1.
int OpenFile::EntryTextBlock(int32_t entry) const {
  if (!m_ready || entry < 0) return -1;
  const int64_t* const end = text.reach + text.blocks;
  const int64_t* const at = std::upper_bound(text.reach, end, int64_t(entry));
  return at != end ? int(at - text.reach) : -1;
}

DictResult OpenFile::ReadAttributes(int32_t first, int32_t count, uint32_t* out) {
  for (int32_t i = 0; i < count; ++i) out[i] = 0;
  // Words the table holds for this range; the rest stay 0.
  const int64_t inTable = std::max<int64_t>(0, m_attributeSize / 4 - first);
  // For a table of 100 words, first 95 and count 10 read 5 words and leave 5 zeros; a range wholly
  // past the table reads nothing.
  const int32_t n = int32_t(std::min<int64_t>(count, inTable));
  if (n == 0) return DictStatus::Ok;
  if (!SeekTo(m_file, m_attributeStart + 4 * int64_t(first)))
    return {DictStatus::ReadFailed, DictError::BlockReadFailed};
  uint8_t buf[4096];
  for (int32_t done = 0; done < n;) {
    // At most 1024 words are read at a time. When a later read fails, the words already decoded
    // stay in out.
    const int32_t words = std::min<int32_t>(n - done, int32_t(sizeof buf / 4));
    if (!ReadExact(m_file, buf, std::size_t(words) * 4))
      return {DictStatus::ReadFailed, DictError::BlockReadFailed};
    for (int32_t i = 0; i < words; ++i) out[done + i] = LoadLE32(buf + 4 * i);
    done += words;
  }
  return DictStatus::Ok;
}

// Nothing here compares the range with m_suggestionSize; the caller does. The seek and the read
// share the stream's position, so calls must not overlap with other reads through the stream.
DictResult OpenFile::ReadSuggestionBytes(uint64_t offset, std::size_t size, uint8_t* out) {
  if (size == 0) return DictStatus::Ok;
  if (!SeekTo(m_file, m_suggestionStart + int64_t(offset)) || !ReadExact(m_file, out, size))
    return {DictStatus::ReadFailed, DictError::BlockReadFailed};
  return DictStatus::Ok;
}

}  // namespace detail
}  // namespace lexvra
