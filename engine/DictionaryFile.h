// DictionaryFile: the dictionary engine. One instance per open dictionary;
// it owns the open file, the three block directories, the working buffers
// (allocated once by Open), the one-block cache, the match set with its saved
// copy, and the full-text search state. File layout: docs/file-format.md.
//
// Every operation returns a DictStatus and never throws. Nothing reads or
// writes outside a buffer, whatever the file holds.
#pragma once

#include "DictStatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace lexvra {

// Capacities of the format.
constexpr int32_t kMaxEntries = 65800;
constexpr int kMatchSetCapacity = 8225;  // bytes: one bit per entry
constexpr int kMaxTextBlocks = 2150;     // N must be below these
constexpr int kMaxHeadwordBlocks = 80;
constexpr int kMaxIndexBlocks = 330;
constexpr std::size_t kEntryTextSize = 65400;  // entry-text buffer
constexpr std::size_t kKeyBufferSize = 91;     // longest search key and its NUL
constexpr int kSearchKeyLimit = 90;
constexpr std::size_t kMaxTermLength = 39;     // full-text terms are cut to this

enum class EntryForm { Full, Headword };
enum class IndexKind { Headwords, Words };

// How full-text terms combine.
enum class QueryMode : uint16_t { None = 0, One = 1, And = 2, Or = 3, Not = 4 };
// The operator argument of FullTextSearch.
enum class TermOperator : int { And = 0, Or = 1, Not = 2 };

struct FoldOptions {
  bool foldCase = false;
  bool foldAccents = false;
  bool dropPunct = false;
};

// Receives the progress positions j / step of the full-text scan.
using ProgressCallback = std::function<void(int position)>;

class DictionaryFile {
 public:
  DictionaryFile();
  ~DictionaryFile();
  DictionaryFile(const DictionaryFile&) = delete;
  DictionaryFile& operator=(const DictionaryFile&) = delete;

  // --- Opening --------------------------------------------------------
  [[nodiscard]] DictStatus Open(const char* path);
  [[nodiscard]] DictStatus Close();
  [[nodiscard]] DictStatus GetEntryCount(int32_t* count) const;
  bool IsOpen() const;

  // Directory figures (0 when closed).
  int TextBlockCount() const;
  int HeadwordBlockCount() const;
  int IndexBlockCount() const;
  int32_t HeadwordTotal() const;

  // --- Entry access ---------------------------------------------------
  [[nodiscard]] DictStatus LoadTextBlock(uint16_t block);
  // REQUIRES: out holds kEntryTextSize bytes.
  [[nodiscard]] DictStatus GetEntryText(char* out, int32_t entry, EntryForm form,
                                        uint16_t* length);
  void InvalidateBlockCache();

  // The engine's entry-text buffer (kEntryTextSize bytes) and its length:
  // where the entry pane and the export fetch the shown entry.
  char* EntryTextBuffer();
  uint16_t EntryTextLength() const;
  void SetEntryTextLength(uint16_t length);

  // --- Headword and word-index search ---------------------------------
  // Empties the match set, marks every match, and hands back the count.
  [[nodiscard]] DictStatus SearchIndex(const char* pattern, FoldOptions options,
                                       IndexKind index, int32_t* count);
  // First headword key matching the pattern, or -1. Leaves the match set alone.
  [[nodiscard]] DictStatus FindFirstHeadword(const char* pattern, FoldOptions options,
                                             int32_t* entry);

  // --- Match set ------------------------------------------------------
  [[nodiscard]] DictStatus GetNthMatch(int32_t rank, int32_t* entry) const;
  // Row i gets the entry of rank first + i, or -1.
  void GetMatchRows(int32_t firstRank, uint16_t rowCount, int32_t* rows) const;
  void ResetSavedMatchSet();
  void SaveMatchSet(int32_t count);
  int32_t RestoreMatchSet();
  bool IsMatch(int32_t entry) const;  // membership of the live set
  int MatchSetBytes() const;          // byte length in use

  // --- Full-text search and hit marking -------------------------------
  // Terms longer than kMaxTermLength characters are cut.
  [[nodiscard]] DictStatus FullTextSearch(const char* termA, const char* termB, bool exactA,
                                          bool exactB, TermOperator op,
                                          const ProgressCallback& progress, int32_t* count);
  QueryMode GetQueryMode() const;
  // Marks hits with "<" and ">" in text (the entry-text buffer, holding entry's
  // text of *length bytes); updates *length.
  [[nodiscard]] DictStatus MarkHits(char* text, uint16_t* length, int32_t entry);

  // Test hooks.
  int TEST_BlockReads() const;  // number of block reads from the file since Open

 private:
  struct State;
  State* m_state;
};

} // namespace lexvra
