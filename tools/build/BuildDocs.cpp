// lexvra-build docs --out DIR: writes the two reference documents that the
// About menu opens, lxvpreli.pdf and lxvendma.pdf (ReferenceDocs.h).
#include "format/Endian.h"
#include "tools/build/BuildCommands.h"

#ifdef LEXVRA_HAVE_DOCS
#include "engine/DictionaryFile.h"
#include "tools/docs/ReferenceDocs.h"
#include "tools/pron/SoundFile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace lexvra::tool {
namespace {

// The number of sounds of a sound file, from its first offset; 0 when
// there is none or it is not one.
long CountSounds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  uint8_t head[4];
  if (!in.read(reinterpret_cast<char*>(head), 4)) return 0;
  uint32_t tableEnd = LoadBE32(head);
  return tableEnd >= 4 && tableEnd % 4 == 0 ? static_cast<long>(tableEnd / 4 - 1) : 0;
}

long CountEntries(const std::string& path) {
  DictionaryFile dict;
  int32_t count = 0;
  bool ok =
      dict.Open(path.c_str()) == DictStatus::Ok && dict.GetEntryCount(&count) == DictStatus::Ok;
  (void)dict.Close();
  return ok ? count : 0;
}

}  // namespace

int RunDocs(Args& args, const GlobalOptions& global) {
  std::string outDir;
  std::string dict;
  std::string sounds;
  bool missing = false;
  args.TakeOption("--out", &outDir, &missing);
  args.TakeOption("--dict", &dict, &missing);
  args.TakeOption("--sounds", &sounds, &missing);
  if (missing) return UsageError(global, "docs", "an option needs a value");
  if (!args.UnknownOption().empty())
    return UsageError(global, "docs", "unknown option " + args.UnknownOption());
  if (outDir.empty() || args.Count() != 0) return UsageError(global, "docs");
  if (dict.empty()) dict = global.dictPath;

  docs::DocSources sources;
  // The figures of "About this dictionary" come from the data when it is
  // there: the given files, or those already in the output folder.
  sources.entryCount = CountEntries(dict.empty() ? outDir + "/lexvra.dic" : dict);
  sources.soundCount = CountSounds(sounds.empty() ? outDir + "/lexvra.snd" : sounds);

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
