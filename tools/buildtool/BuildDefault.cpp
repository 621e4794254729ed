// lexvra-build default --out DIR: builds all the default data into DIR:
//   1. the dictionary (lexvra.dic, its source, the sounded-word list and the
//      sources' notices; BuildDictionary.h),
//   2. the games data (lexvra.gdb; lexvra-build gdb),
//   3. the recorded pronunciations (lexvra.snd; lexvra-build sounds), now,
//      in the background after everything else is ready, or not at all,
//   4. the reference documents (lxvpreli.pdf, lxvendma.pdf; lexvra-build docs).
// Each step keeps a stamp of its inputs beside its files (.lexvra-STEP.stamp)
// and runs only when its files are missing or its inputs changed; --force
// runs them all. The same packages give byte-identical files.
#include "format/DataPath.h"
#include "tools/buildtool/BuildCommands.h"
#include "tools/buildtool/BuildDictionary.h"
#include "tools/common/OutputFile.h"
#include "tools/data/DataSources.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

extern char** environ;

namespace lexvra::tool {
namespace {

// Part of the recordings' stamp: changes when the sound step would write
// other files from the same word list and espeak-ng data.
constexpr const char* kSoundsStepVersion = "sounds 3";

std::string SelfPath() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, std::size_t(n)) : std::string();
}

// path with its folders resolved (the current folder, "..", symbolic links),
// so that a stamp names a file the same way however the output folder was
// spelled: build/data and its absolute path are one folder. path as given
// when it cannot be resolved.
std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

