// lexvra-cli suggest WORD: the headwords closest to a word, one a line, best
// first; and the "did you mean" line that lookup and show write on stderr
// when a word finds no entry.
#include "engine/Suggestions.h"
#include "format/Codepage.h"
#include "presentation/TerminalText.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace lexvra::tool {

// The suggestion in UTF-8. A key holds no control bytes unless the file is
// damaged; any there are written as \xHH first, as show does, so that they
// cannot drive a terminal. The terminal rendering then turns the special
// characters into their UTF-8 characters (a key has no tags, so that is all
// it does).
static std::string SuggestionText(const Suggestion& suggestion) {
  const std::string escaped = EscapeControlBytes(suggestion.text, std::strlen(suggestion.text));
  std::string text = EntryToTerminalText(escaped, TerminalOptions(), nullptr);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

static int FindSuggestions(DictionaryFile& dict, const std::string& word, Suggestion* out,
                           DictResult* status) {
  // One word, then the process ends: the section's pages are mapped, and
  // only those the word needs are read.
  SpellingSuggester suggester;
  *status = suggester.Build(dict, SpellingSuggester::Section::Map);
  if (!status->ok()) return 0;
  return suggester.Suggest(word.c_str(), out, kMaxSuggestions);
}

void PrintDidYouMean(const GlobalOptions& global, DictionaryFile& dict, const std::string& word) {
  Suggestion found[kMaxSuggestions];
  DictResult status;
  const int n = FindSuggestions(dict, word, found, &status);
  if (n == 0) return;
  std::string line = "did you mean: ";
  for (int i = 0; i < n; ++i) line += (i ? ", " : "") + SuggestionText(found[i]);
  line += "\n";
  std::fputs(line.c_str(), stderr);
}

bool CheckSuggestionSection(DictionaryFile& dict, const std::string& path, bool* present) {
  const uint64_t size = dict.SuggestionSectionSize();
  *present = size > 0;
  if (!*present) return true;
  std::vector<uint8_t> stored(std::size_t(size), 0), built;
  DictResult status = dict.ReadSuggestionSection(0, stored.size(), stored.data());
  if (status.ok()) status = BuildSuggestionSection(dict, &built);
  if (!status.ok()) {
    std::printf("%s: the suggestion section cannot be checked: %s\n", path.c_str(),
                status.message());
    return false;
  }
  if (stored == built) return true;
  std::size_t at = 0;
  while (at < stored.size() && at < built.size() && stored[at] == built[at]) ++at;
  std::printf(
      "%s: the suggestion section (%llu bytes) differs from the one its indexes give (%llu "
      "bytes) from byte %llu on\n",
      path.c_str(), (unsigned long long)stored.size(), (unsigned long long)built.size(),
      (unsigned long long)at);
  return false;
}

int RunSuggest(Args& args, const GlobalOptions& global) {
  if (!args.UnknownOption().empty() || args.Count() != 1) return UsageError(global, "suggest");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // Both indexes are read once, whole: nothing to fold or keep for later.
  dict.SetScanCaching(false);
  Suggestion found[kMaxSuggestions];
  DictResult status;
  const int n = FindSuggestions(dict, Utf8ToCp1252(args[0]), found, &status);
  if (!status.ok()) return ReadFailure(global, status);
  DamageCheck damage(global, dict);
  damage.Region(DictRegion::kHeadwordKeys);
  damage.Region(DictRegion::kWordIndex);
  for (int i = 0; i < n; ++i) {
    const std::string text = SuggestionText(found[i]) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return damage.Exit(n > 0 ? kExitOk : kExitNothingFound);
}

}  // namespace lexvra::tool
