// lexvra-cli commands over the dictionary engine: info, list, find, first,
// type, lookup, fulltext, mark, decode-block, dump-source.
#include "BlockCodec.h"
#include "CliDictionary.h"
#include "Codepage.h"
#include "DictReader.h"
#include "format/DataPath.h"
#include "Lookup.h"
#include "SourceFormat.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace lexvra::tool {
namespace {

int RunInfo(Args& args, const GlobalOptions& global) {
  if (args.Count() != 0) return UsageError(global, "info");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  (void)dict.GetEntryCount(&count);
  std::printf("entries %d\ntext-blocks %d\nheadword-blocks %d\nindex-blocks %d\nheadword-total %d\n",
              int(count), dict.TextBlockCount(), dict.HeadwordBlockCount(), dict.IndexBlockCount(),
              int(dict.HeadwordTotal()));
  return kExitOk;
}

int RunList(Args& args, const GlobalOptions& global) {
  int64_t from = 0, count = -1;
  if (args.Count() > 2 || (args.Count() >= 1 && !ParseNumber(args[0], &from)) ||
      (args.Count() == 2 && !ParseNumber(args[1], &count)))
    return UsageError(global, "list");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t total = 0;
  (void)dict.GetEntryCount(&total);
  int64_t end = count < 0 ? total : std::min<int64_t>(total, from + count);
  for (int64_t n = from; n < end; ++n) PrintEntryLine(dict, int32_t(n));
  return from < end ? kExitOk : kExitNothingFound;
}

// Prints "LABEL C" and one line per member of the match set.
int PrintMatches(DictionaryFile& dict, int32_t count, const char* label = "count") {
  std::printf("%s %d\n", label, int(count));
  for (int32_t rank = 0; rank < count; ++rank) {
    int32_t entry;
    if (dict.GetNthMatch(rank, &entry) != DictStatus::Ok) break;
    PrintEntryLine(dict, entry);
  }
  return count > 0 ? kExitOk : kExitNothingFound;
}

int RunFind(Args& args, const GlobalOptions& global) {
  std::string index = "headwords";
  bool missing = false;
  args.TakeOption("--index", &index, &missing);
  const FoldOptions options = TakeFoldOptions(args);
  if (missing || (index != "headwords" && index != "words") || !args.UnknownOption().empty() ||
      args.Count() != 1)
    return UsageError(global, "find");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  const std::string pattern = Utf8ToCp1252(args[0]);
  DictStatus s = dict.SearchIndex(pattern.c_str(), options,
                                  index == "words" ? IndexKind::Words : IndexKind::Headwords, &count);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  return PrintMatches(dict, count);
}

int RunFirst(Args& args, const GlobalOptions& global) {
  const FoldOptions options = TakeFoldOptions(args);
  if (!args.UnknownOption().empty() || args.Count() != 1) return UsageError(global, "first");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t entry = -1;
  const std::string pattern = Utf8ToCp1252(args[0]);
  DictStatus s = dict.FindFirstHeadword(pattern.c_str(), options, &entry);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  if (entry < 0) {
    std::printf("-1\n");
    return kExitNothingFound;
  }
  PrintEntryLine(dict, entry);
  return kExitOk;
}

int RunType(Args& args, const GlobalOptions& global) {
  if (args.Count() != 1) return UsageError(global, "type");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  TypedLookup result;
  const std::string typed = Utf8ToCp1252(args[0]);
  DictStatus s = SearchBarLookup(dict, typed.c_str(), &result);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  switch (result.kind) {
    case TypedLookup::Kind::None:
      std::printf("none\n");
      return kExitNothingFound;
    case TypedLookup::Kind::Entry:
      if (result.entry < 0) {
        std::printf("none\n");
        return kExitNothingFound;
      }
      std::printf("entry ");
      PrintEntryLine(dict, result.entry);
      return kExitOk;
    case TypedLookup::Kind::Hits:
      return PrintMatches(dict, result.hits, "hits");
  }
  return kExitOk;
}

bool TakeLadder(Args& args, LookupLadder* ladder) {
  std::string name = "quick";
  bool missing = false;
  args.TakeOption("--ladder", &name, &missing);
  if (missing) return false;
  if (name == "quick") *ladder = LookupLadder::QuickLookup;
  else if (name == "click") *ladder = LookupLadder::EntryClick;
  else if (name == "games") *ladder = LookupLadder::Games;
  else return false;
  return true;
}

int RunLookup(Args& args, const GlobalOptions& global) {
  LookupLadder ladder;
  if (!TakeLadder(args, &ladder) || !args.UnknownOption().empty() || args.Count() != 1)
    return UsageError(global, "lookup");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t entry = -1;
  const std::string word = Utf8ToCp1252(args[0]);
  DictStatus s = LookupWord(dict, word.c_str(), ladder, &entry);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  if (entry < 0) {
    std::printf("-1\n");
    return kExitNothingFound;
  }
  PrintEntryLine(dict, entry);
  return kExitOk;
}

// Reads "A [and|or|not B]" from the positional arguments starting at first.
bool ParseQuery(const Args& args, std::size_t first, std::string* a, std::string* b,
                TermOperator* op) {
  const std::size_t n = args.Count() - first;
  if (n != 1 && n != 3) return false;
  *a = Utf8ToCp1252(args[first]);
  b->clear();
  *op = TermOperator::And;
  if (n == 3) {
    const std::string& word = args[first + 1];
    if (word == "and") *op = TermOperator::And;
    else if (word == "or") *op = TermOperator::Or;
    else if (word == "not") *op = TermOperator::Not;
    else return false;
    *b = Utf8ToCp1252(args[first + 2]);
  }
  return true;
}

int RunFulltext(Args& args, const GlobalOptions& global) {
  const bool exact = args.TakeFlag("--exact");
  const bool progress = args.TakeFlag("--progress");
  std::string a, b;
  TermOperator op;
  if (!args.UnknownOption().empty() || !ParseQuery(args, 0, &a, &b, &op))
    return UsageError(global, "fulltext");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  ProgressCallback report;
  if (progress) report = [](int position) {
    std::fprintf(stderr, "progress %d\n", position);
    return true;
  };
  int32_t count = 0;
  DictStatus s = dict.FullTextSearch(a.c_str(), b.c_str(), exact, exact, op, report, &count);
  if (s == DictStatus::NotFound) return PrintMatches(dict, 0);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  return PrintMatches(dict, count);
}

int RunMark(Args& args, const GlobalOptions& global) {
  const bool exact = args.TakeFlag("--exact");
  std::string a, b;
  TermOperator op;
  int64_t entry;
  if (!args.UnknownOption().empty() || args.Count() < 2 || !ParseNumber(args[0], &entry) ||
      !ParseQuery(args, 1, &a, &b, &op))
    return UsageError(global, "mark");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  DictStatus s = dict.FullTextSearch(a.c_str(), b.c_str(), exact, exact, op, nullptr, &count);
  if (s != DictStatus::Ok && s != DictStatus::NotFound) return ReadFailure(global, s);
  uint16_t length = 0;
  char* text = dict.EntryTextBuffer();
  s = dict.GetEntryText(text, int32_t(std::min<int64_t>(entry, INT32_MAX)), EntryForm::Full, &length);
  if (s == DictStatus::NotFound) {
    std::fprintf(stderr, "%s: no entry %lld\n", global.program.c_str(), (long long)entry);
    return kExitNothingFound;
  }
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  dict.InvalidateBlockCache();
  s = dict.MarkHits(text, &length, int32_t(entry));
  if (s != DictStatus::Ok && s != DictStatus::LimitExceeded) return ReadFailure(global, s);
  WriteBytes(text, length);
  std::fputc('\n', stdout);
  return kExitOk;
}

int RunDecodeBlock(Args& args, const GlobalOptions& global) {
  if (args.Count() != 1) return UsageError(global, "decode-block");
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read '%s'\n", global.program.c_str(), args[0].c_str());
    return kExitFailure;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string block = bytes.str();
  if (block.size() > kMaxCompressedBlock) {
    std::fprintf(stderr, "%s: '%s' is %zu bytes; a block holds at most %zu\n",
                 global.program.c_str(), args[0].c_str(), block.size(), kMaxCompressedBlock);
    return kExitFailure;
  }
  std::vector<uint8_t> out(kDecodedBufferSize);
  const int32_t n = DecodeBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(),
                                out.data(), kDecodedBufferSize - 1);
  WriteBytes(reinterpret_cast<const char*>(out.data()), std::size_t(n));
  return n > 0 ? kExitOk : kExitNothingFound;
}

