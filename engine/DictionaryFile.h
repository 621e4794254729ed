// DictionaryFile: the dictionary engine. One instance per open dictionary;
// it owns the open file, the three block directories, the working buffers
// (allocated by Open, kept by an Open of another file, freed by Close), the
// one-block cache, the match set with its saved copy, and the full-text
// search state. File layout: docs/file-format.md.
//
// Every operation returns a DictResult (a DictStatus with the reason of a
// failure) and never throws. Nothing reads or writes outside a buffer,
// whatever the file holds. Instances share no state. The parts behind the
// interface: engine/Engine.h.
//
// Caches. Besides the one-block entry cache (LoadTextBlock), the engine keeps
// what its scans decode, so that a repeated search does not decode the file
// again:
//  - each index (headword keys, word index) is read and decoded whole on its
//    first search and kept; the keys folded under each option set are built
//    from it on the first search with that set and kept too. An index whose
//    header carries its order mark (kWordOrderMark, kHeadwordOrderMark) is
//    not: a search that tells a literal start reads only the run of blocks
//    that can hold its matches (engine/IndexRange.h) and keeps those blocks,
//    unless the keys folded under its options are built already;
//  - the full-text scan keeps the search form of every entry-text block (and,
//    once an exact term has been searched, the text as written).
// These caches are filled only by a scan that reads every block without a
// failure; until then the scans read the file as before. They are separate
// from the one-block entry cache: every scan still empties that one, so an
// entry fetch after a search reads its block again. Open and Close drop them.
// Filling a cache allocates. The scans on more than one processor also take
// working memory for the length of the call: each worker thread its own
// block buffers (a worker without them takes no blocks), and a full-text
// scan of a stream without a file descriptor the compressed region (without
// it, the calling thread reads the stream alone). The calling thread works
// in the buffers Open allocated, so a scan on one processor allocates
// nothing but what it keeps.
//
// Threads. An instance is used by one thread at a time: no two calls on it
// may overlap, whichever threads make them (the windows make every call on
// the user-interface thread). Separate instances may be used on separate
// threads at once. FullTextSearch decodes and tests the text blocks on one
// thread per processor, and a search that reads a whole index decodes its
// blocks so; the threads start and end within the call, with the same
// result as on one thread. It calls its progress callback on the
// calling thread, inside the scan; what runs from there (a progress bar or a
// pane repainting) may call only the const members and read the entry-text
// buffer (EntryTextBuffer), which the scan leaves alone. The live match set
// is being rebuilt then, so GetMatchRows, GetNthMatch and IsMatch see part
// of the result. Any other call from inside the scan is a programming error
// (an assertion in builds with assertions on).
#pragma once

#include "engine/DictStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace lexvra {

namespace detail {
struct Engine;
}  // namespace detail
class MappedBytes;

// Capacities of the format.
constexpr int32_t kMaxEntries = 65800;
constexpr int kMatchSetCapacity = 8225;  // bytes: one bit per entry
constexpr int kMaxTextBlocks = 2150;     // N must be below these
constexpr int kMaxHeadwordBlocks = 80;
constexpr int kMaxIndexBlocks = 330;
constexpr std::size_t kEntryTextSize = 65400;  // entry-text buffer
constexpr std::size_t kKeyBufferSize = 91;     // longest search key and its NUL
constexpr int kSearchKeyLimit = 90;
constexpr std::size_t kMaxTermLength = 39;  // full-text terms are cut to this
constexpr int32_t kMaxMarkedLength = 65000;
// Bit of an entry's attribute word: the entry may be shown at start-up.
constexpr uint32_t kAttrStartCandidate = 1u;  // longest text MarkHits writes
constexpr int kMaxHits = 90000;               // hits MarkHits records

enum class EntryForm { Full, Headword };
enum class IndexKind { Headwords, Words };
// The three regions of compressed blocks.
enum class BlockRegion { EntryText, HeadwordKeys, WordIndex };

