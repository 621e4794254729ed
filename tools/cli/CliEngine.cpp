// lexvra-cli commands over the dictionary engine: info, list, find, first,
// type, lookup, fulltext, mark, decode-block, dump-source, verify.
// A command whose output came from a damaged block warns and exits with
// status 3 (DamageCheck).
#include "engine/BlockCodec.h"
#include "engine/Lookup.h"
#include "engine/SearchKey.h"
#include "format/Codepage.h"
#include "format/DataPath.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"
#include "tools/compiler/DictReader.h"
#include "tools/compiler/SourceFormat.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace lexvra::tool {

// No DamageCheck here: once the dictionary is open the status is kExitOk, whatever the counts are.
int RunInfo(Args& args, const GlobalOptions& global) {
  if (args.Count() != 0) return UsageError(global, "info");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  (void)dict.GetEntryCount(&count);
  std::printf(
      "entries %d\ntext-blocks %d\nheadword-blocks %d\nindex-blocks %d\nheadword-total %d\n",
      int(count), dict.TextBlockCount(), dict.HeadwordBlockCount(), dict.IndexBlockCount(),
      int(dict.HeadwordTotal()));
  return kExitOk;
}

// FROM and COUNT are both optional. A count of -1 stands for "not given", a value that ParseNumber
// cannot produce because it accepts only non-negative numbers.
int RunList(Args& args, const GlobalOptions& global) {
  int64_t from = 0, count = -1;
  if (args.Count() > 2 || (args.Count() >= 1 && !ParseNumber(args[0], &from)) ||
      (args.Count() == 2 && !ParseNumber(args[1], &count)))
    return UsageError(global, "list");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  DamageCheck damage(global, dict);
  int32_t total = 0;
  (void)dict.GetEntryCount(&total);
  // The end is exclusive and never past the last entry: from 10 with a count of 5 gives 15 in a
  // dictionary of 100 entries, but 12 in one of 12. Every n in the loop is therefore below total
  // and fits int32_t.
  int64_t end = count < 0 ? total : std::min<int64_t>(total, from + count);
  for (int64_t n = from; n < end; ++n) {
    PrintEntryLine(dict, int32_t(n));
    // Asked after the line is printed, because DamageCheck goes by what the engine recorded when
    // it decoded the block.
    damage.Entry(int32_t(n));
  }
  // A start at or past the end, or a count of 0, prints no line and counts as nothing found.
  return damage.Exit(from < end ? kExitOk : kExitNothingFound);
}

// Prints "LABEL C" and one line per member of the match set, in entry
// order: a stretch of members at a time, each stretch one walk of the set;
// with the headwords as the reader sees them when asRead.
static int PrintMatches(DictionaryFile& dict, int32_t count, DamageCheck* damage,
                        const char* label = "count", bool asRead = false) {
  std::printf("%s %d\n", label, int(count));
  constexpr uint16_t kStretch = 4096;
  int32_t rows[kStretch];
  for (int32_t rank = 0; rank < count; rank += kStretch) {
    // The last stretch takes what is left: 10000 matches are fetched as 4096, 4096 and 1808 rows.
    const uint16_t n = uint16_t(std::min<int32_t>(kStretch, count - rank));
    dict.GetMatchRows(rank, n, rows);
    for (uint16_t i = 0; i < n; ++i) {
      // A negative row ends the listing early. The count line is already out, so the status stays
      // kExitOk unless one of the printed entries came from a damaged block.
      if (rows[i] < 0) return damage->Exit(kExitOk);
      (asRead ? PrintReadEntryLine : PrintEntryLine)(dict, rows[i]);
      damage->Entry(rows[i]);
    }
  }
  return damage->Exit(count > 0 ? kExitOk : kExitNothingFound);
}

