// lexvra-cli commands that print entries: entry, show.
#include "engine/Lookup.h"
#include "format/Codepage.h"
#include "presentation/DisplayText.h"
#include "presentation/RichText.h"
#include "presentation/TerminalText.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lexvra::tool {

// Malformed entry text is reported on stderr and the entry printed anyway.
static void PrintDiagnostics(const DiagnosticList& diagnostics) {
  for (const std::string& message : diagnostics.messages())
    std::fprintf(stderr, "lexvra: %s\n", message.c_str());
}

int RunEntry(Args& args, const GlobalOptions& global) {
  const bool headword = args.TakeFlag("--headword");
  const bool display = args.TakeFlag("--display");
  const bool rtf = args.TakeFlag("--rtf");
  int64_t n;
  if (!args.UnknownOption().empty() || args.Count() != 1 || !ParseNumber(args[0], &n) ||
      int(headword) + int(display) + int(rtf) > 1)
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
  DamageCheck damage(global, dict);
  damage.Entry(entry);
  if (headword) length = uint16_t(std::strlen(text));
  if (display) {
    DiagnosticList diagnostics;
    const std::string converted = ToDisplayText(text, length, &diagnostics);
    PrintDiagnostics(diagnostics);
    WriteBytes(converted.data(), converted.size());
  } else if (rtf) {
    std::string richText;
    s = EntryToRichText(dict, entry, &richText);
    if (s != DictStatus::Ok) return ReadFailure(global, s);
    WriteBytes(richText.data(), richText.size());
  } else {
    WriteBytes(text, length);
  }
  std::fputc('\n', stdout);
  return damage.Exit(kExitOk);
}

int RunShow(Args& args, const GlobalOptions& global) {
  if (!args.UnknownOption().empty() || args.Count() != 1) return UsageError(global, "show");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // One lookup: its rungs scan the decoded index blocks, each block decoded
  // at most once, and a headword rung stops at its first match; folding
  // every key for later lookups would cost more than it saves.
  dict.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
  int32_t entry = -1;
  const std::string word = Utf8ToCp1252(args[0]);
  DictStatus s = LookupWordAnyCase(dict, word.c_str(), LookupLadder::QuickLookup, &entry,
                                   LadderScan::FirstOnly);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  if (entry < 0) {
    std::fprintf(stderr, "%s: '%s' is not in the dictionary\n", global.program.c_str(),
                 args[0].c_str());
    PrintDidYouMean(global, dict, word);
    return kExitNothingFound;
  }
  char* text = dict.EntryTextBuffer();
  uint16_t length = 0;
  s = dict.GetEntryText(text, entry, EntryForm::Full, &length);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  damage.Region(DictRegion::kHeadwordKeys);
  damage.Region(DictRegion::kWordIndex);
  damage.Entry(entry);
  // Colours and wrapping only on a terminal; piped output stays plain.
  TerminalOptions options;
  std::string escaped;
  if (isatty(STDOUT_FILENO)) {
    // The colours are the tool's own escapes; the entry's bytes get none.
    escaped = EscapeControlBytes(text, length);
    text = escaped.data();
    length = uint16_t(std::min<std::size_t>(escaped.size(), UINT16_MAX));
    options.colour = std::getenv("NO_COLOR") == nullptr;
    struct winsize size = {};
    options.width =
        ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20 ? size.ws_col - 1 : 79;
  }
  DiagnosticList diagnostics;
  const std::string rendered = EntryToTerminalText(text, length, options, &diagnostics);
  PrintDiagnostics(diagnostics);
  std::fwrite(rendered.data(), 1, rendered.size(), stdout);
  return damage.Exit(kExitOk);
}

}  // namespace lexvra::tool
