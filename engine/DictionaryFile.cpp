// DictionaryFile over its parts (engine/Engine.h): opening and closing,
// entry access through the one-block cache, the match set and the settings
// of the scans. The scans are in IndexSearch.cpp and FullText.cpp.
#include "engine/DictionaryFile.h"

#include "engine/Engine.h"
#include "engine/MappedBytes.h"
#include "format/Tags.h"

#include <algorithm>
#include <new>

namespace lexvra {

using detail::Engine;

namespace {

// The opening of the homograph-number tag, whose content the headword form
// takes along.
constexpr char kHomographOpening[] = {'{', 'a' + kTagHomograph / 16, 'a' + kTagHomograph % 16, 0};

// What Close leaves but for the working buffers, which Close frees and an
// Open of another file keeps: no caches or directories, an empty block cache.
void ResetToClosed(Engine& e) {
  e.caches.headwords.Release();
  e.caches.Release();
  // Only the length is reset here; the text itself is emptied by AllocateBuffers or freed by
  // ReleaseBuffers, whichever the caller runs next.
  e.entryTextLength = 0;
  e.damagedTextBlocks = -1;
}

}  // namespace

// All or nothing: either every working buffer is held and buffersHeld is set, or none is. A second
// Open without a Close between takes the early return and allocates nothing.
bool Engine::AllocateBuffers() {
  // Kept from the file before: only what they held goes.
  if (buffersHeld) {
    cache.Invalidate();
    entryText[0] = '\0';
    return true;
  }
  // The chain stops at the first allocation that fails, so some buffers may be held by then;
  // ReleaseBuffers below gives those back.
  if (cache.Allocate() && hits.Allocate() && entryText.Allocate(kEntryTextSize) &&
      selected.Allocate(std::size_t(kMaxEntries) + 1)) {
    entryText[0] = '\0';
    buffersHeld = true;
    return true;
  }
  ReleaseBuffers();
  return false;
}

void Engine::ReleaseBuffers() {
  cache.Release();
  hits.Release();
  entryText.Release();
  selected.Release();
  buffersHeld = false;
}

// Copies the visible headword of the entry at p, then its homograph number if that element follows
// directly. With xx as the opener's letters and yy as the homograph tag's, "{xxbank}{yy2}" gives
// "bank2", returns 5 and sets *numberAt to 4. Writes at most room bytes and no NUL, so the caller
// terminates the text. textEnd bounds every search.
std::size_t detail::CopyHeadwordForm(const char* p, const char* textEnd, char* out,
                                     std::size_t room, std::size_t* numberAt) {
  std::size_t n = 0;
  auto copyUntilBrace = [&](const char* from) {
    // Without a closing brace the text runs to textEnd. The lambda returns where the element ended
    // in the source, not where copying stopped, so a headword cut by room does not disturb the
    // search for the number after it.
    const char* to = static_cast<const char*>(std::memchr(from, '}', std::size_t(textEnd - from)));
    if (!to) to = textEnd;
    const std::size_t take = std::min<std::size_t>(std::size_t(to - from), room - n);
    std::memcpy(out + n, from, take);
    n += take;
    return to;
  };
  // A text shorter than three bytes puts h at textEnd, and the form comes out empty.
  const char* h = p + std::min<std::ptrdiff_t>(3, textEnd - p);  // the element opener
  if (h < textEnd && *h == '#') {
    // A stretch between two # signs right after the opener is left out: "{xx#12#bank}" gives
    // "bank". If the second # is missing, nothing is left to copy.
    const char* close =
        static_cast<const char*>(std::memchr(h + 1, '#', std::size_t(textEnd - (h + 1))));
    h = close ? close + 1 : textEnd;
  }
  const char* brace = copyUntilBrace(h);
  if (numberAt) *numberAt = n;
  // brace stands on the closing brace, so the next opener takes the three bytes after it and its
  // content starts at brace + 4. The length test keeps memcmp inside the text and also fails when
  // no brace was found, as brace is then textEnd.
  if (textEnd - brace >= 4 && std::memcmp(brace + 1, kHomographOpening, 3) == 0)
    copyUntilBrace(brace + 4);
  return n;
}

// When the allocation fails m_engine stays null and the object remains usable: opening reports
// NoMemory, and the other methods give their closed answers.
DictionaryFile::DictionaryFile() : m_engine(new (std::nothrow) Engine) {}

DictionaryFile::~DictionaryFile() {
  // A destructor has no way to report a failed close; a caller that wants to know calls Close
  // itself first.
  if (m_engine) (void)Close();
}

// Steps 1 to 3 of Open, then the layout on the stream that open() gives
// (null when there is none), and on every way out the match set's length
// from the headword total held then. open() runs after the buffers are
// allocated, so that errno still tells why a file could not be opened.
template <typename OpenStreamFn>
static DictResult OpenWith(Engine& e, const OpenStreamFn& open) {
  // The former file goes before anything else is tried, so a failed Open leaves no earlier
  // dictionary open. Its close result is dropped.
  if (e.file.Stream()) (void)e.file.Close();
  ResetToClosed(e);
  e.hits.ClearTerms();
  e.blockReads = 0;
  DictResult result = DictStatus::Ok;
  if (!e.AllocateBuffers()) {
    // open(false) gives null for a path, which is then never opened, but gives the caller's stream
    // for OpenStream, which has to be closed here because ownership has already passed.
    if (std::FILE* stream = open(false)) std::fclose(stream);
    result = DictResult(DictStatus::LimitExceeded, DictError::NoMemory);
  } else {
    result = e.file.Open(open(true));
  }
  e.matches.SetLength(e.file.HeldHeadwordTotal());
  return result;
}

DictResult DictionaryFile::Open(const char* path) {
  detail::AssertNotScanning(m_engine.get());
  if (!m_engine) return {DictStatus::LimitExceeded, DictError::NoMemory};
  // A null path yields a null stream, the same as a failed fopen.
  return OpenWith(
      *m_engine, [path](bool wanted) { return wanted && path ? std::fopen(path, "rb") : nullptr; });
}

// Takes ownership of the stream as soon as it is called, even when there is no engine to hold it;
// the caller must not close it after a failure.
DictResult DictionaryFile::OpenStream(std::FILE* file) {
  detail::AssertNotScanning(m_engine.get());
  if (!m_engine) {
    if (file) std::fclose(file);
    return {DictStatus::LimitExceeded, DictError::NoMemory};
  }
  return OpenWith(*m_engine, [file](bool) { return file; });
}

DictResult DictionaryFile::Close() {
  detail::AssertNotScanning(m_engine.get());
  if (!m_engine) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  // The result is kept until the end because the clean-up runs whether or not the file closed
  // well. Pointers from EntryTextBuffer are invalid afterwards.
  const DictResult result = e.file.Close();
  ResetToClosed(e);
  e.ReleaseBuffers();
  return result;
}

DictResult DictionaryFile::GetEntryCount(int32_t* count) const {
  if (!IsOpen()) return DictStatus::NotOpen;
  *count = m_engine->file.EntryCount();
  return DictStatus::Ok;
}

bool DictionaryFile::IsOpen() const {
  return m_engine && m_engine->file.Ready();
}
int DictionaryFile::TextBlockCount() const {
  return m_engine ? m_engine->file.text.blocks : 0;
}
int DictionaryFile::HeadwordBlockCount() const {
  return m_engine ? m_engine->file.keys.blocks : 0;
}
int DictionaryFile::IndexBlockCount() const {
  return m_engine ? m_engine->file.words.blocks : 0;
}
int32_t DictionaryFile::HeadwordTotal() const {
  return m_engine ? m_engine->file.HeadwordTotal() : 0;
}

DictResult DictionaryFile::GetEntryAttributes(int32_t first, int32_t count, uint32_t* out) {
  if (!IsOpen()) return DictStatus::NotOpen;
  // The sum is formed in 64 bits: first = 2147483647 with count = 1 would overflow 32 bits and
  // slip past the test. A count of 0 is accepted even at first == EntryCount().
  if (first < 0 || count < 0 || int64_t(first) + count > m_engine->file.EntryCount())
    return DictStatus::NotFound;
  return m_engine->file.ReadAttributes(first, count, out);
}

uint64_t DictionaryFile::SuggestionSectionSize() const {
  return IsOpen() ? uint64_t(m_engine->file.SuggestionSize()) : 0;
}

DictResult DictionaryFile::ReadSuggestionSection(uint64_t offset, std::size_t size, uint8_t* out) {
  if (!IsOpen()) return DictStatus::NotOpen;
  const uint64_t total = uint64_t(m_engine->file.SuggestionSize());
  // Comparing size with what remains avoids the sum offset + size, which could wrap. With total =
  // 100, offset 90 allows 10 bytes and refuses 11; offset 100 allows only an empty read.
  if (offset > total || size > total - offset) return DictStatus::NotFound;
  return m_engine->file.ReadSuggestionBytes(offset, size, out);
}

DictResult DictionaryFile::MapSuggestionSection(MappedBytes* out) {
  // Reset comes before the checks so that a failure never leaves the caller with an earlier
  // mapping.
  out->Reset();
  if (!IsOpen()) return DictStatus::NotOpen;
  const detail::OpenFile& file = m_engine->file;
  if (file.SuggestionSize() == 0) return DictStatus::NotFound;
  if (!out->Map(file.Descriptor(), uint64_t(file.SuggestionStart()),
                std::size_t(file.SuggestionSize())))
    return {DictStatus::ReadFailed, DictError::BlockReadFailed};
  return DictStatus::Ok;
}

// The cache holds one block, so loading another replaces the decoded text that earlier pointers
// into it referred to.
DictResult DictionaryFile::LoadTextBlock(uint16_t block) {
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotOpen;
  Engine& e = *m_engine;
  if (block >= e.file.text.blocks) return DictStatus::NotFound;
  return e.cache.Load(e.file, block, &e.blockReads);
}

DictResult DictionaryFile::GetEntryText(char* out, int32_t entry, EntryForm form,
                                        uint16_t* length) {
  return ReadEntryText(out, entry, form, length, nullptr);
}

DictResult DictionaryFile::GetHeadword(char* out, int32_t entry, uint16_t* length,
                                       uint16_t* numberAt) {
  return ReadEntryText(out, entry, EntryForm::Headword, length, numberAt);
}

// Loads the entry's block, walks to its text and copies it in the form asked for. out needs
// kEntryTextSize bytes; longer text is cut without an error. On failure out, *length and *numberAt
// are left as they were. numberAt may be null and is set only for the headword form.
DictResult DictionaryFile::ReadEntryText(char* out, int32_t entry, EntryForm form, uint16_t* length,
                                         uint16_t* numberAt) {
  detail::AssertNotScanning(m_engine.get());
  if (!IsOpen()) return DictStatus::NotFound;  // entry count 0
  Engine& e = *m_engine;
  if (entry < 0 || entry >= e.file.EntryCount()) return DictStatus::NotFound;
  const int block = e.file.EntryTextBlock(entry);
  if (block < 0) return DictStatus::NotFound;
  const DictResult loaded = LoadTextBlock(uint16_t(block));
  if (!loaded.ok()) return loaded;

  // Pass k NULs, never beyond the decoded bytes: an entry the block does not
  // hold reads as an empty text.
  const char* const begin = e.cache.Text();
  const char* const end = begin + e.cache.Length();  // *end is NUL
  const char* p = begin;
  // cumulative counts the entries up to the end of the block before, so the difference is the
  // entry's place in this block. With 120 there, entry 123 gives k = 3: three NULs are passed and
  // p stands on the fourth text. Block 0 has nothing before it.
  for (uint32_t k = uint32_t(entry) - (block ? e.file.text.records[block - 1].cumulative : 0);
       k > 0 && p < end; --k) {
    const char* nul = static_cast<const char*>(std::memchr(p, 0, std::size_t(end - p)));
    // With no NUL left p becomes end, which stops the loop and leaves an empty text.
    p = nul ? nul + 1 : end;
  }
  const char* const textEnd = p + std::strlen(p);  // stops at *end at the latest
  const std::size_t room = kEntryTextSize - 1;

  std::size_t n = 0;
  if (form == EntryForm::Full) {
    n = std::min<std::size_t>(std::size_t(textEnd - p), room);
    std::memcpy(out, p, n);
  } else {
    std::size_t at = 0;
    n = detail::CopyHeadwordForm(p, textEnd, out, room, &at);
    if (numberAt) *numberAt = uint16_t(at);
  }
  out[n] = '\0';
  *length = uint16_t(n);
  // The stored length describes the engine's own buffer, so a read into a caller's buffer must not
  // change it.
  if (out == e.entryText.Data() && form == EntryForm::Full) e.entryTextLength = uint16_t(n);
  return DictStatus::Ok;
}

int DictionaryFile::EntryTextBlock(int32_t entry) const {
  return m_engine ? m_engine->file.EntryTextBlock(entry) : -1;
}

void DictionaryFile::InvalidateBlockCache() {
  detail::AssertNotScanning(m_engine.get());
  if (m_engine) m_engine->cache.Invalidate();
}

char* DictionaryFile::EntryTextBuffer() {
  return m_engine ? m_engine->entryText.Data() : nullptr;
}
uint16_t DictionaryFile::EntryTextLength() const {
  return m_engine ? m_engine->entryTextLength : 0;
}
void DictionaryFile::SetEntryTextLength(uint16_t length) {
  // Capped so that the text and its NUL fit the buffer.
  if (m_engine) m_engine->entryTextLength = std::min<uint16_t>(length, kEntryTextSize - 1);
}

BlockHealth DictionaryFile::GetBlockHealth(BlockRegion region, int block) const {
  if (!IsOpen()) return BlockHealth::Unread;
  const detail::OpenFile& file = m_engine->file;
  // A generic lambda, so one range check serves the three directories whatever their types. A
  // block number outside the directory reads as Unread.
  auto of = [block](const auto& dir) {
    return block >= 0 && block < dir.blocks ? BlockHealth(dir.health[block]) : BlockHealth::Unread;
  };
  switch (region) {
    case BlockRegion::EntryText:
      return of(file.text);
    case BlockRegion::HeadwordKeys:
      return of(file.keys);
    case BlockRegion::WordIndex:
      return of(file.words);
  }
  // Reached only by a region value outside the enumerators.
  return BlockHealth::Unread;
}

// --- Match set --------------------------------------------------------------

DictResult DictionaryFile::GetNthMatch(int32_t rank, int32_t* entry) const {
  if (!IsOpen()) return DictStatus::NotOpen;
  // A negative member means that no match has this rank; *entry is then left alone.
  const int32_t found = m_engine->matches.Member(rank);
  if (found < 0) return DictStatus::NotFound;
  *entry = found;
  return DictStatus::Ok;
}

void DictionaryFile::GetMatchRows(int32_t firstRank, uint16_t rowCount, int32_t* rows) const {
  if (!IsOpen()) {
    // Every row is filled even when nothing is open, so the caller never reads stale entry
    // numbers.
    for (int i = 0; i < rowCount; ++i) rows[i] = -1;
    return;
  }
  m_engine->matches.Rows(firstRank, rowCount, rows);
}

void DictionaryFile::ResetSavedMatchSet() {
  detail::AssertNotScanning(m_engine.get());
  if (m_engine) m_engine->matches.ResetSaved(m_engine->file.EntryCount());
}

void DictionaryFile::SaveMatchSet(int32_t count) {
  detail::AssertNotScanning(m_engine.get());
  if (m_engine) m_engine->matches.Save(count);
}

int32_t DictionaryFile::RestoreMatchSet() {
  detail::AssertNotScanning(m_engine.get());
  return m_engine ? m_engine->matches.Restore() : 0;
}

bool DictionaryFile::IsMatch(int32_t entry) const {
  return m_engine && m_engine->matches.Contains(entry);
}

int DictionaryFile::MatchSetBytes() const {
  return m_engine ? m_engine->matches.Bytes() : 0;
}

// --- Settings of the scans ----------------------------------------------------

int DictionaryFile::TEST_BlockReads() const {
  return m_engine ? m_engine->blockReads : 0;
}

void DictionaryFile::TEST_SetScanThreads(int threads) {
  // Negative counts are stored as 0.
  if (m_engine) m_engine->scanThreads = std::max(0, threads);
}

void DictionaryFile::SetScanHeadwords(bool on) {
  if (!m_engine) return;
  m_engine->caches.keepHeadwords = on;
  // Switching off frees the kept headwords at once, so pointers from ScanHeadword end here;
  // switching on only sets the flag and builds nothing.
  if (!on) m_engine->caches.headwords.Release();
}

const char* DictionaryFile::ScanHeadword(int32_t entry) const {
  // Null covers a closed file, an entry outside the current match set and, below, an entry without
  // a block, so callers need another way to get the headword, such as GetHeadword.
  if (!IsOpen() || !IsMatch(entry)) return nullptr;
  const int k = EntryTextBlock(entry);
  return k < 0 ? nullptr : m_engine->caches.KeptHeadword(k, entry);
}

void DictionaryFile::SetScanCaching(ScanCaching what) {
  if (m_engine) m_engine->caches.Set(what);
}

}  // namespace lexvra