// "N<TAB>HEADWORD" of one entry found by a search, or prefix "-1" when
// there is none.
static int PrintFound(DictionaryFile& dict, int32_t entry, DamageCheck* damage,
                      const char* prefix = "", bool asRead = false) {
  if (entry < 0) {
    // The prefix itself is not printed on a miss; it only chooses the word. RunType passes "entry
    // " and gets "none", while RunFirst and RunLookup pass "" and get "-1".
    std::printf("%s\n", *prefix ? "none" : "-1");
    return damage->Exit(kExitNothingFound);
  }
  std::printf("%s", prefix);
  (asRead ? PrintReadEntryLine : PrintEntryLine)(dict, entry);
  damage->Entry(entry);
  return damage->Exit(kExitOk);
}

int RunFind(Args& args, const GlobalOptions& global) {
  std::string index = "headwords";
  bool missing = false;
  // Options are taken out of args before UnknownOption and Count are consulted, so that what
  // remains must be exactly one pattern.
  args.TakeOption("--index", &index, &missing);
  const FoldOptions options = TakeFoldOptions(args);
  if (missing || (index != "headwords" && index != "words") || !args.UnknownOption().empty() ||
      args.Count() != 1)
    return UsageError(global, "find");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  const std::string pattern = Utf8ToCp1252(args[0]);
  const bool words = index == "words";
  // The matches stay inside dict as its match set; only their number comes back here, and
  // PrintMatches fetches the rows from the same object.
  DictStatus s = dict.SearchIndex(pattern.c_str(), options,
                                  words ? IndexKind::Words : IndexKind::Headwords, &count);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  // Names the region that was searched, not just the entries printed: a damaged block reads as
  // empty, so a match in it would be missing without a trace, even when the count is 0.
  damage.Region(words ? DictRegion::kWordIndex : DictRegion::kHeadwordKeys);
  return PrintMatches(dict, count, &damage, "count", true);
}

int RunFirst(Args& args, const GlobalOptions& global) {
  const FoldOptions options = TakeFoldOptions(args);
  if (!args.UnknownOption().empty() || args.Count() != 1) return UsageError(global, "first");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // A negative entry is what PrintFound takes as no match.
  int32_t entry = -1;
  const std::string pattern = Utf8ToCp1252(args[0]);
  DictStatus s = dict.FindFirstHeadword(pattern.c_str(), options, &entry);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  damage.Region(DictRegion::kHeadwordKeys);
  return PrintFound(dict, entry, &damage);
}

int RunType(Args& args, const GlobalOptions& global) {
  if (args.Count() != 1) return UsageError(global, "type");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  TypedLookup result;
  const std::string typed = Utf8ToCp1252(args[0]);
  DictStatus s = SearchBarLookup(dict, typed.c_str(), &result);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  // Both indexes are named whichever one gave the answer. Blocks that the engine never decoded are
  // passed over, so naming a region too many gives no false warning.
  damage.Region(DictRegion::kHeadwordKeys);
  damage.Region(DictRegion::kWordIndex);
  // Several hits are listed from the match set. A single entry goes through PrintFound, and any
  // other kind of result becomes -1, printed as "none".
  if (result.kind == TypedLookup::Kind::Hits)
    return PrintMatches(dict, result.hits, &damage, "hits");
  return PrintFound(dict, result.kind == TypedLookup::Kind::Entry ? result.entry : -1, &damage,
                    "entry ");
}

// Removes --ladder and its value from args. Without the option the ladder is "quick"; a missing
// value or an unknown name returns false and leaves *ladder unset.
static bool TakeLadder(Args& args, LookupLadder* ladder) {
  std::string name = "quick";
  bool missing = false;
  args.TakeOption("--ladder", &name, &missing);
  if (missing) return false;
  if (name == "quick")
    *ladder = LookupLadder::QuickLookup;
  else if (name == "click")
    *ladder = LookupLadder::EntryClick;
  else if (name == "games")
    *ladder = LookupLadder::Games;
  else
    return false;
  return true;
}

