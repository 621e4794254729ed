// lexvra-build docs --out DIR: writes the two reference documents that the
// About menu opens, lxvpreli.pdf and lxvendma.pdf (ReferenceDocs.h).
#include "tools/buildtool/BuildCommands.h"

#ifdef LEXVRA_HAVE_DOCS
#include "engine/DictionaryFile.h"
#include "tools/docs/DictionaryFacts.h"
#include "tools/docs/ReferenceDocs.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace lexvra::tool {
namespace {

// The figures of "About this dictionary", counted over the entries of the
// dictionary at path; all zero when it cannot be read.
docs::DictionaryFigures CountDictionary(const std::string& path) {
  DictionaryFile dict;
  int32_t count = 0;
  if (dict.Open(path.c_str()) != DictStatus::Ok || dict.GetEntryCount(&count) != DictStatus::Ok) {
    (void)dict.Close();
    return {};
  }
  docs::DictionaryTally tally;
  std::vector<char> text(kEntryTextSize);
  for (int32_t entry = 0; entry < count; ++entry) {
    uint16_t length = 0;
    if (dict.GetEntryText(text.data(), entry, EntryForm::Full, &length) != DictStatus::Ok) {
      (void)dict.Close();
      return {};
    }
    tally.Add(std::string_view(text.data(), length));
  }
  (void)dict.Close();
  return tally.Figures();
}

}  // namespace

int RunDocs(Args& args, const GlobalOptions& global) {
  std::string outDir;
  std::string dict;
  bool missing = false;
  args.TakeOption("--out", &outDir, &missing);
  args.TakeOption("--dict", &dict, &missing);
  if (missing) return UsageError(global, "docs", "an option needs a value");
  if (!args.UnknownOption().empty())
    return UsageError(global, "docs", "unknown option " + args.UnknownOption());
  if (outDir.empty() || args.Count() != 0) return UsageError(global, "docs");
  if (dict.empty()) dict = global.dictPath;

  docs::DocSources sources;
  // The figures of "About this dictionary" come from the dictionary when
  // it is there: the given file, or the one already in the output folder.
  const docs::DictionaryFigures figures =
      CountDictionary(dict.empty() ? outDir + "/lexvra.dic" : dict);
  sources.entryCount = figures.entries;
  sources.soundedEntryCount = figures.soundedEntries;
  sources.recordingCount = figures.recordings;
  sources.partsOfSpeech = figures.partsOfSpeech;

  auto start = std::chrono::steady_clock::now();
  docs::DocResult result;
  const Status status = docs::BuildReferenceDocs(outDir, sources, &result);
  if (!status.ok()) {
    std::fprintf(stderr, "%s: docs: %s\n", global.program.c_str(), status.message().c_str());
    return kExitFailure;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "docs: %s (%d pages), %s (%d pages) in %.1f s\n", result.preliPath.c_str(),
               result.preliPages, result.endmaPath.c_str(), result.endmaPages, seconds);
  return kExitOk;
}

}  // namespace lexvra::tool
#endif
