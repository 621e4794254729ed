// Opening the dictionary for a lexvra-cli command, with the messages and
// exit statuses that every command shares.
#pragma once

#include "engine/DictionaryFile.h"
#include "tools/common/Command.h"
#include "tools/compiler/DictReader.h"

#include <set>
#include <string>
#include <vector>

namespace lexvra::tool {

// --dict FILE, or lexvra.dic found on the data search path ("" when there
// is none).
std::string DictionaryPath(const GlobalOptions& global);

// Opens --dict FILE, or lexvra.dic found on the data search path. On
// failure writes "lexvra-cli: cannot open dictionary 'FILE': REASON (status
// N)" to stderr and returns false.
bool OpenDictionary(const GlobalOptions& global, DictionaryFile* dict);

// Writes "lexvra-cli: cannot read dictionary: REASON (status N)" and
// returns kExitDictionary.
int ReadFailure(const GlobalOptions& global, DictResult status);

// The entry's headword form ("" when it cannot be read).
std::string Headword(DictionaryFile& dict, int32_t entry);

// Writes "N<TAB>HEADWORD\n".
void PrintEntryLine(DictionaryFile& dict, int32_t entry);
// Writes "N<TAB>HEADWORD\n" with the headword as the reader sees it: its
// special characters in UTF-8 (caf&hb as café), on a terminal and into a
// pipe alike.
void PrintReadEntryLine(DictionaryFile& dict, int32_t entry);
// Headword text (markup) as the reader sees it, in UTF-8; on a terminal
// the control bytes of the text itself are escaped as WriteBytes does.
std::string HeadwordAsRead(const std::string& markup, bool terminal);

// Parses a non-negative decimal number; false on anything else.
bool ParseNumber(const std::string& text, int64_t* value);

// Parses a decimal number from low to high; false on anything else.
bool ParseBoundedNumber(const std::string& text, long long low, long long high, long long* value);

// Takes --case, --accents and --punct out of args.
FoldOptions TakeFoldOptions(Args& args);

// A full-text query "A [and|or|not B]", its terms prepared as the search
// bar prepares them (PrepareSearchTerms: lower case, accents and other
// characters folded or dropped), or for an exact search as written
// (PrepareExactSearchTerms: case kept, accented letters as their codes).
struct TermQuery {
  std::string a;
  std::string b;  // "" for one term
  TermOperator op = TermOperator::And;
};
// Reads a query from words: one term, or a term, "and", "or" or "not" and a
// second term. False on anything else.
bool ParseTermQuery(const std::vector<std::string>& words, bool exact, TermQuery* query);

// Writes bytes to stdout. On a terminal, control bytes other than line
// feeds and TABs (and the C1 range 0x80-0x9F) are written as \xHH, so a
// damaged file cannot drive the terminal; into a pipe or a file the bytes go
// as they are.
void WriteBytes(const char* data, std::size_t size);
// The escaping of WriteBytes, always.
std::string EscapeControlBytes(const char* data, std::size_t size);

// Whether what a command prints came from a damaged block. The engine reads
// a block that fails its checksum as a block without items (empty entries,
// nothing found in it) and records what it found in every block it decoded
// (DictionaryFile::GetBlockHealth). The command names the blocks its output
// came from; for each that the engine found damaged, this reads it again for
// the reason and warns on stderr. Blocks the engine never decoded are not
// read: the output did not come from them. Exit() then turns the command's
// status into kExitDictionary.
class DamageCheck {
 public:
  DamageCheck(const GlobalOptions& global, const DictionaryFile& dict);
  // The entry-text block that holds entry.
  void Entry(int32_t entry);
  // Every block of a region that a search read.
  void Region(DictRegion region);
  bool Damaged() const { return m_damaged; }
  int Exit(int status) const { return m_damaged ? kExitDictionary : status; }

 private:
  void Block(DictRegion region, int k, const char* consequence);

  const GlobalOptions& m_global;
  const DictionaryFile& m_dict;
  DictBlockReader m_reader;  // opened at the first damaged block
  bool m_opened = false;
  bool m_open = false;
  bool m_damaged = false;
  std::set<std::pair<int, int>> m_checked;  // (region, block)
};

}  // namespace lexvra::tool