int RunLookup(Args& args, const GlobalOptions& global) {
  LookupLadder ladder;
  // TakeLadder must come first, so that its option is gone when the rest is checked. If it fails,
  // the usage error returns before the unset ladder is read.
  if (!TakeLadder(args, &ladder) || !args.UnknownOption().empty() || args.Count() != 1)
    return UsageError(global, "lookup");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // One lookup, as show makes it.
  dict.SetScanCaching(DictionaryFile::ScanCaching::DecodedIndexBlocks);
  int32_t entry = -1;
  const std::string word = Utf8ToCp1252(args[0]);
  const DictStatus s = LookupWordAnyCase(dict, word.c_str(), ladder, &entry, LadderScan::FirstOnly);
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  damage.Region(DictRegion::kHeadwordKeys);
  damage.Region(DictRegion::kWordIndex);
  // A miss does not end the command here: PrintFound still writes "-1" and chooses the status,
  // which is kExitDictionary if a damaged block may have hidden the word.
  if (entry < 0) PrintDidYouMean(global, dict, word);
  return PrintFound(dict, entry, &damage, "", true);
}

int RunFulltext(Args& args, const GlobalOptions& global) {
  // The flags are taken out first because all the remaining positional words are read as the
  // query.
  const bool exact = args.TakeFlag("--exact");
  const bool progress = args.TakeFlag("--progress");
  TermQuery query;
  if (!args.UnknownOption().empty() || !ParseTermQuery(args.Positional(), exact, &query))
    return UsageError(global, "fulltext");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  dict.SetScanCaching(false);   // one search: nothing to keep
  dict.SetScanHeadwords(true);  // but the hits' headwords, printed below, exact terms or not
  ProgressCallback report;
  if (progress)
    report = [](int position) {
      // Progress goes to stderr, so that stdout holds only the count and the entry lines.
      std::fprintf(stderr, "progress %d\n", position);
      return true;
    };
  int32_t count = 0;
  DictResult s =
      dict.FullTextSearch(query.a.c_str(), query.b.c_str(), exact, exact, query.op, report, &count);
  // NotFound is an ordinary outcome, not a read failure; it is printed below as a count of 0 and
  // exits with kExitNothingFound.
  if (s != DictStatus::Ok && s != DictStatus::NotFound) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  // The search reads the entry text, so a damaged block anywhere in that region can hide a hit.
  damage.Region(DictRegion::kEntryText);
  return PrintMatches(dict, s == DictStatus::NotFound ? 0 : count, &damage);
}

// Prints one entry with the hits of a query marked in it. The first word is the entry number and
// the rest are the query.
int RunMark(Args& args, const GlobalOptions& global) {
  const bool exact = args.TakeFlag("--exact");
  TermQuery query;
  int64_t entry;
  // The count is tested first: args[0] and the range that starts one past the first word both rely
  // on at least two words.
  if (!args.UnknownOption().empty() || args.Count() < 2 || !ParseNumber(args[0], &entry) ||
      !ParseTermQuery({args.Positional().begin() + 1, args.Positional().end()}, exact, &query))
    return UsageError(global, "mark");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  int32_t count = 0;
  // Run for the state it leaves in dict: MarkHits below is given no query of its own, and count is
  // not read again.
  DictResult s = dict.FullTextSearch(query.a.c_str(), query.b.c_str(), exact, exact, query.op,
                                     nullptr, &count);
  // A query without matches does not stop the command; the entry is still fetched and written.
  if (s != DictStatus::Ok && s != DictStatus::NotFound) return ReadFailure(global, s);
  uint16_t length = 0;
  // This is the engine's own buffer. GetEntryText fills it, and MarkHits then changes the text and
  // its length in place.
  char* text = dict.EntryTextBuffer();
  // Clamped rather than cast, so that a huge number cannot wrap round to a real entry: 5000000000
  // becomes 2147483647, where a plain cast would give 705032704. The message below still shows the
  // number as typed.
  s = dict.GetEntryText(text, int32_t(std::min<int64_t>(entry, INT32_MAX)), EntryForm::Full,
                        &length);
  if (s == DictStatus::NotFound) {
    std::fprintf(stderr, "%s: no entry %lld\n", global.program.c_str(), (long long)entry);
    return kExitNothingFound;
  }
  if (s != DictStatus::Ok) return ReadFailure(global, s);
  dict.InvalidateBlockCache();
  s = dict.MarkHits(text, &length, int32_t(entry));
  // LimitExceeded is accepted, and the text is written as MarkHits left it.
  if (s != DictStatus::Ok && s != DictStatus::LimitExceeded) return ReadFailure(global, s);
  DamageCheck damage(global, dict);
  damage.Entry(int32_t(entry));
  WriteBytes(text, length);
  std::fputc('\n', stdout);
  return damage.Exit(kExitOk);
}

