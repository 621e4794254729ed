// lexvra-cli commands that print entries: entry, show.
#include "CliDictionary.h"
#include "Codepage.h"
#include "Lookup.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace lexvra::tool {
namespace {

int RunEntry(Args& args, const GlobalOptions& global) {
  const bool headword = args.TakeFlag("--headword");
  int64_t n;
  if (!args.UnknownOption().empty() || args.Count() != 1 || !ParseNumber(args[0], &n))
    return UsageError(global, "entry");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  char* text = dict.EntryTextBuffer();
  uint16_t length = 0;
  const int32_t entry = int32_t(std::min<int64_t>(n, INT32_MAX));
  DictStatus s =
      dict.GetEntryText(text, entry, headword ? EntryForm::Headword : EntryForm::Full, &length);
  if (s == DictStatus::NotFound) {
    std::fprintf(stderr, "%s: no entry %lld\n", global.program.c_str(), (long long)n);
    return kExitNothingFound;
  }
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  if (headword) length = uint16_t(std::strlen(text));
  WriteBytes(text, length);
  std::fputc('\n', stdout);
  return kExitOk;
}

int RunShow(Args& args, const GlobalOptions& global) {
  if (!args.UnknownOption().empty() || args.Count() != 1) return UsageError(global, "show");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t entry = -1;
  const std::string word = Utf8ToCp1252(args[0]);
  DictStatus s = LookupWord(dict, word.c_str(), LookupLadder::QuickLookup, &entry);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  if (entry < 0) {
    std::fprintf(stderr, "%s: '%s' is not in the dictionary\n", global.program.c_str(),
                 args[0].c_str());
    return kExitNothingFound;
  }
  char* text = dict.EntryTextBuffer();
  uint16_t length = 0;
  s = dict.GetEntryText(text, entry, EntryForm::Full, &length);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  WriteBytes(text, length);
  std::fputc('\n', stdout);
  return kExitOk;
}

LEXVRA_COMMAND("lexvra-cli", "entry", "N [--headword]", RunEntry);
LEXVRA_COMMAND("lexvra-cli", "show", "WORD", RunShow);

} // namespace
} // namespace lexvra::tool
