// A whole dictionary file from arbitrary bytes: Open it from memory, fetch
// entries in both forms, and run every search (both indexes under several
// option sets, the first-headword search, the ladders, full text with a
// couple of modes, hit marking, match-set ranks), first filling the scan
// caches, then from them, then without them. Patterns come partly from the
// input's last bytes, so the fuzzer varies them too. The file is read from
// memory (fmemopen), as the engine reads any stream.
#include "engine/DictionaryFile.h"
#include "engine/Lookup.h"
#include "engine/Suggestions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace lexvra;

namespace {

void FetchEntries(DictionaryFile& dict, int32_t count) {
  char* buffer = dict.EntryTextBuffer();
  uint16_t length = 0;
  for (int32_t e : {0, 1, 2, count / 2, count - 2, count - 1, count, -1}) {
    (void)dict.GetEntryText(buffer, e, EntryForm::Full, &length);
    (void)dict.GetEntryText(buffer, e, EntryForm::Headword, &length);
  }
  for (uint16_t b = 0; b < 3; ++b) (void)dict.LoadTextBlock(b);
}

// How much a pass searches. kAll, the pass that fills the caches: every
// pattern under every option set and every full-text query. kCached, the
// pass served from them: a prefix, a wildcard and the input's own pattern
// under every set (the first pass has already been served from the caches
// after its first search). kFromFile, the pass straight from the file,
// which reads the file alike whatever it looks for: a wildcard and the
// input's pattern under the plainest and the most folded options, and the
// query with exact terms.
enum class Depth { kAll, kCached, kFromFile };

void Searches(DictionaryFile& dict, const std::string& pattern, int32_t count, Depth depth) {
  int32_t n = 0;
  const FoldOptions sets[] = {
      {false, false, false}, {true, true, true}, {true, true, false}, {false, true, true}};
  const int setCount = depth == Depth::kFromFile ? 2 : 4;
  const std::vector<const char*> patterns =
      depth == Depth::kAll ? std::vector<const char*>{"*", "a*", "?", "*e*", "", pattern.c_str()}
      : depth == Depth::kCached ? std::vector<const char*>{"a*", "?", pattern.c_str()}
                                : std::vector<const char*>{"*e*", pattern.c_str()};
  for (const char* p : patterns) {
    for (int i = 0; i < setCount; ++i) {
      const FoldOptions& o = sets[i];
      (void)dict.SearchIndex(p, o, IndexKind::Headwords, &n);
      (void)dict.SearchIndex(p, o, IndexKind::Words, &n);
    }
    (void)dict.FindFirstHeadword(p, {true, true, true}, &n);
  }
  TypedLookup typed;
  (void)SearchBarLookup(dict, pattern.c_str(), &typed);
  (void)SearchBarLookup(dict, "abcz", &typed);
  for (LookupLadder ladder :
       {LookupLadder::QuickLookup, LookupLadder::EntryClick, LookupLadder::Games})
    (void)LookupWord(dict, pattern.c_str(), ladder, &n);

  int32_t rows[8];
  char* buffer = dict.EntryTextBuffer();
  uint16_t length = 0;
  struct Query {
    const char* a;
    const char* b;
    bool exact;
    TermOperator op;
  };
  const Query queries[] = {{"a*", "", false, TermOperator::And},
                           {pattern.c_str(), "e", true, TermOperator::Or},
                           {"*", pattern.c_str(), false, TermOperator::Not}};
  // Straight from the file, one query reads every block as all three do.
  for (const Query& q : depth != Depth::kFromFile ? std::vector<Query>(queries, queries + 3)
                                                  : std::vector<Query>(queries + 1, queries + 2)) {
    int progressCalls = 0;
    const ProgressCallback progress = [&](int) {
      ++progressCalls;
      return true;
    };
    if (dict.FullTextSearch(q.a, q.b, q.exact, q.exact, q.op, progress, &n) != DictStatus::Ok)
      continue;
    int32_t first = -1;
    (void)dict.GetNthMatch(0, &first);
    dict.GetMatchRows(n > 3 ? n - 3 : 0, 8, rows);
    for (int32_t e : {first, 0, count - 1}) {
      if (dict.GetEntryText(buffer, e, EntryForm::Full, &length) == DictStatus::Ok)
        (void)dict.MarkHits(buffer, &length, e);
    }
  }
  dict.SaveMatchSet(n);
  (void)dict.RestoreMatchSet();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The last few bytes double as a search pattern.
  std::string pattern;
  for (size_t i = size > 6 ? size - 6 : 0; i < size && data[i] != 0; ++i)
    pattern.push_back(char(data[i]));

  // One engine for every input, left open between them: the next Open
  // closes the file and resets the directories, caches and match sets, as
  // any reopening does, and keeps the working buffers, which a fresh
  // instance or a Close would allocate again for every input. The stream
  // reads a copy of the input, held until that next Open has closed it.
  static DictionaryFile& dict = *new DictionaryFile;
  static std::vector<uint8_t>* held = nullptr;
  auto* image = new std::vector<uint8_t>(data, data + size);
  // One thread: the scan's result is the same on any number (the engine's
  // tests compare them), and starting threads would cost more than the scan.
  dict.TEST_SetScanThreads(1);
  dict.TEST_SetCaching(true);
  std::FILE* f = size ? fmemopen(image->data(), size, "rb") : nullptr;
  const DictStatus opened = dict.OpenStream(f);
  delete held;
  held = image;
  if (opened != DictStatus::Ok) {
    int32_t n = 0;
    (void)dict.SearchIndex("*", {}, IndexKind::Headwords, &n);
    (void)dict.FullTextSearch("a", "", false, false, TermOperator::And, {}, &n);
    return 0;
  }
  int32_t count = 0;
  (void)dict.GetEntryCount(&count);
  dict.ResetSavedMatchSet();
  FetchEntries(dict, count);
  Searches(dict, pattern, count, Depth::kAll);     // fills the caches
  Searches(dict, pattern, count, Depth::kCached);  // served from them
  dict.TEST_SetCaching(false);
  Searches(dict, pattern, count, Depth::kFromFile);  // straight from the file
  FetchEntries(dict, count);
  // The suggestions, from the file's suggestion section or its indexes.
  SpellingSuggester suggester;
  if (suggester.Build(dict).ok()) {
    Suggestion out[kMaxSuggestions];
    for (const char* word : {"recieve", pattern.c_str()}) {
      const int n = suggester.Suggest(word, out, kMaxSuggestions);
      for (int i = 0; i < n; ++i)
        if (out[i].entry < 0 || out[i].entry >= count) std::abort();
    }
  }
  return 0;
}