// 64-bit FNV-1a of a file's bytes, in hex ("" when unreadable).
std::string ContentHash(const std::string& path) {
  std::string bytes;
  if (!wordlists::ReadWholeFile(path, "file", "", &bytes).ok()) return "";
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// Runs another lexvra-build command of this program in this process.
// Returns its exit status, or -1 when this build does not have it.
int RunBuildCommand(const std::string& name, std::vector<std::string> args) {
  GlobalOptions global;
  global.program = "lexvra-build";
  global.commands = &BuildCommands();
  const CommandInfo* c = FindCommand(global, name);
  if (!c) return -1;
  Args a(std::move(args));
  const int rc = c->run(a, global);
  std::fflush(stdout);
  return rc;
}

// Runs a lexvra-build command of this program in a process of its own and
// waits for it: the recordings must be made by a process that has not
// started espeak-ng, whose state from what it said before (the
// dictionary's pronunciations) would change every recording. Returns its
// exit status, or -1 when it cannot be started.
int RunFreshBuildCommand(const std::string& name, const std::vector<std::string>& args) {
  GlobalOptions global;
  global.program = "lexvra-build";
  global.commands = &BuildCommands();
  if (!FindCommand(global, name)) return -1;
  std::fflush(stdout);
  std::fflush(stderr);
  const std::string self = SelfPath();
  std::vector<std::string> argv = {self, name};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  pid_t pid = 0;
  if (self.empty() || posix_spawn(&pid, self.c_str(), nullptr, nullptr, cargv.data(), environ) != 0)
    return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitFailure;
}

struct StepTime {
  std::string name;
  std::string result;  // "built", "up to date", "skipped: ...", "in the background"
  double seconds = 0;
};

class DefaultBuild {
 public:
  DefaultBuild(std::string outDir, bool force) : m_dir(std::move(outDir)), m_force(force) {}

  Status Dictionary();
  Status Games();
  Status Docs();
  // mode: "now", "background" or "skip".
  Status Sounds(const std::string& mode);
  void Summary() const;

 private:
  std::string Path(const char* name) const { return m_dir + "/" + name; }
  std::string Stamp(const char* step) const {
    return m_dir + "/.lexvra-" + std::string(step) + ".stamp";
  }
  bool UpToDate(const char* step, const std::string& fingerprint,
                const std::vector<std::string>& outputs) const;
  // The steps that another lexvra-build command does. Current: true, with
  // `note` given and the step recorded as up to date, when UpToDate.
  // RunStep: runs the command; the stamp goes first, so that an interrupted
  // run is never taken for a finished one, and is written again once the
  // command has succeeded. A build without the command skips the step,
  // saying it has no `builder`.
  struct CommandStep {
    const char* step;   // the stamp's name: "games"
    const char* shown;  // the step in notes and the summary: "games"
    std::string fingerprint;
    std::chrono::steady_clock::time_point start;
  };
  bool Current(const CommandStep& step, const std::vector<std::string>& outputs,
               const std::string& note);
  // fresh: in a process of its own (RunFreshBuildCommand).
  Status RunStep(const CommandStep& step, const std::string& command, std::vector<std::string> args,
                 const char* builder, const std::string& failure, bool fresh = false);
  void Record(const std::string& step, const std::string& result,
              std::chrono::steady_clock::time_point start) {
    m_times.push_back({step, result, data::SecondsSince(start)});
  }

  std::string m_dir;
  bool m_force;
  data::SourcePaths m_sources;
  data::StepProgress m_progress;
  std::vector<StepTime> m_times;
};

bool DefaultBuild::UpToDate(const char* step, const std::string& fingerprint,
                            const std::vector<std::string>& outputs) const {
  if (m_force) return false;
  for (const std::string& o : outputs)
    if (!FileExists(o)) return false;
  return data::StampMatches(Stamp(step), fingerprint);
}

bool DefaultBuild::Current(const CommandStep& step, const std::vector<std::string>& outputs,
                           const std::string& note) {
  if (!UpToDate(step.step, step.fingerprint, outputs)) return false;
  m_progress.Note(step.shown, note);
  Record(step.shown, "up to date", step.start);
  return true;
}

Status DefaultBuild::RunStep(const CommandStep& step, const std::string& command,
                             std::vector<std::string> args, const char* builder,
                             const std::string& failure, bool fresh) {
  std::remove(Stamp(step.step).c_str());
  const int rc =
      fresh ? RunFreshBuildCommand(command, args) : RunBuildCommand(command, std::move(args));
  if (rc == -1) {
    m_progress.Note(step.shown, std::string("skipped: this build has no ") + builder);
    Record(step.shown, "skipped", step.start);
    return Status::Ok();
  }
  if (rc != kExitOk) return Status::IoError(failure + " (see above)");
  data::WriteStamp(Stamp(step.step), step.fingerprint);
  Record(step.shown, "built", step.start);
  return Status::Ok();
}

Status DefaultBuild::Dictionary() {
  const auto start = std::chrono::steady_clock::now();
  DictionaryStepOptions options;
  options.outDir = m_dir;
  options.sources = m_sources;
  options.force = m_force;
  DictionaryStepResult result;
  if (Status st = RunDictionaryStep(options, &m_progress, &result); !st.ok()) return st;
  if (result.upToDate) {
    m_progress.Note("dictionary", "lexvra.dic is up to date");
    Record("dictionary", "up to date", start);
  } else {
    PrintDictionaryStats(result);
    Record("dictionary", "built", start);
  }
  return Status::Ok();
}

Status DefaultBuild::Games() {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> files = data::SourceFiles(m_sources);
  files.push_back(SelfPath());
  const CommandStep step{"games", "games",
                         data::Fingerprint(files, data::SourcePackages(), "games"), start};
  const std::string out = Path("lexvra.gdb");
  if (Current(step, {out}, "lexvra.gdb is up to date")) return Status::Ok();
  m_progress.Note("games", "building lexvra.gdb");
  return RunStep(step, "gdb", {"--out", out}, "games data builder",
                 "the games data could not be built");
}

Status DefaultBuild::Docs() {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::string> files = data::SourceFiles(m_sources);
  for (const char* pkg : {"wordnet-base", "dict-gcide", "scowl", "espeak-ng"})
    files.push_back("/usr/share/doc/" + std::string(pkg) + "/copyright");
  // The documents state the dictionary's figures (entries, recordings).
  files.push_back(CanonicalPath(Path("lexvra.dic")));
  files.push_back(SelfPath());
  const CommandStep step{"docs", "documents",
                         data::Fingerprint(files, data::SourcePackages(), "docs"), start};
  if (Current(step, {Path("lxvpreli.pdf"), Path("lxvendma.pdf")},
              "lxvpreli.pdf and lxvendma.pdf are up to date"))
    return Status::Ok();
  m_progress.Note("documents", "writing lxvpreli.pdf and lxvendma.pdf");
  return RunStep(step, "docs", {"--out", m_dir}, "document builder",
                 "the reference documents could not be written");
}

Status DefaultBuild::Sounds(const std::string& mode) {
  const auto start = std::chrono::steady_clock::now();
  if (mode == "skip") {
    Record("recordings", "skipped", start);
    return Status::Ok();
  }
  const std::string list = Path("lexvra-sounds.txt");
  const std::string out = Path("lexvra.snd");
  if (!FileExists(list))
    return Status::NotFound("no sounded-word list " + list + ": build the dictionary first");
  std::string fingerprint =
      std::string("builder ") + kSoundsStepVersion + "\nwords " + ContentHash(list) + "\n";
  for (const char* pkg : {"espeak-ng-data", "libespeak-ng1"})
    fingerprint += "package " + std::string(pkg) + " " + data::PackageVersion(pkg) + "\n";
  const CommandStep step{"sounds", "recordings", fingerprint, start};
  if (Current(step, {out}, "lexvra.snd is up to date")) return Status::Ok();
  // One builder of the recordings at a time: a background build holds the lock.
  const std::string lockPath = Path(".lexvra-sounds.lock");
  int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) return Status::IoError("cannot create " + lockPath + ": " + std::strerror(errno));
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    if (mode != "now") {
      ::close(lock);
      m_progress.Note("recordings", "already being built by another process (see " +
                                        Path("lexvra-sounds.log") + ")");
      Record("recordings", "being built elsewhere", start);
      return Status::Ok();
    }
    // Wanted now: wait for the other build, which usually leaves nothing to do.
    m_progress.Note("recordings", "waiting for the build of the recordings that is running (see " +
                                      Path("lexvra-sounds.log") + ")");
    if (::flock(lock, LOCK_EX) != 0) {
      const int error = errno;
      ::close(lock);
      return Status::IoError("cannot lock " + lockPath + ": " + std::strerror(error));
    }
    if (Current(step, {out}, "lexvra.snd is up to date")) {
      ::close(lock);
      return Status::Ok();
    }
  }
  if (mode == "background") {
    // Runs this program again, detached, for the recordings and then the
    // documents (which count them); the dictionary works meanwhile, and
    // lexvra.snd appears, complete, when it is done.
    ::close(lock);
    const std::string self = SelfPath();
    const std::string log = Path("lexvra-sounds.log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    std::vector<std::string> argv = {self,     "default",     "--out",         m_dir,
                                     "--only", "sounds,docs", "--low-priority"};
    if (m_force) argv.push_back("--force");
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self.c_str(), &actions, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
      return Status::Unavailable(
          std::string("cannot start the background build of the recordings: ") + std::strerror(rc));
    }
    m_progress.Note("recordings", "being built in the background (process " + std::to_string(pid) +
                                      ", log " + log + "); lexvra.snd appears when it is complete");
    Record("recordings", "in the background", start);
    return Status::Ok();
  }
  // The lock is held until the stamp is written: a build waiting for it
  // then finds the recordings up to date.
  const Status built = RunStep(step, "sounds", {"--words", list, "--out", out}, "sound builder",
                               "the recordings could not be built", true);
  ::close(lock);
  return built;
}