int RunDumpSource(Args& args, const GlobalOptions& global) {
  if (args.Count() != 0) return UsageError(global, "dump-source");
  std::string path = global.dictPath.empty() ? FindDataFile("lexvra.dic") : global.dictPath;
  // Open first so that the failure message is the one every command gives.
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  DictSource source;
  std::string error;
  if (!ReadDictionaryFile(path, &source, &error)) {
    std::fprintf(stderr, "%s: cannot read dictionary '%s': %s\n", global.program.c_str(),
                 path.c_str(), error.c_str());
    return kExitDictionary;
  }
  const std::string text = FormatSource(source);
  WriteBytes(text.data(), text.size());
  return kExitOk;
}

LEXVRA_COMMAND("lexvra-cli", "info", "", RunInfo);
LEXVRA_COMMAND("lexvra-cli", "list", "[FROM [COUNT]]", RunList);
LEXVRA_COMMAND("lexvra-cli", "find",
               "PATTERN [--index headwords|words] [--case] [--accents] [--punct]", RunFind);
LEXVRA_COMMAND("lexvra-cli", "first", "PATTERN [--case] [--accents] [--punct]", RunFirst);
LEXVRA_COMMAND("lexvra-cli", "type", "TEXT", RunType);
LEXVRA_COMMAND("lexvra-cli", "lookup", "WORD [--ladder quick|click|games]", RunLookup);
LEXVRA_COMMAND("lexvra-cli", "fulltext", "A [and|or|not B] [--exact] [--progress]", RunFulltext);
LEXVRA_COMMAND("lexvra-cli", "mark", "N A [and|or|not B] [--exact]", RunMark);
LEXVRA_COMMAND("lexvra-cli", "decode-block", "FILE", RunDecodeBlock);
LEXVRA_COMMAND("lexvra-cli", "dump-source", "", RunDumpSource);

} // namespace
} // namespace lexvra::tool
