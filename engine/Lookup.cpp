// The lookup ladders. Their order of attempts decides which entry is found
// when no key matches exactly.
#include "engine/Lookup.h"

#include "engine/SearchKey.h"

#include <cstring>

namespace lexvra {
namespace {

// The search bar reads at most this many characters of its edit.
constexpr std::size_t kSearchTextLimit = 49;
// The fold of typed text is at most twice as long as the text.
constexpr std::size_t kMaxPattern = 2 * kSearchTextLimit;
constexpr std::size_t kMaxLookupWord = 4096;

constexpr FoldOptions kNoOptions{false, false, false};
constexpr FoldOptions kCaseAccents{true, true, false};
constexpr FoldOptions kCaseAccentsPunct{true, true, true};
constexpr FoldOptions kAccentsPunct{false, true, true};

// The lower-case partner of a Windows-1252 byte (A to Z, the accented
// capitals 0xC0 to 0xDE but the multiplication sign, and the three capitals
// of 0x8A to 0x9F); any other byte unchanged.
char LowerCp1252(char ch) {
  const auto b = static_cast<unsigned char>(ch);
  if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) return char(b + 0x20);
  if (b == 0x8A || b == 0x8C || b == 0x8E) return char(b + 0x10);
  if (b == 0x9F) return char(0xFF);
  return ch;
}

struct Attempt {
  IndexKind index;
  bool lowerCaseWord;
  FoldOptions options;
};

}  // namespace

DictResult SearchBarLookup(DictionaryFile& dict, const char* typed, TypedLookup* result) {
  *result = TypedLookup{};
  char text[kSearchTextLimit + 1] = {};
  if (typed) std::strncpy(text, typed, kSearchTextLimit);
  char pattern[kMaxPattern + 1];
  const std::size_t length = FoldTypedText(text, pattern, sizeof pattern);
  if (length == 0) return DictStatus::Ok;

  if (std::strpbrk(pattern, "?*")) {
    int32_t count = 0;
    const DictResult status = dict.SearchIndex(pattern, kCaseAccents, IndexKind::Headwords, &count);
    result->kind = TypedLookup::Kind::Hits;
    result->hits = count;
    return status;
  }

  // The prefix ladder. No key is longer than kSearchKeyLimit characters, so
  // longer prefixes cannot match and are not tried.
  result->kind = TypedLookup::Kind::Entry;
  char prefix[kSearchKeyLimit + 2];
  for (std::size_t l = std::min<std::size_t>(length, kSearchKeyLimit); l >= 1; --l) {
    std::memcpy(prefix, pattern, l);
    prefix[l] = '*';
    prefix[l + 1] = '\0';
    int32_t entry = -1;
    const DictResult status = dict.FindFirstHeadword(prefix, kCaseAccentsPunct, &entry);
    if (status != DictStatus::Ok) return status;
    if (entry >= 0) {
      result->entry = entry;
      return DictStatus::Ok;
    }
  }
  return DictStatus::Ok;
}

DictResult LookupWord(DictionaryFile& dict, const char* word, LookupLadder ladder, int32_t* entry,
                      LadderScan scan) {
  *entry = -1;
  if (!word) word = "";
  static constexpr Attempt kQuick[] = {
      {IndexKind::Headwords, false, kNoOptions},
      {IndexKind::Headwords, true, kNoOptions},
      {IndexKind::Headwords, false, kCaseAccents},
      {IndexKind::Words, false, kCaseAccents},
  };
  static constexpr Attempt kClick[] = {
      {IndexKind::Headwords, false, kNoOptions},
      {IndexKind::Headwords, false, kCaseAccents},
      {IndexKind::Words, false, kCaseAccents},
  };
  static constexpr Attempt kGames[] = {
      {IndexKind::Words, false, kAccentsPunct},
  };
  const Attempt* attempts = kQuick;
  std::size_t n = sizeof kQuick / sizeof kQuick[0];
  if (ladder == LookupLadder::EntryClick) {
    attempts = kClick;
    n = sizeof kClick / sizeof kClick[0];
  } else if (ladder == LookupLadder::Games) {
    attempts = kGames;
    n = sizeof kGames / sizeof kGames[0];
  }

  char lowered[kMaxLookupWord + 1];
  const std::size_t wordLength = std::strlen(word);
  for (std::size_t i = 0; i < n; ++i) {
    const char* pattern = word;
    if (attempts[i].lowerCaseWord) {
      // Longer words are patterns no key of at most 90 characters can meet
      // without a great many "*"; the lower-cased attempt skips them.
      if (wordLength > kMaxLookupWord) continue;
      for (std::size_t c = 0; c <= wordLength; ++c) {
        const char ch = word[c];
        lowered[c] = (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
      }
      pattern = lowered;
    }
    if (scan == LadderScan::FirstOnly && attempts[i].index == IndexKind::Headwords) {
      const DictResult status = dict.FindFirstHeadword(pattern, attempts[i].options, entry);
      if (status != DictStatus::Ok || *entry >= 0) return status;
      continue;
    }
    int32_t count = 0;
    const DictResult status =
        dict.SearchIndex(pattern, attempts[i].options, attempts[i].index, &count);
    if (status != DictStatus::Ok) return status;
    if (count > 0) return dict.GetNthMatch(0, entry);
  }
  return DictStatus::Ok;
}

DictResult LookupWordAnyCase(DictionaryFile& dict, const char* word, LookupLadder ladder,
                             int32_t* entry, LadderScan scan) {
  const DictResult status = LookupWord(dict, word, ladder, entry, scan);
  if (status != DictStatus::Ok || *entry >= 0 || ladder == LookupLadder::Games || !word)
    return status;
  const std::size_t wordLength = std::strlen(word);
  if (wordLength > kMaxLookupWord) return status;
  char lowered[kMaxLookupWord + 1];
  bool changed = false;
  for (std::size_t c = 0; c <= wordLength; ++c) {
    lowered[c] = LowerCp1252(word[c]);
    changed = changed || lowered[c] != word[c];
  }
  if (!changed) return status;
  return LookupWord(dict, lowered, ladder, entry, scan);
}

}  // namespace lexvra