void DefaultBuild::Summary() const {
  std::printf("\nstep          result               time\n");
  for (const StepTime& t : m_times)
    std::printf("%-13s %-20s %6.1f s\n", t.name.c_str(), t.result.c_str(), t.seconds);
  std::printf("\nfiles in %s\n", m_dir.c_str());
  std::size_t total = 0;
  for (const char* f : {"lexvra.dic", "lexvra.snd", "lexvra.gdb", "lxvpreli.pdf", "lxvendma.pdf",
                        "lexvra-sounds.txt", "lexvra-notice.txt", "lexvra-source.txt"}) {
    const std::string path = Path(f);
    if (!FileExists(path)) continue;
    const std::size_t size = FileSize(path);
    total += size;
    std::printf("  %-18s %12zu bytes\n", f, size);
  }
  std::printf("  %-18s %12zu bytes\n", "total", total);
}

}  // namespace

int RunDefault(Args& args, const GlobalOptions& global) {
  std::string outDir, only, sounds = "now";
  bool missing = false;
  args.TakeOption("--out", &outDir, &missing);
  args.TakeOption("--only", &only, &missing);
  args.TakeOption("--sounds", &sounds, &missing);
  const bool force = args.TakeFlag("--force");
  const bool lowPriority = args.TakeFlag("--low-priority");
  if (missing) return UsageError(global, "default", "an option needs a value");
  if (!args.UnknownOption().empty())
    return UsageError(global, "default", "unknown option " + args.UnknownOption());
  if (outDir.empty() || args.Count() != 0) return UsageError(global, "default");
  if (sounds != "now" && sounds != "background" && sounds != "skip")
    return UsageError(global, "default", "--sounds takes now, background or skip");
  const std::vector<std::string> steps = {"dictionary", "games", "sounds", "docs"};
  for (std::size_t begin = 0; !only.empty() && begin <= only.size();) {
    std::size_t end = only.find(',', begin);
    if (end == std::string::npos) end = only.size();
    const std::string step = only.substr(begin, end - begin);
    if (std::find(steps.begin(), steps.end(), step) == steps.end())
      return UsageError(global, "default",
                        "unknown step '" + step +
                            "' in --only (the steps are dictionary, games, "
                            "sounds and docs)");
    begin = end + 1;
  }
  auto wanted = [&](const char* step) {
    if (only.empty()) return true;
    return ("," + only + ",").find("," + std::string(step) + ",") != std::string::npos;
  };
  if (lowPriority) ::setpriority(PRIO_PROCESS, 0, 10);  // keep the desktop responsive

  const auto start = std::chrono::steady_clock::now();
  // Temporaries of earlier runs that were interrupted (their processes are
  // gone and no writer holds them).
  for (const char* name :
       {"lexvra.dic", "lexvra-source.txt", "lexvra-sounds.txt", "lexvra-notice.txt", "lexvra.gdb",
        "lexvra.snd", "lxvpreli.pdf", "lxvendma.pdf", ".lexvra-dictionary.stamp",
        ".lexvra-games.stamp", ".lexvra-sounds.stamp", ".lexvra-docs.stamp"})
    RemoveStaleTemporaries(outDir + "/" + name);
  DefaultBuild build(outDir, force);
  Status status;
  // The usable dictionary first; recordings last unless they run now.
  if (status.ok() && wanted("dictionary")) status = build.Dictionary();
  if (status.ok() && wanted("games")) status = build.Games();
  if (status.ok() && wanted("sounds") && sounds == "now") status = build.Sounds("now");
  if (status.ok() && wanted("docs")) status = build.Docs();
  if (status.ok() && wanted("sounds") && sounds != "now") status = build.Sounds(sounds);
  if (!status.ok()) {
    std::fprintf(stderr, "%s: default: %s\n", global.program.c_str(), status.message().c_str());
    return kExitFailure;
  }
  build.Summary();
  std::printf("default data ready in %s after %.1f s\n", outDir.c_str(), data::SecondsSince(start));
  return kExitOk;
}

}  // namespace lexvra::tool