// What the engine found in a block the last time it decoded it.
enum class BlockHealth : uint8_t {
  Unread = 0,  // not decoded since Open
  Sound,       // decoded, with the number of items its directory record gives it
  Damaged,     // did not decode although its record gives it items, or held
               // another number of items than the record gives
};

// How full-text terms combine.
enum class QueryMode : uint16_t { None = 0, One = 1, And = 2, Or = 3, Not = 4 };
// The operator argument of FullTextSearch.
enum class TermOperator : int { And = 0, Or = 1, Not = 2 };

struct FoldOptions {
  bool foldCase = false;
  bool foldAccents = false;
  bool dropPunct = false;
};

// Key order marks: header fields that older readers leave uninterpreted
// (docs/file-format.md). A writer that sets one promises that the records
// of that index are in ascending byte order of their keys folded as stated
// (each key as a search makes it, cut at its limit); a search with a
// literal start then reads only the blocks that can hold its matches.
constexpr std::size_t kWordOrderField = 20;                  // word index
constexpr uint32_t kWordOrderMark = 0x316F7877;              // the bytes "wxo1"
constexpr FoldOptions kWordOrderFold{true, true, false};     // the lookup ladders' fold
constexpr std::size_t kHeadwordOrderField = 24;              // headword keys
constexpr uint32_t kHeadwordOrderMark = 0x316F7768;          // the bytes "hwo1"
constexpr FoldOptions kHeadwordOrderFold{true, true, true};  // the prefix ladder's fold

// Suggestion section mark: a header field that older readers leave
// uninterpreted (docs/file-format.md). A writer that sets it stores the
// suggestion section (engine/Suggestions.h) in the attribute table, after
// the words of the entries, where older readers look for nothing.
constexpr std::size_t kSuggestionField = 4;
constexpr uint32_t kSuggestionMark = 0x31736773;  // the bytes "sgs1"

// Receives the progress positions j / step of the full-text scan, before
// block j is tested. Returning false asks the scan to stop there.
using ProgressCallback = std::function<bool(int position)>;

class DictionaryFile {
 public:
  DictionaryFile();
  ~DictionaryFile();
  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // --- Opening --------------------------------------------------------
  // Opens path for binary reading. Any other status than 0 is final: the
  // object then answers every operation but Close as if no file were open
  // (Close still closes a file left open by a failed Open).
  DictResult Open(const char* path);
  // Open on a stream the caller has opened for binary reading; the object
  // takes it over and closes it in Close. A null stream gives 8.
  DictResult OpenStream(std::FILE* file);
  DictResult Close();
  DictResult GetEntryCount(int32_t* count) const;
  bool IsOpen() const;

  // Directory figures (0 when closed).
  int TextBlockCount() const;
  int HeadwordBlockCount() const;
  int IndexBlockCount() const;
  int32_t HeadwordTotal() const;

  // --- Entry access ---------------------------------------------------
  // Decodes entry-text block `block` into the decoded-block buffer unless it
  // is already there. 0, 1 for a block number at or above the block count,
  // 5 when no file is open, 6 when the seek or read fails (the cache keeps
  // its block then).
  DictResult LoadTextBlock(uint16_t block);
  // Full form: the entry's raw text; headword form: its headword with the
  // content of a directly following "{ba" element appended. NUL-terminated;
  // *length is the number of characters before the NUL. An entry longer than
  // kEntryTextSize - 1 bytes is cut. 1 for an entry number out of range.
  // REQUIRES: out holds kEntryTextSize bytes. When out is EntryTextBuffer()
  // and the form is full, EntryTextLength() follows.
  DictResult GetEntryText(char* out, int32_t entry, EntryForm form, uint16_t* length);
  // The headword form, and in *numberAt where its homograph number starts
  // (*length when it has none), so that the number can be drawn apart.
  DictResult GetHeadword(char* out, int32_t entry, uint16_t* length, uint16_t* numberAt);
  void InvalidateBlockCache();
  // The entry-text block GetEntryText reads entry from: the first whose
  // cumulative count exceeds it. -1 when there is none or no file is open.
  int EntryTextBlock(int32_t entry) const;

