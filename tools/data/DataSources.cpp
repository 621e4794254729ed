/*
 * Gathers the open word data the dictionary is built from and helps to tell whether that data has
 * changed. One part checks that input files exist and reads them into a single WordFacts. Another
 * turns the builder version, the package versions and the files' sizes and times into a text,
 * which is stored as a stamp and later compared byte for byte; the package versions come from
 * running dpkg-query as a child process. A progress printer, which remembers its last step and
 * percentage, reports to a terminal or a log.
 */
#include "tools/data/DataSources.h"

#include "tools/common/OutputFile.h"
#include "tools/data/AccentedWords.h"
#include "tools/data/FunctionWords.h"
#include "tools/wordlists/HunspellOffensive.h"
#include "tools/wordlists/Scowl.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

// POSIX leaves it to the program to declare environ; the spawn below passes it on so that the
// child gets this process's environment.
extern char** environ;

namespace lexvra::data {
namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

const std::vector<std::string>& SourcePackages() {
  static const std::vector<std::string> packages = {"wordnet-base", "wordnet-sense-index",
                                                    "dict-gcide", "scowl", "hunspell-en-us"};
  return packages;
}

Status CheckSources(const SourcePaths& paths) {
  struct Need {
    std::string path;
    const char* package;
  };
  const Need needs[] = {
      {paths.wordnetDir + "/data.noun", "wordnet-base"},
      {paths.wordnetDir + "/data.verb", "wordnet-base"},
      {paths.wordnetDir + "/data.adj", "wordnet-base"},
      {paths.wordnetDir + "/data.adv", "wordnet-base"},
      {paths.wordnetDir + "/noun.exc", "wordnet-base"},
      {paths.senseIndex, "wordnet-sense-index"},
      {paths.gcide, "dict-gcide"},
      {paths.scowlDir + "/english-words.10", "scowl"},
      {paths.hunspellAff, "hunspell-en-us"},
      {paths.hunspellDic, "hunspell-en-us"},
  };
  std::string missing;
  // A set, so that a package lacking several files is named once in the install command: without
  // data.noun and data.verb the list has two lines, but wordnet-base appears once.
  std::set<std::string> packages;
  for (const Need& n : needs) {
    if (Exists(n.path)) continue;
    missing += "  " + n.path + " (package " + n.package + ")\n";
    packages.insert(n.package);
  }
  if (missing.empty()) return Status::Ok();
  std::string list;
  for (const std::string& p : packages) list += (list.empty() ? "" : " ") + p;
  return Status::NotFound("the open data of the default dictionary is missing:\n" + missing +
                          "install it with: sudo apt-get install " + list +
                          " (or run scripts/install-deps.sh)");
}

std::vector<std::string> SourceFiles(const SourcePaths& paths) {
  std::vector<std::string> files;
  for (const char* f : {"data.noun", "data.verb", "data.adj", "data.adv", "noun.exc", "verb.exc",
                        "adj.exc", "adv.exc", "index.noun", "index.verb", "index.adj", "index.adv"})
    files.push_back(paths.wordnetDir + "/" + f);
  files.push_back(paths.senseIndex);
  files.push_back(paths.gcide);
  files.push_back(paths.hunspellAff);
  files.push_back(paths.hunspellDic);
  std::vector<wordlists::ScowlFile> scowl;
  if (wordlists::ListScowlFiles(paths.scowlDir, &scowl).ok())
    for (const wordlists::ScowlFile& f : scowl) files.push_back(f.path);
  return files;
}

// Stops at the first source that fails and leaves facts partly filled, so they are complete only
// after an Ok status. A null offensive skips the offensive words and leaves facts->offensive as it
// was.
Status LoadWordFacts(const SourcePaths& paths, const WordNetDb& wordnet, WordFacts* facts,
                     std::set<std::string>* offensive) {
  wordlists::ScowlOptions options;
  options.dir = paths.scowlDir;
  // Every spelling of ordinary words, capitalised words and contractions.
  options.categories = {"english-words",  "american-words", "british-words",       "english-upper",
                        "american-upper", "british-upper",  "english-contractions"};
  options.maxLevel = 95;
  wordlists::ScowlWordMap words;
  Status st = wordlists::ReadScowlWords(options, &words);
  if (!st.ok()) return st;
  facts->scowlLevel.clear();
  facts->scowlLevel.reserve(words.size());
  for (const auto& [word, entry] : words) facts->scowlLevel.emplace(word, entry.level);
  // Needs the finished scowlLevel, since an accented word is kept or dropped by comparing its
  // level with that of its plain spelling.
  facts->accented = FindAccentedSpellings(facts->scowlLevel);
  wordlists::ScowlOptions abbreviations = options;
  abbreviations.categories = {"english-abbreviations"};
  abbreviations.maxLevel = 50;
  words.clear();
  st = wordlists::ReadScowlWords(abbreviations, &words);
  if (!st.ok()) return st;
  facts->abbreviationLevel.clear();
  for (const auto& [word, entry] : words) facts->abbreviationLevel.emplace(word, entry.level);

  std::vector<wordlists::SpellingPair> pairs;
  st = wordlists::ReadScowlSpellingPairs(paths.scowlDir, 95, &pairs);
  if (!st.ok()) return st;
  facts->spellingPairs.clear();
  for (const wordlists::SpellingPair& p : pairs)
    facts->spellingPairs.emplace_back(p.british, p.american);

  facts->exceptions.clear();
  for (int p = 0; p < kWnPosCount; ++p)
    for (const auto& [form, base] : wordnet.Exceptions(WnPos(p)))
      facts->exceptions.push_back({form, base, WnPos(p)});
  // Holds a reference to wordnet, not a copy, so the database has to outlive every call made
  // through facts.
  facts->isLemmaOrInflection = [&wordnet](const std::string& word) {
    return wordnet.IsLemmaOrInflection(word);
  };
  st = ParseFunctionWords(BuiltInFunctionWords(), &facts->writtenParts);
  if (!st.ok()) return st;
  st = ParseFunctionWords(BuiltInModernEnglish(), &facts->modernParts);
  if (!st.ok()) return st;

  if (offensive) {
    offensive->clear();
    st = wordlists::ReadHunspellOffensive(paths.hunspellAff, paths.hunspellDic, offensive);
    if (!st.ok()) return st;
    for (const std::string& w : wordnet.OffensiveLemmas()) offensive->insert(w);
    for (const std::string& w : *offensive) facts->offensive.insert(w);
  }
  return Status::Ok();
}

std::string PackageVersion(const std::string& package) {
  // Only a package name reaches dpkg-query, and no shell runs between.
  if (package.empty() || package.front() == '-' ||
      package.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789+-.") != std::string::npos)
    return "";
  int pipeEnds[2];
  // Close-on-exec keeps the child from inheriting the raw pipe ends; the copy that dup2 makes as
  // its descriptor 1 lacks the flag and stays open.
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"dpkg-query", "--show",        "--showformat=${Version}",
                        "--",         package.c_str(), nullptr};
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, "dpkg-query", &actions, nullptr,
                                     const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  // The parent's write end has to be closed by now: while it stayed open, read would never report
  // the end of the output and the loop would hang.
  std::string version;
  if (spawned == 0) {
    char buffer[256];
    for (;;) {
      const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Past the cap the loop goes on reading but drops the bytes, so that the child does not
      // block on a full pipe. The last append may pass the cap: 4095 bytes held plus 256 read give
      // 4351.
      if (version.size() < 4096) version.append(buffer, std::size_t(n));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The output counts only after a normal exit with code 0; otherwise the version is empty, the
    // same result as for a failed spawn.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) version.clear();
  }
  ::close(pipeEnds[0]);
  return version;
}

// Lines follow the order of the arguments, so the same files in another order give a different
// text. A missing file still gets a line, which makes its later arrival change the fingerprint.
std::string Fingerprint(const std::vector<std::string>& files,
                        const std::vector<std::string>& packages,
                        const std::string& builderVersion) {
  std::ostringstream out;
  out << "builder " << builderVersion << "\n";
  for (const std::string& p : packages) out << "package " << p << " " << PackageVersion(p) << "\n";
  for (const std::string& f : files) {
    struct stat st;
    if (::stat(f.c_str(), &st) == 0)
      out << "file " << f << " " << st.st_size << " " << st.st_mtime << "\n";
    else
      out << "file " << f << " missing\n";
  }
  return out.str();
}

bool StampMatches(const std::string& stampPath, const std::string& fingerprint) {
  std::ifstream in(stampPath, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str() == fingerprint;
}

Status WriteFileAtomically(const std::string& path, const std::string& bytes) {
  return WriteOutputFile(path, bytes.data(), bytes.size());
}

bool WriteStamp(const std::string& stampPath, const std::string& fingerprint) {
  return WriteFileAtomically(stampPath, fingerprint).ok();
}

StepProgress::StepProgress(std::FILE* out) : StepProgress(out, ::isatty(::fileno(out)) != 0) {}

StepProgress::StepProgress(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal) {}

// Expects done to be at most total, since the bar's dots are counted as kWidth - filled in an
// unsigned type. A step with a total of 0 counts as finished.
void StepProgress::Update(const char* step, std::size_t done, std::size_t total) {
  std::fflush(stdout);
  const int percent = total == 0 ? 100 : int(done * 100 / total);
  const bool newStep = m_step != step;
  if (!newStep && percent == m_lastPercent) return;
  if (m_terminal) {
    constexpr int kWidth = 30;
    // Rounds down, so that the bar is full only at 100%: 50% gives 15 marks and 15 dots, 99% gives
    // 29 marks and one dot.
    const int filled = percent * kWidth / 100;
    std::string bar(std::size_t(filled), '#');
    bar.append(std::size_t(kWidth - filled), '.');
    // An unfinished bar has no line end yet; without this the carriage return of the new step
    // would write over it.
    if (newStep && m_lineOpen) std::fputc('\n', m_out);
    std::fprintf(m_out, "\r%-28s [%s] %3d%%", step, bar.c_str(), percent);
    m_lineOpen = true;
    if (percent == 100) {
      std::fputc('\n', m_out);
      m_lineOpen = false;
    }
  } else if (newStep || percent / 25 != m_lastPercent / 25) {
    // A log gets a line only at a new step or on entering another quarter: 24 to 25 prints, 25 to
    // 49 does not, and 24 to 80 prints once.
    std::fprintf(m_out, "%s: %d%%\n", step, percent);
  }
  std::fflush(m_out);
  m_step = step;
  m_lastPercent = percent;
}

void StepProgress::Note(const std::string& step, const std::string& text) {
  std::fflush(stdout);  // the steps' reports on stdout come before the next note
  if (m_lineOpen) std::fputc('\n', m_out);
  m_lineOpen = false;
  std::fprintf(m_out, "%s: %s\n", step.c_str(), text.c_str());
  std::fflush(m_out);
  // Forgets the step, so that the next Update counts as a new one and prints even at the same
  // percentage.
  m_step.clear();
  m_lastPercent = -1;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace lexvra::data
