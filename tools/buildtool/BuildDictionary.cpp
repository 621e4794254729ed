// lexvra-build dictionary --out DIR: the dictionary step of the default data
// (BuildDictionary.h).
#include "tools/buildtool/BuildDictionary.h"

#include "format/DataPath.h"
#include "tools/buildtool/BuildCommands.h"
#include "tools/common/OutputFile.h"
#include "tools/compiler/DictWriter.h"
#include "tools/compiler/SourceFormat.h"
#include "tools/data/MarkupText.h"
#include "tools/pron/Pronouncer.h"
#include "tools/pron/Readings.h"
#include "tools/wordlists/WordNet.h"

#include <sys/stat.h>
#include <cstdio>
#include <unordered_map>

namespace lexvra::tool {
namespace {

// Changes whenever the builder would write different files from the same
// sources; part of the stamp, so a new builder rebuilds old data.
constexpr const char* kDictionaryBuilderVersion = "dictionary 2";

// Creates the folder and its missing parents by growing a path prefix and calling mkdir at each
// slash and at the end. For "/a/b" the prefix is empty at the first slash, so nothing is made
// there; then "/a" and "/a/b" are made in turn. An empty name makes nothing and returns false.
bool MakeDir(const std::string& dir) {
  std::string path;
  // The loop runs one step past the last character so that the final component, which has no slash
  // after it, is created too.
  for (std::size_t i = 0; i <= dir.size(); ++i) {
    if (i == dir.size() || dir[i] == '/') {
      if (!path.empty()) ::mkdir(path.c_str(), 0755);
    }
    if (i < dir.size()) path += dir[i];
  }
  // The mkdir results are ignored because a parent that already exists makes mkdir fail as well.
  // This one check decides instead, and it fails when a plain file holds the name. Since stat
  // follows links, a link to a folder is accepted.
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Drops the read status, so a file that cannot be read raises no error here. The caller tells by
// the empty text that there is nothing to add.
std::string ReadText(const std::string& path) {
  std::string text;
  (void)wordlists::ReadWholeFile(path, "file", "", &text);
  return text;
}

// Joins fixed headings with the notices held by the two loaded databases, so both must be loaded
// before this is called.
std::string NoticeText(const data::WordNetDb& wordnet, const data::GcideDb& gcide) {
  std::string text =
      "Lexivara (Vantine Edition): notices of the open data the default dictionary is built from\n"
      "========================================================================================="
      "\n\n"
      "The default dictionary (lexvra.dic), its recorded pronunciations (lexvra.snd), the games\n"
      "word list (lexvra.gdb) and the reference documents were built on this computer from the\n"
      "following sources, installed by Debian's packages. Their notices follow.\n\n";
  text +=
      "WordNet 3.0 (package wordnet-base, wordnet-sense-index)\n"
      "-------------------------------------------------------\n\n";
  text += wordnet.Licence();
  text +=
      "\nGCIDE, the Collaborative International Dictionary of English (package dict-gcide)\n"
      "--------------------------------------------------------------------------------\n\n";
  text +=
      "The dictionary's origins and the senses of the common words WordNet lacks come from\n"
      "GCIDE, which is distributed under the GNU General Public License. Because the data is\n"
      "built on the user's machine from the installed package, its GPL notice is carried here:\n\n";
  text += gcide.Notice();
  text +=
      "\n\nThe full copyright files of the packages are in /usr/share/doc/<package>/copyright:\n"
      "wordnet-base, dict-gcide, scowl, hunspell-en-us, espeak-ng.\n";
  const std::string scowl = ReadText("/usr/share/doc/scowl/copyright");
  if (!scowl.empty()) {
    text += "\nSCOWL (package scowl)\n---------------------\n\n";
    text += scowl;
  }
  text +=
      "\nespeak-ng (package espeak-ng)\n-----------------------------\n\n"
      "The pronunciations and recordings are made with espeak-ng, (C) the espeak-ng\n"
      "contributors, GNU General Public License version 3 or later.\n";
  return text;
}

}  // namespace

// Joins everything that should cause a rebuild when it changes: the source files, the packages,
// the running program and the pronunciation choice. The output folder and the force flag are not
// part of it.
std::string DictionaryFingerprint(const DictionaryStepOptions& options) {
  std::vector<std::string> packages = data::SourcePackages();
  if (options.pronunciations) {
    packages.push_back("espeak-ng-data");
    packages.push_back("libespeak-ng1");
  }
  // The builder itself: the program's own file, so that a new build of it
  // builds the data again (it takes well under a minute).
  std::vector<std::string> files = data::SourceFiles(options.sources);
  // On Linux this path leads to the executable of the running process, wherever it was started
  // from.
  files.push_back("/proc/self/exe");
  // With pronunciations the last argument reads "dictionary 2 pron", without them "dictionary 2
  // no-pron", so switching the option makes an existing stamp stop matching.
  return data::Fingerprint(
      files, packages,
      std::string(kDictionaryBuilderVersion) + (options.pronunciations ? " pron" : " no-pron"));
}

// Runs the whole step: check the sources, compare the stamp, load, build, write the files, and
// write the stamp last. The result is reset first, so a failed run leaves no figures from an
// earlier one. Failures come back as a Status; having no espeak-ng is only noted in the progress
// output.
Status RunDictionaryStep(const DictionaryStepOptions& options, data::StepProgress* progress,
                         DictionaryStepResult* result) {
  *result = DictionaryStepResult();
  if (Status st = data::CheckSources(options.sources); !st.ok()) return st;
  if (!MakeDir(options.outDir))
    return Status::IoError("cannot create the folder " + options.outDir);
  const std::string dicPath = options.outDir + "/lexvra.dic";
  const std::string sourcePath = options.outDir + "/lexvra-source.txt";
  const std::string soundsPath = options.outDir + "/lexvra-sounds.txt";
  const std::string noticePath = options.outDir + "/lexvra-notice.txt";
  const std::string stampPath = options.outDir + "/.lexvra-dictionary.stamp";
  const std::string fingerprint = DictionaryFingerprint(options);
  // Skipping the build needs the dictionary, the sound list and the notice all in place as well as
  // a matching stamp, so deleting one of these three brings them all back. The source text
  // lexvra-source.txt does not take part in the test.
  if (!options.force && FileExists(dicPath) && FileExists(soundsPath) && FileExists(noticePath) &&
      data::StampMatches(stampPath, fingerprint)) {
    // On this path only the flag and the dictionary size are filled in; the statistics and times
    // keep their reset values.
    result->upToDate = true;
    result->dictionaryBytes = FileSize(dicPath);
    return Status::Ok();
  }
  // The old stamp goes before anything is rewritten. If the run then stops halfway, the next one
  // finds no stamp and builds again rather than accepting a mix of old and new files.
  std::remove(stampPath.c_str());
  // What interrupted runs left behind (their processes are gone).
  for (const std::string* path : {&dicPath, &sourcePath, &soundsPath, &noticePath, &stampPath})
    RemoveStaleTemporaries(*path);

  // Sources.
  auto start = std::chrono::steady_clock::now();
  progress->Update("Reading the sources", 0, 3);
  data::WordNetDb wordnet;
  if (Status st = wordnet.Load(options.sources.wordnetDir, options.sources.senseIndex); !st.ok())
    return st;
  progress->Update("Reading the sources", 1, 3);
  data::GcideDb gcide;
  if (Status st = gcide.Load(options.sources.gcide); !st.ok()) return st;
  progress->Update("Reading the sources", 2, 3);
  data::WordFacts facts;
  std::set<std::string> offensive;
  // Takes the loaded WordNet database as input, so it has to follow the load above.
  if (Status st = data::LoadWordFacts(options.sources, wordnet, &facts, &offensive); !st.ok())
    return st;
  progress->Update("Reading the sources", 3, 3);
  result->loadSeconds = data::SecondsSince(start);

  // Pronunciations through espeak-ng, one process, cached per word and
  // reading (Polish and polish are said apart).
  data::PronounceFn pronounce;
  // The lambda below holds the pronouncer and the cache by reference. Both are declared at
  // function level so that they outlive the block that sets it and are still there when the
  // builder calls it.
  pron::Pronouncer pronouncer;
  std::unordered_map<std::string, data::Pronunciation> pronCache;
  if (options.pronunciations) {
    // A failed open is no error: the function object stays empty and is handed to the builder like
    // that.
    if (pronouncer.Open().ok()) {
      pronounce = [&](const std::string& word, int pos) {
        static constexpr pron::Reading kReadings[] = {pron::Reading::Noun, pron::Reading::Verb,
                                                      pron::Reading::Adjective,
                                                      pron::Reading::Adverb};
        // The part of speech indexes kReadings directly, so the table must keep the order of the
        // WordNet part-of-speech numbers. A value outside the range, such as -1, selects the
        // reading of the word on its own.
        const pron::Reading reading =
            pos >= 0 && pos < data::kWnPosCount ? kReadings[pos] : pron::Reading::Alone;
        // The reading's number goes in front of the word, so one spelling asked for as a noun and
        // as a verb gets two cache entries.
        const std::string key = std::to_string(int(reading)) + word;
        auto it = pronCache.find(key);
        if (it != pronCache.end()) return it->second;
        pron::SaidWord said;
        data::Pronunciation result;
        // When the word cannot be said, the result stays empty and is cached all the same, so it
        // is not tried again for that reading.
        if (pron::Say(pronouncer, word, reading, &said).ok()) {
          result.markup = said.markup;
          // The spoken form is kept only when it differs from the word; an empty one therefore
          // also covers the case where the word is said as written.
          if (said.spoken != word) result.spoken = said.spoken;
        }
        pronCache.emplace(key, result);
        return result;
      };
    } else {
      progress->Note("Pronunciations",
                     "espeak-ng is not available (package espeak-ng-data); "
                     "entries are built without pronunciations");
    }
  }

  start = std::chrono::steady_clock::now();
  data::BuilderOptions builderOptions;
  data::BuiltDictionary built;
  data::ProgressFn onProgress = [progress](const char* step, std::size_t done, std::size_t total) {
    progress->Update(step, done, total);
  };
  // The facts, the GCIDE data and the pronouncing function all come together here. No output file
  // has been written so far, so a failure leaves the earlier ones in place, though without their
  // stamp.
  if (Status st = data::BuildDefaultDictionary(wordnet, &gcide, facts, pronounce, builderOptions,
                                               onProgress, &built);
      !st.ok())
    return st;
  result->buildSeconds = data::SecondsSince(start);

  // Files: the dictionary last, so that a finished dictionary always has its
  // sound list and notice beside it.
  start = std::chrono::steady_clock::now();
  progress->Update("Writing the dictionary", 0, 2);
  const std::string sourceText = FormatSource(built.source);
  std::string words;
  // Each word gets its own line, the last one included; with no words the file is empty.
  for (const std::string& w : built.soundWords) words += w + "\n";
  // The const reference gives its address the type const std::string*, like those of the other two
  // texts. The braced list below needs pairs of one type, which a plain &words would break.
  const std::string& soundList = words;
  const std::string notice = NoticeText(wordnet, gcide);
  for (const auto& [path, text] :
       {std::make_pair(&sourcePath, &sourceText), std::make_pair(&soundsPath, &soundList),
        std::make_pair(&noticePath, &notice)}) {
    // The first failed write ends the step before the dictionary and the stamp are reached.
    const Status written = WriteOutputFile(*path, text->data(), text->size());
    if (!written.ok()) return written;
  }
  progress->Update("Writing the dictionary", 1, 2);
  if (Status written = WriteDictionaryFile(built.source, DictWriterOptions(), dicPath);
      !written.ok())
    return written;
  progress->Update("Writing the dictionary", 2, 2);
  result->writeSeconds = data::SecondsSince(start);
  // Written only after all four files are done, so a matching stamp stands for a complete run. If
  // this write fails, the step reports an error although the data files are already there.
  if (!data::WriteStamp(stampPath, fingerprint))
    return Status::IoError("cannot write " + stampPath);
  result->stats = built.stats;
  result->dictionaryBytes = FileSize(dicPath);
  result->sourceBytes = sourceText.size();
  result->soundWords = built.soundWords.size();
  return Status::Ok();
}

// Prints the figures of a finished build to standard output. After an up-to-date run most of them
// would be blank, so the command below returns before calling it.
void PrintDictionaryStats(const DictionaryStepResult& r) {
  const data::BuildStats& s = r.stats;
  std::printf(
      "entries            %zu (WordNet %zu, common words from GCIDE %zu, capitalised homographs "
      "%zu)\n",
      s.entries, s.wordnetEntries, s.gcideOnlyEntries, s.homographSplits);
  std::printf(
      "names, phrases   %zu with entries of their own; %zu rarer lemmas held as phrases for room\n",
      s.commonNameEntries, s.heldForRoom);
  std::printf("text               %zu bytes (largest entry %s, %zu bytes)\n", s.textBytes,
              s.largestEntry.c_str(), s.largestEntryBytes);
  std::printf("senses             %zu\n", s.senses);
  std::printf("cross-references   %zu\n", s.crossReferences);
  std::printf("phrases            %zu, phrasal verbs %zu (%zu left out over the size budget)\n",
              s.phrases, s.phrasalVerbs, s.phrasesLeftOut);
  std::printf(
      "held lemmas        %zu under another entry, %zu among its synonyms, %zu left out without a "
      "fitting home\n",
      s.heldPhrases, s.heldAsSynonyms, s.leftOut);
  // The two counts before the semicolon belong together; the written phrases are counted apart
  // from them.
  std::printf("today's English    %zu new entries, %zu senses written; %zu written phrases\n",
              s.modernEntries, s.modernSenses, s.writtenPhrases);
  std::printf("derivatives        %zu\n", s.derivatives);
  std::printf("origins            %zu (%zu left out between homographs)\n", s.origins,
              s.originsUncertain);
  std::printf("pronunciations     %zu (and %zu parts of speech, %zu senses said otherwise)\n",
              s.pronunciations, s.heteronymParts, s.heteronymSenses);
  std::printf("word-index records %zu (%zu entry references)\n", s.indexRecords, s.indexReferences);
  std::printf("sounded words      %zu\n", s.sounds);
  std::printf("lexvra.dic         %zu bytes\n", r.dictionaryBytes);
  // The three times cover separate stretches of the step: loading the sources, building with its
  // pronunciations, and writing the files. Opening the pronouncer falls between the first two and
  // is not counted.
  std::printf("time               read %.1f s, build %.1f s, write %.1f s\n", r.loadSeconds,
              r.buildSeconds, r.writeSeconds);
}

// Turns the arguments into step options, runs the step and maps its outcome to an exit code. Data
// already up to date counts as success.
int RunDictionaryCommand(Args& args, const GlobalOptions& global) {
  DictionaryStepOptions options;
  bool missing = false;
  // One flag is shared by all the options that take a value and is tested once after the last of
  // them, so the message does not say which one lacked its value.
  args.TakeOption("--out", &options.outDir, &missing);
  options.force = args.TakeFlag("--force");
  // The switch is negative but the field positive, hence the inversion: pronunciations are made
  // unless the user turns them off.
  options.pronunciations = !args.TakeFlag("--no-pronunciations");
  args.TakeOption("--wordnet", &options.sources.wordnetDir, &missing);
  args.TakeOption("--sense-index", &options.sources.senseIndex, &missing);
  args.TakeOption("--gcide", &options.sources.gcide, &missing);
  args.TakeOption("--scowl", &options.sources.scowlDir, &missing);
  if (missing) return UsageError(global, "dictionary", "an option needs a value");
  // Has to come after all the takes above, since an option not yet taken would be reported as
  // unknown.
  if (!args.UnknownOption().empty())
    return UsageError(global, "dictionary", "unknown option " + args.UnknownOption());
  // The output folder is required and has no default here, and stray arguments are refused, so
  // nothing is built before the command line is fully understood.
  if (options.outDir.empty() || args.Count() != 0) return UsageError(global, "dictionary");
  data::StepProgress progress;
  DictionaryStepResult result;
  if (const Status st = RunDictionaryStep(options, &progress, &result); !st.ok()) {
    std::fprintf(stderr, "%s: %s\n", global.program.c_str(), st.message().c_str());
    return kExitFailure;
  }
  if (result.upToDate) {
    std::printf("%s/lexvra.dic is up to date\n", options.outDir.c_str());
    return kExitOk;
  }
  PrintDictionaryStats(result);
  return kExitOk;
}

}  // namespace lexvra::tool
