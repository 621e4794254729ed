// The dictionary step of the default data: reads the open data (WordNet,
// GCIDE, SCOWL, hunspell's offensive words), builds the default dictionary
// and writes, into one folder:
//   lexvra.dic          the dictionary
//   lexvra-source.txt   its source (docs/source-format.md), for reading and diffing
//   lexvra-sounds.txt   the sounded words, sound i on line i (the sound step reads it)
//   lexvra-notice.txt   the sources' copyright notices and licences
//   .lexvra-dictionary.stamp   what the files were built from
// Command: lexvra-build dictionary --out DIR [--force] [--no-pronunciations]
#pragma once

#include "format/Status.h"

#include "tools/data/DataSources.h"
#include "tools/data/DictionaryBuilder.h"

#include <string>

namespace lexvra::tool {

struct DictionaryStepOptions {
  std::string outDir;
  data::SourcePaths sources;
  bool pronunciations = true;  // through espeak-ng when this build has it
  bool force = false;          // build even when the stamp says up to date
};

struct DictionaryStepResult {
  bool upToDate = false;  // nothing was built
  data::BuildStats stats;
  double loadSeconds = 0;   // reading the sources
  double buildSeconds = 0;  // entries and word index
  double writeSeconds = 0;  // source and compressed dictionary
  std::size_t dictionaryBytes = 0;
  std::size_t sourceBytes = 0;
  std::size_t soundWords = 0;
};

// Fingerprint of the step's inputs (sources, packages, builder version).
std::string DictionaryFingerprint(const DictionaryStepOptions& options);

// Runs the step. On failure the status says why (naming a missing package
// when a source is absent).
[[nodiscard]] Status RunDictionaryStep(const DictionaryStepOptions& options,
                                       data::StepProgress* progress, DictionaryStepResult* result);

// Prints the figures of a built dictionary on stdout.
void PrintDictionaryStats(const DictionaryStepResult& result);

}  // namespace lexvra::tool