  // The engine's entry-text buffer (kEntryTextSize bytes) and its length:
  // where the entry pane and the export fetch the shown entry. Open
  // allocates the buffer and Close frees it: null before the first Open.
  char* EntryTextBuffer();
  uint16_t EntryTextLength() const;
  void SetEntryTextLength(uint16_t length);

  // --- Entry attributes -----------------------------------------------
  // The attribute table holds one 32-bit word per entry. The engine does not
  // interpret the words; the program reads kAttrStartCandidate.
  // Reads the words of entries first .. first + count - 1 into out[0 ..
  // count). An entry beyond the end of the table (a table shorter than 4
  // bytes an entry, as older files may have) reads as 0. 1 when the range
  // leaves 0 .. entry count - 1 or count is below 0, 5 when no file is open,
  // 6 when the seek or read fails. Does not touch the block cache.
  // REQUIRES: out holds count words.
  DictResult GetEntryAttributes(int32_t first, int32_t count, uint32_t* out);

  // --- Suggestion section ---------------------------------------------
  // The bytes of the attribute table after the words of the entries when
  // the header carries kSuggestionMark (docs/file-format.md): the
  // suggestion section. The engine does not interpret them.
  // Their number; 0 without the mark or without such bytes, or when no file
  // is open.
  uint64_t SuggestionSectionSize() const;
  // Reads size bytes from offset of the section into out. 1 when they are
  // not all within it, 5 when no file is open, 6 when the seek or read
  // fails. Does not touch the block cache. REQUIRES: out holds size bytes.
  DictResult ReadSuggestionSection(uint64_t offset, std::size_t size, uint8_t* out);
  // Maps the whole section read-only into *out (engine/MappedBytes.h);
  // the mapping outlives Close. 1 when there is no section, 5 when no file
  // is open, 6 when the file cannot be mapped (a stream without a file
  // descriptor, or the system refuses).
  DictResult MapSuggestionSection(MappedBytes* out);

  // --- Headword and word-index search ---------------------------------
  // Empties the match set, marks every match, and hands back the count.
  // Headword keys mark the entry of each matching key; word-index records
  // mark every listed entry number below the entry count, each entry once.
  // 6 on a read failure, with the entries marked so far.
  DictResult SearchIndex(const char* pattern, FoldOptions options, IndexKind index, int32_t* count);
  // First headword key matching the pattern, or -1. Leaves the match set alone.
  DictResult FindFirstHeadword(const char* pattern, FoldOptions options, int32_t* entry);
  // Calls visit(record, entry) for every record of the index, block by
  // block in file order, until it returns false: each headword key with its
  // entry number, each word-index record (form, colon, numbers) with -1.
  // The record is NUL-terminated and lives only during the call. Blocks are
  // read as the scans read them (through the decoded-index cache when the
  // engine keeps it); the one-block entry cache is emptied. 0, 5 when no
  // file is open, 6 when a block cannot be read (the blocks before it were
  // visited). visit may not call this instance.
  using RecordVisitor = std::function<bool(const char* record, int32_t entry)>;
  DictResult ForEachIndexRecord(IndexKind index, const RecordVisitor& visit);

  // --- Match set ------------------------------------------------------
  DictResult GetNthMatch(int32_t rank, int32_t* entry) const;
  // Row i gets the entry of rank first + i, or -1.
  void GetMatchRows(int32_t firstRank, uint16_t rowCount, int32_t* rows) const;
  void ResetSavedMatchSet();
  void SaveMatchSet(int32_t count);
  int32_t RestoreMatchSet();
  bool IsMatch(int32_t entry) const;  // membership of the live set
  int MatchSetBytes() const;          // byte length in use