int RunDecodeBlock(Args& args, const GlobalOptions& global) {
  if (args.Count() != 1) return UsageError(global, "decode-block");
  // One byte more than a block may hold tells a file that is too long,
  // without reading the rest of it.
  std::vector<uint8_t> block(kMaxCompressedBlock + 1);
  FILE* in = std::fopen(args[0].c_str(), "rb");
  const std::size_t size = in ? std::fread(block.data(), 1, block.size(), in) : 0;
  if (!in || std::ferror(in)) {
    // Saved before fclose, which may change errno.
    const int error = errno;
    if (in) std::fclose(in);
    return Fail(global, Status::IoError("cannot read '" + args[0] + "': " + SystemReason(error)));
  }
  struct stat st;
  // The read stops one byte past the limit, so size cannot tell how long the file really is. The
  // message takes the length from fstat, or the bytes read if that fails.
  const long long fileSize =
      ::fstat(fileno(in), &st) == 0 ? (long long)st.st_size : (long long)size;
  std::fclose(in);
  if (size > kMaxCompressedBlock) {
    std::fprintf(stderr, "%s: '%s' is %lld bytes; a block holds at most %zu\n",
                 global.program.c_str(), args[0].c_str(), fileSize, kMaxCompressedBlock);
    return kExitFailure;
  }
  std::vector<uint8_t> out(kDecodedBufferSize);
  const int32_t n = DecodeBlock(block.data(), size, out.data(), kDecodedBufferSize - 1);
  WriteBytes(reinterpret_cast<const char*>(out.data()), std::size_t(n));
  // A block that decodes to no bytes counts as nothing found.
  return n > 0 ? kExitOk : kExitNothingFound;
}

int RunDumpSource(Args& args, const GlobalOptions& global) {
  if (args.Count() != 0) return UsageError(global, "dump-source");
  // Open first so that the failure message is the one every command gives.
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  // ReadDictionaryFile works from a path and not from the open dict, so the file is looked up
  // again by the same rules.
  const std::string path = DictionaryPath(global);
  DictSource source;
  const Status status = ReadDictionaryFile(path, &source);
  if (!status.ok()) {
    std::fprintf(stderr, "%s: cannot read dictionary '%s': %s\n", global.program.c_str(),
                 path.c_str(), status.message().c_str());
    return kExitDictionary;
  }
  const std::string text = FormatSource(source);
  // On a terminal control bytes are escaped; only output sent to a pipe or a file is the source
  // byte for byte.
  WriteBytes(text.data(), text.size());
  return kExitOk;
}

// The records of a region in the order its header marks, when it marks
// one: each record's order key no lower than the one before it, across the
// region's sound blocks. Reports the first that is not.
class OrderCheck {
 public:
  // Entry text matches neither branch and stays unmarked, so RunVerify checks no order for it.
  OrderCheck(const DictBlockReader& reader, DictRegion region) : m_region(region) {
    if (region == DictRegion::kHeadwordKeys)
      m_marked = reader.HeaderField(kHeadwordOrderField) == kHeadwordOrderMark;
    else if (region == DictRegion::kWordIndex)
      m_marked = reader.HeaderField(kWordOrderField) == kWordOrderMark;
  }
  bool Marked() const { return m_marked; }
  bool InOrder() const { return m_inOrder; }
  // The items of a sound block, the first of them numbered first.
  void Block(const std::vector<std::string>& items, int64_t first) {
    const IndexKind index =
        m_region == DictRegion::kHeadwordKeys ? IndexKind::Headwords : IndexKind::Words;
    char key[kKeyBufferSize];
    // Stops at the first record out of order, and m_inOrder never returns to true, so a region
    // reports one record at most.
    for (std::size_t i = 0; i < items.size() && m_inOrder; ++i) {
      (void)MakeOrderKey(items[i].c_str(), index, key);
      // Equal keys are in order; only a lower key fails. For keys "abc", "abd", "abc" the third is
      // reported. The first record of a region is compared with an empty string and passes.
      if (m_previous.compare(key) > 0) {
        m_inOrder = false;
        const std::string record = EscapeControlBytes(items[i].data(), items[i].size());
        std::printf("%s record %lld '%s' is out of the order its header marks\n",
                    DictRegionName(m_region), (long long)first + (long long)i, record.c_str());
      }
      // Kept between calls, so a block's first record is compared with the last one of the sound
      // block before it. Blocks must therefore be given in ascending order.
      m_previous = key;
    }
  }

