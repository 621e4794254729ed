// Where the default dictionary's open data lives (the Debian packages that
// install it), loading the word-list facts the builder needs, build stamps
// that tell whether a built file is up to date, and progress display for
// long steps. Platform-free; nothing throws.
#pragma once

#include "tools/data/DictionaryBuilder.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace lexvra::data {

struct SourcePaths {
  std::string wordnetDir = "/usr/share/wordnet";              // wordnet-base
  std::string senseIndex = "/usr/share/wordnet/index.sense";  // wordnet-sense-index
  std::string gcide = "/usr/share/dictd/gcide.dict.dz";       // dict-gcide
  std::string scowlDir = "/usr/share/dict/scowl";             // scowl
  std::string hunspellAff = "/usr/share/hunspell/en_US.aff";  // hunspell-en-us
  std::string hunspellDic = "/usr/share/hunspell/en_US.dic";
};

// The Debian packages the default data is built from.
const std::vector<std::string>& SourcePackages();

// Checks that every source is present. On failure returns kNotFound with a
// message naming each missing file and the package to install.
Status CheckSources(const SourcePaths& paths);

// The input files of the dictionary (for stamps).
std::vector<std::string> SourceFiles(const SourcePaths& paths);

// Reads SCOWL's levels and spelling pairs and the offensive words
// (hunspell's and WordNet's), and takes WordNet's exception lists and lemma
// test from wordnet (loaded already; it must outlive facts, whose lemma test
// reads it). The failing reader's status, naming the package, on failure.
Status LoadWordFacts(const SourcePaths& paths, const WordNetDb& wordnet, WordFacts* facts,
                     std::set<std::string>* offensive);

// A description of the inputs of a build step: one line per file (path,
// size, modification time), the installed versions of the packages named,
// and the builder's own version string. Two equal fingerprints mean the
// step would produce the same files.
std::string Fingerprint(const std::vector<std::string>& files,
                        const std::vector<std::string>& packages,
                        const std::string& builderVersion);

// Installed version of a Debian package, as dpkg-query reports it ("" for
// a package that is not installed, or without dpkg).
std::string PackageVersion(const std::string& package);

// True when the stamp file holds exactly fingerprint.
bool StampMatches(const std::string& stampPath, const std::string& fingerprint);
// Writes the stamp atomically. False on failure.
bool WriteStamp(const std::string& stampPath, const std::string& fingerprint);

// Writes bytes to path through OutputFile: atomically over a regular file
// or a missing path, written through to a device or a FIFO, refused for a
// directory. kIoError naming path (never its temporary file) with the
// system's reason on failure.
Status WriteFileAtomically(const std::string& path, const std::string& bytes);

// Shows the progress of long steps on stderr: on a terminal a bar with the
// step's name and a percentage rewritten in place; otherwise plain lines
// (the step's start, every quarter, its end) so logs stay short.
class StepProgress {
 public:
  explicit StepProgress(std::FILE* out = stderr);
  StepProgress(std::FILE* out, bool terminal);
  void Update(const char* step, std::size_t done, std::size_t total);
  // Ends the current line (terminal) and prints "step: text".
  void Note(const std::string& step, const std::string& text);
  bool IsTerminal() const { return m_terminal; }

 private:
  std::FILE* m_out;
  bool m_terminal;
  std::string m_step;
  int m_lastPercent = -1;
  bool m_lineOpen = false;
};

// Seconds elapsed since start.
double SecondsSince(std::chrono::steady_clock::time_point start);

}  // namespace lexvra::data
