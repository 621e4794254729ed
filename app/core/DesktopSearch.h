// What the desktop's own search (a shell search provider, a launcher's
// runner) is told about a typed word: the entries it finds, each with its
// headword and its first sense as plain text. Reads the dictionary through
// the engine alone, so that it answers without the window.
#pragma once

#include "engine/DictionaryFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

// The caches a desktop-search helper keeps (DictionaryFile::SetScanCaching):
// the decoded index blocks, without the keys folded under every option set.
// The helper is started for a query and should answer it at once: folding
// the whole word index for the first query's ladder takes some 18 ms on the
// default data, far more than folding as the few scans of one query go
// (about 1 ms a scan).
constexpr DictionaryFile::ScanCaching kDesktopSearchCaching =
    DictionaryFile::ScanCaching::DecodedIndexBlocks;

// Results offered for one query; the desktops show a handful.
constexpr std::size_t kDesktopSearchLimit = 8;
// Characters of a query that are read (the search bar reads as many).
constexpr std::size_t kDesktopQueryLimit = 49;
// A description is cut near this many characters, at a space.
constexpr std::size_t kDesktopSenseLimit = 160;

// The query as the engine takes it: UTF-8 in, Windows-1252 out, with
// characters that have no form there, control characters and the
// wildcards "*" and "?" left out (a desktop query is a word, never a
// pattern), runs of spaces made one, no space at either end, cut to
// kDesktopQueryLimit bytes. Empty when nothing is left.
std::string DesktopQuery(const std::string& utf8);

// The entries for a query, best first, at most limit of them: the entry
// quick lookup finds for it (exact headword, then folded, then the word
// index, so an inflected form finds its entry), then the headwords that
// begin with it as the search bar folds them, shorter ones first (so that
// "serendip" offers serendipity before serendipitous). Empty for an empty
// query. Any failing search ends it with its status.
[[nodiscard]] DictStatus FindDesktopMatches(DictionaryFile& dict, const std::string& queryUtf8,
                                            std::size_t limit, std::vector<int32_t>* entries);

struct DesktopAnswer {
  int32_t entry = -1;
  std::string headword;    // UTF-8: the headword as the entry shows it
  std::string firstSense;  // UTF-8: "noun: the definition" of the first numbered sense
};

// The headword and first sense of an entry. NotFound for a number outside
// the dictionary.
[[nodiscard]] DictStatus DescribeEntry(DictionaryFile& dict, int32_t entry, DesktopAnswer* answer);

// An entry number named by a result identifier that came back from the
// desktop: decimal digits only, no sign, no spaces, below entryCount.
// -1 for anything else.
int32_t ParseEntryId(const std::string& id, int32_t entryCount);

// The first numbered sense of an entry's text as "part: definition": the
// part of speech that heads it (when there is one), and the sense's own
// text up to its first example or nested line, its labels in parentheses
// kept. Cut near kDesktopSenseLimit characters with "…". Empty when the
// text holds no numbered sense.
std::string FirstSenseText(const char* text, std::size_t size);

}  // namespace lexvra