 private:
  const DictRegion m_region;
  bool m_marked = false;
  bool m_inOrder = true;
  std::string m_previous;
};

// Checks in stages: every block, then the order of the marked indexes, then the suggestion
// section. The first two report all their findings before the command fails, and a later stage
// counts only if the earlier ones passed.
int RunVerify(Args& args, const GlobalOptions& global) {
  if (args.Count() != 0) return UsageError(global, "verify");
  DictionaryFile dict;
  if (!OpenDictionary(global, &dict)) return kExitDictionary;
  const std::string path = DictionaryPath(global);
  // Reads every block itself and gets a reason for each failure, where the engine would treat a
  // damaged block as empty.
  DictBlockReader reader;
  const Status opened = reader.OpenFile(path);
  if (!opened.ok()) {
    std::printf("%s: %s\n", path.c_str(), opened.message().c_str());
    return kExitDictionary;
  }
  int blocks = 0, damaged = 0;
  bool inOrder = true, marked = false;
  for (DictRegion region :
       {DictRegion::kEntryText, DictRegion::kHeadwordKeys, DictRegion::kWordIndex}) {
    // A fresh check for each region, so that the last key of one is not compared with the first of
    // the next.
    OrderCheck order(reader, region);
    std::vector<std::string> items;
    for (int k = 0; k < reader.BlockCount(region); ++k, ++blocks) {
      items.clear();
      // The items are asked for only when there is an order to check; otherwise the block is just
      // verified.
      const Status status = reader.ReadBlock(region, k, order.Marked() ? &items : nullptr);
      int64_t first, end;
      // The end is exclusive, hence the minus one in the message: first 100 and end 150 print as
      // "items 100 to 149".
      reader.BlockItems(region, k, &first, &end);
      if (status.ok()) {
        if (order.Marked()) order.Block(items, first);
        continue;
      }
      std::printf("%s (items %lld to %lld)\n", status.message().c_str(), (long long)first,
                  (long long)end - 1);
      ++damaged;
    }
    inOrder = inOrder && order.InOrder();
    marked = marked || order.Marked();
  }
  int32_t entries = 0;
  (void)dict.GetEntryCount(&entries);
  // Damage decides the closing line even if records were also out of order; those have already
  // been printed one by one.
  if (damaged > 0) {
    std::printf("%s: %d of %d blocks damaged\n", path.c_str(), damaged, blocks);
    return kExitDictionary;
  }
  if (!inOrder) {
    std::printf("%s: an index is not in the order its header marks\n", path.c_str());
    return kExitDictionary;
  }
  bool suggestions = false;
  if (!CheckSuggestionSection(dict, path, &suggestions)) return kExitDictionary;
  // The two optional phrases claim only what was checked: order when an index is marked,
  // suggestions when CheckSuggestionSection set the flag.
  std::printf("%s: %d blocks, %d entries, every checksum and item count correct%s%s\n",
              path.c_str(), blocks, int(entries),
              marked ? ", the indexes in the order the header marks" : "",
              suggestions ? ", the suggestion section as the indexes give it" : "");
  return kExitOk;
}

}  // namespace lexvra::tool