  // --- Full-text search and hit marking -------------------------------
  // Terms longer than kMaxTermLength characters are cut. Empties the match
  // set and marks the entries that satisfy the query; 1 (set untouched) when
  // both terms are empty. progress (may be empty) receives j / step for
  // every block j that is a multiple of step = max(1, blocks / 10).
  // 6 on a read failure and 9 (Stopped) when progress returned false: either
  // way the scan ends before the block it was at, the entries of the blocks
  // before it stay marked, *count holds their number and the scan caches are
  // left incomplete. A caller that stops a search treats it as failed (the
  // window brings back the saved match set).
  DictResult FullTextSearch(const char* termA, const char* termB, bool exactA, bool exactB,
                            TermOperator op, const ProgressCallback& progress, int32_t* count);
  QueryMode GetQueryMode() const;
  // Entry-text blocks that the last full-text search found damaged: a block
  // that does not decode although its directory record gives it items, or
  // that holds another number of items than the record gives. -1 when that
  // search did not read every block (it failed or was stopped) or none ran.
  int32_t DamagedTextBlocks() const;
  // What the engine found when it last decoded a block of the region since
  // Open (entry access, the index scans and their caches, the full-text
  // scan); Unread for a block it has not decoded or a number out of range.
  // A caller that shows what a search or fetch found can tell from it which
  // blocks that came from, and whether any of them was damaged, without
  // reading them again.
  BlockHealth GetBlockHealth(BlockRegion region, int block) const;
  // Marks hits with "<" and ">" in text (the entry-text buffer, holding entry's
  // text of *length bytes); updates *length. The text is fetched again from
  // the file, so it ends as entry's text, marked (0) or not (7: more than
  // 65000 characters once marked). Other failures return the fetch's
  // status, or 7 when *length does not fit the buffer.
  // REQUIRES: text holds kEntryTextSize bytes.
  DictResult MarkHits(char* text, uint16_t* length, int32_t entry);

  // The scan caches are on by default (All): the decoded index and text
  // blocks, and the index keys folded under each option set the searches
  // used. A program that searches once (the command-line tool) turns them
  // off (None) and saves the time and memory of filling them, or keeps only
  // the decoded index blocks (DecodedIndexBlocks), so that the several scans
  // of one lookup ladder decode each index once without folding every key.
  // Results never depend on it; a smaller setting drops what it no longer
  // keeps.
  enum class ScanCaching { None, DecodedIndexBlocks, All };
  void SetScanCaching(ScanCaching what);
  void SetScanCaching(bool on) { SetScanCaching(on ? ScanCaching::All : ScanCaching::None); }
  // With this on, a full-text search that reads the text keeps the headword
  // form of every entry it selects, and ScanHeadword gives it without
  // reading the entry's block again (the command-line tool prints the
  // headwords of all hits); a search served from the scan caches keeps
  // none. Off by default; turning it off drops them.
  void SetScanHeadwords(bool on);
  // The headword form (as GetEntryText gives it) of an entry that the last
  // full-text search selected and kept, valid until the next search or
  // Close; null for any other entry.
  const char* ScanHeadword(int32_t entry) const;

  // Test hooks.
  int TEST_BlockReads() const;  // number of block reads from the file since Open
  // SetScanCaching, for tests: results must not depend on it.
  void TEST_SetCaching(bool on) { SetScanCaching(on); }
  // Threads of the full-text scan: 1 scans on the calling thread alone, 0
  // (the default) one per processor; results must not depend on it.
  void TEST_SetScanThreads(int threads);

 private:
  DictResult ReadEntryText(char* out, int32_t entry, EntryForm form, uint16_t* length,
                           uint16_t* numberAt);

  std::unique_ptr<detail::Engine> m_engine;  // null only when it could not be allocated
};

}  // namespace lexvra
