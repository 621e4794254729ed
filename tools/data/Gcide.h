// Reader of GCIDE, the Collaborative International Dictionary of English,
// as package dict-gcide installs it: /usr/share/dictd/gcide.dict.dz, a
// dictzip (gzip-compatible) text in which every entry starts at the left
// margin with its headword and a backslash-delimited syllabified form,
//   Run \Run\ (r[u^]n), v. i. [imp. {Ran} ...] [OE. rinnen ...]
//      1. To move, proceed, ...
// followed by indented senses, quotations, notes and source markers such
// as "[1913 Webster]". Characters outside ASCII are written "[=a]", "['e]",
// "[aum]" and the like; braces mark words that are cross-references or set
// in italics. Platform-free; nothing throws.
#pragma once

#include "format/Status.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexvra::data {

struct GcideEntry {
  std::string headword;                // as written before the first "\", e.g. "Run"
  std::vector<std::string> spellings;  // further spellings the header names ("Geometrical")
  std::string syllables;            // the form between the backslashes: "Pre*sent\"" (stress marks)
  std::string respelling;           // the pronunciation in parentheses before the part of
                                    // speech (GCIDE text: "t[=e]r"), or ""
  std::string partOfSpeech;         // as written after it: "v. i.", "n.", "prep.", ...
  std::string etymology;            // content of the etymology bracket (GCIDE text), or ""
  std::vector<std::string> senses;  // definitions (GCIDE text), numbered ones in order
};

class GcideDb {
 public:
  // Reads a dictzip, gzip or plain text file; kIoError when it cannot.
  Status Load(const std::string& path);
  // Parses the text of the whole dictionary (or an excerpt of it).
  void Parse(std::string_view text);

  const std::vector<GcideEntry>& Entries() const { return m_entries; }
  // Entries whose headword, lower-cased, equals lowerWord, in file order.
  std::vector<uint32_t> Find(const std::string& lowerWord) const;
  // Entries that name lowerWord as a further spelling after their headword
  // ("Geometric \...\, Geometrical \...\"), in file order.
  std::vector<uint32_t> FindFurtherSpelling(const std::string& lowerWord) const;
  // The licence notice of the file's front matter (plain text), or "".
  const std::string& Notice() const { return m_notice; }

 private:
  std::vector<GcideEntry> m_entries;
  std::unordered_map<std::string, std::vector<uint32_t>> m_byWord;
  std::unordered_map<std::string, std::vector<uint32_t>> m_bySpelling;
  std::string m_notice;
};

// Reads a gzip (or dictzip) file, or a plain one, whole. False on failure.
bool ReadMaybeGzipFile(const std::string& path, std::string* out);

// Converts GCIDE text to entry markup: its character notation to special
// characters (or plain letters where the table has no such character), a
// braced word to crossRef(word) (which returns markup, e.g. a
// cross-reference or the escaped word), Webster's root numbers ("[root]11")
// and quotation credits ("--Shak.") removed, reserved bytes escaped, spaces
// collapsed.
std::string GcideToMarkup(std::string_view text,
                          const std::function<std::string(const std::string& word)>& crossRef);

// GCIDE text to plain UTF-8 (character notation decoded, braces removed).
std::string GcideToUtf8(std::string_view text);

}  // namespace lexvra::data
