/*
 * Turns a typed query into a ranked list of entry numbers, and an entry number into a headword
 * with a one-line definition. FindDesktopMatches cleans the query with DesktopQuery, puts the
 * quick-lookup hit first and fills the rest from a prefix search of the index. DescribeEntry reads
 * an entry twice, as headword and in full, and passes the full text to FirstSenseText.
 * ParseEntryId checks an entry number that arrives as text.
 */
#include "app/core/DesktopSearch.h"

#include "engine/Lookup.h"
#include "engine/SearchKey.h"
#include "format/CharacterTable.h"
#include "format/Codepage.h"
#include "format/MarkupReader.h"
#include "presentation/EntryCard.h"
#include "presentation/MarkupTables.h"

#include <algorithm>
#include <cstring>

namespace lexvra {
namespace {

constexpr FoldOptions kSearchBarFold{true, true, true};
// Headwords that begin with the query, read in entry order, among which the
// shorter ones are offered first. A short query ("a") begins thousands.
constexpr uint16_t kPrefixCandidates = 64;

// Adds a space only after a character that is not one, so runs shrink to one and the text never
// starts with a space.
void AppendSpace(std::string* out) {
  if (!out->empty() && out->back() != ' ') out->push_back(' ');
}

// The end loses every character found in drop, the front only spaces: a leading comma stays.
void Trim(std::string* s, const char* drop) {
  std::size_t end = s->size();
  while (end > 0 && std::strchr(drop, (*s)[end - 1])) --end;
  s->resize(end);
  std::size_t start = 0;
  while (start < s->size() && (*s)[start] == ' ') ++start;
  s->erase(0, start);
}

// Cuts UTF-8 text near limit bytes at a space, never inside a character.
void CutAtSpace(std::string* s, std::size_t limit) {
  if (s->size() <= limit) return;
  std::size_t cut = s->rfind(' ', limit);
  // A space in the first half would waste too much text. With a limit of 160, a last space before
  // byte 80 is passed over and the cut falls at byte 160, moved back to the start of a UTF-8
  // character.
  if (cut == std::string::npos || cut < limit / 2) {
    cut = limit;
    while (cut > 0 && (static_cast<unsigned char>((*s)[cut]) & 0xC0) == 0x80) --cut;
  }
  s->resize(cut);
  // Trimmed before the ellipsis goes on, so "word," ends as "word…". The ellipsis adds three bytes
  // beyond the limit.
  Trim(s, " ,;:");
  *s += "\xE2\x80\xA6";  // …
}

}  // namespace

std::string DesktopQuery(const std::string& utf8) {
  // Converted first: from here one byte is one character, so the cut to kDesktopQueryLimit cannot
  // split one.
  const std::string cp = Utf8ToCp1252(utf8);
  std::string out;
  for (const char ch : cp) {
    const auto b = static_cast<unsigned char>(ch);
    // Skipped without leaving a space, and AppendSpace joins what is around it: "a * b" becomes "a
    // b".
    if (b == '*' || b == '?') continue;
    if (b < 0x20 || b == 0x7F || b == 0xA0 || b == ' ') {
      AppendSpace(&out);
      continue;
    }
    out.push_back(ch);
  }
  // Cut before trimming, since the cut itself may leave a space at the end.
  if (out.size() > kDesktopQueryLimit) out.resize(kDesktopQueryLimit);
  Trim(&out, " ");
  return out;
}

// Walks the tokens once with a stack of open tags. A part or a sense is remembered by the stack's
// size when it opened, so a tag nested inside it, which closes at a greater size, does not end it.
std::string FirstSenseText(const char* text, std::size_t size) {
  const std::size_t end = text ? std::find(text, text + size, '\0') - text : 0;
  // Tags open at each point; a stray "}" closes nothing here.
  std::vector<int> open;
  std::size_t partFrom = 0, partTo = 0;
  std::size_t partDepth = 0;  // depth of the open {ai, 0 when none is open
  bool havePart = false;
  std::size_t senseFrom = 0;
  std::size_t senseTo = end;  // a sense that the text cuts off runs to its end
  std::size_t senseDepth = 0;
  std::size_t at = 0;
  while (at < end) {
    const MarkupToken t = ReadMarkupToken(text, at, end);
    if (t.kind == MarkupKind::Opening) {
      const std::size_t after = ReadTagNumber(text, t.end, end).after;
      if (senseDepth > 0 && (t.tag == kTagCn || t.tag == kTagBb)) {
        // The sense's examples and its synonym lines are not its definition.
        senseTo = at;
        break;
      }
      open.push_back(t.tag);
      if (senseDepth == 0 && t.tag == kTagAi) {
        partFrom = after;
        // Taken after the push, so an open tag has a depth of at least 1 and 0 can mean none.
        partDepth = open.size();
      } else if (senseDepth == 0 && t.tag == kTagCi) {
        senseFrom = after;
        senseDepth = open.size();
      }
      at = after;
      continue;
    }
    if (t.kind == MarkupKind::Closing && !open.empty()) {
      // Compared before the pop, while the stack still counts the tag being closed. A sense opened
      // at depth 2 ends at the closing brace met with two tags open.
      if (senseDepth == open.size()) {
        senseTo = at;
        break;
      }
      if (partDepth == open.size()) {
        partTo = at;
        havePart = true;
        partDepth = 0;
      }
      open.pop_back();
    }
    at = t.end;
  }
  if (senseDepth == 0) return std::string();
  std::string sense = MarkupToPlainText(text + senseFrom, senseTo - senseFrom);
  Trim(&sense, " :;,");
  std::string result;
  if (havePart) {
    result = MarkupToPlainText(text + partFrom, partTo - partFrom);
    if (!result.empty() && !sense.empty()) result += ": ";
  }
  result += sense;
  CutAtSpace(&result, kDesktopSenseLimit);
  return result;
}

DictStatus FindDesktopMatches(DictionaryFile& dict, const std::string& queryUtf8, std::size_t limit,
                              std::vector<int32_t>* entries) {
  entries->clear();
  const std::string query = DesktopQuery(queryUtf8);
  if (query.empty() || limit == 0) return DictStatus::Ok;

  int32_t found = -1;
  // A lookup that succeeds without a hit leaves found negative; the prefix search below still
  // runs.
  DictStatus status = LookupWordAnyCase(dict, query.c_str(), LookupLadder::QuickLookup, &found);
  if (status != DictStatus::Ok) return status;
  if (found >= 0) entries->push_back(found);
  if (entries->size() >= limit) return DictStatus::Ok;

  // The search bar's fold of the query, as the start of a headword.
  char pattern[2 * kDesktopQueryLimit + 2];
  // pattern has 2 * 49 + 2 = 100 bytes: two for each query byte, then the star and the terminator.
  std::size_t length = FoldTypedText(query.c_str(), pattern, sizeof pattern - 1);
  if (length == 0) return DictStatus::Ok;
  length = std::min<std::size_t>(length, kSearchKeyLimit);
  // The only wildcard meant here, as DesktopQuery dropped the typed ones.
  pattern[length] = '*';
  pattern[length + 1] = '\0';
  int32_t count = 0;
  status = dict.SearchIndex(pattern, kSearchBarFold, IndexKind::Headwords, &count);
  if (status != DictStatus::Ok) return status;
  // The minimum is taken before the cast: a count of 70000 cast first would wrap to 4464.
  const uint16_t rows = uint16_t(std::min<int32_t>(count, kPrefixCandidates));
  int32_t candidates[kPrefixCandidates];
  dict.GetMatchRows(0, rows, candidates);

  struct Candidate {
    int32_t entry;
    std::size_t length;
  };
  std::vector<Candidate> byLength;
  std::string buffer(kEntryTextSize, '\0');
  for (uint16_t i = 0; i < rows; ++i) {
    // The quick-lookup hit already stands first and must not be listed twice.
    if (candidates[i] < 0 || candidates[i] == found) continue;
    uint16_t textLength = 0;
    status = dict.GetEntryText(&buffer[0], candidates[i], EntryForm::Headword, &textLength);
    if (status != DictStatus::Ok) return status;
    // Measured on the plain text, so that markup does not make a headword count as longer.
    byLength.push_back({candidates[i], MarkupToPlainText(buffer.data(), textLength).size()});
  }
  // Stable, so headwords of equal length stay in entry order: lengths 9, 5, 9 give the 5, then the
  // two 9s as they came.
  std::stable_sort(byLength.begin(), byLength.end(),
                   [](const Candidate& a, const Candidate& b) { return a.length < b.length; });
  for (const Candidate& c : byLength) {
    if (entries->size() >= limit) break;
    entries->push_back(c.entry);
  }
  return DictStatus::Ok;
}

DictStatus DescribeEntry(DictionaryFile& dict, int32_t entry, DesktopAnswer* answer) {
  *answer = DesktopAnswer{};
  std::string buffer(kEntryTextSize, '\0');
  uint16_t length = 0;
  DictStatus status = dict.GetEntryText(&buffer[0], entry, EntryForm::Headword, &length);
  if (status != DictStatus::Ok) return status;
  answer->entry = entry;
  answer->headword = MarkupToPlainText(buffer.data(), length);
  // The buffer can be reused because the headword is already a string of its own. If this read
  // fails, answer keeps the entry and headword with an empty sense.
  status = dict.GetEntryText(&buffer[0], entry, EntryForm::Full, &length);
  if (status != DictStatus::Ok) return status;
  answer->firstSense = FirstSenseText(buffer.data(), length);
  return DictStatus::Ok;
}

int32_t ParseEntryId(const std::string& id, int32_t entryCount) {
  // Entry numbers have at most five digits; more is no entry of any file.
  if (id.empty() || id.size() > 9) return -1;
  // Nine digits make at most 999999999, which fits int32_t, so the sum below cannot overflow.
  // Leading zeros are accepted: "007" is 7.
  int32_t value = 0;
  for (const char ch : id) {
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
  }
  return value < entryCount ? value : -1;
}

}  // namespace lexvra
