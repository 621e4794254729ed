// lexvra-cli render N ...: starts lexvra-render, the program that draws;
// lexvra-cli export-cards ...: starts lexvra-cards, which writes flashcards.
// lexvra-cli sound N -o FILE.wav: writes pronunciation N of lexvra.snd.
#include "format/DataPath.h"
#include "presentation/SoundReader.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/CliDictionary.h"
#include "tools/common/Command.h"
#include "tools/common/OutputFile.h"
#include "tools/pron/SoundFile.h"

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace lexvra::tool {
namespace {

// A helper program beside this program (the build tree), else in the folder
// that cmake --install puts it in, relative to this program's own folder
// (LEXVRA_HELPER_DIR, for example ../libexec/lexvra); "" when neither holds
// it.
std::string HelperProgramPath(const std::string& name) {
  char self[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  self[n] = '\0';
  std::string folder(self);
  folder.erase(folder.rfind('/') + 1);
  for (const std::string& candidate : {folder + name, folder + LEXVRA_HELPER_DIR "/" + name})
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  return "";
}

// Runs the helper program `name` with this command line (the global options,
// `command` and its arguments), so that it reads and reports it as this
// program would; its exit status is the command's. Returns only when it
// cannot be started.
int RunHelperProgram(const std::string& name, const char* command, Args& args,
                     const GlobalOptions& global) {
  const std::string program = HelperProgramPath(name);
  if (program.empty()) {
    std::fprintf(stderr, "%s: %s needs %s, which is not installed beside %s or in %s\n",
                 global.program.c_str(), command, name.c_str(), global.program.c_str(),
                 LEXVRA_HELPER_DIR);
    return kExitFailure;
  }
  std::vector<std::string> words = {program};
  if (!global.dictPath.empty()) words.insert(words.end(), {"--dict", global.dictPath});
  words.push_back(command);
  words.insert(words.end(), args.Positional().begin(), args.Positional().end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(stdout);
  ::execv(program.c_str(), argv.data());
  const int error = errno;
  std::fprintf(stderr, "%s: cannot start %s: %s\n", global.program.c_str(), program.c_str(),
               std::strerror(error));
  return kExitFailure;
}

}  // namespace

int RunRenderProgram(Args& args, const GlobalOptions& global) {
#ifndef LEXVRA_HAVE_RENDER
  std::fprintf(stderr, "%s: render needs the glyph library, which this build leaves out\n",
               global.program.c_str());
  (void)args;
  return kExitFailure;
#else
  return RunHelperProgram("lexvra-render", "render", args, global);
#endif
}

int RunCardsProgram(Args& args, const GlobalOptions& global) {
  return RunHelperProgram("lexvra-cards", "export-cards", args, global);
}

int RunSound(Args& args, const GlobalOptions& global) {
  const char* const cmd = "sound";
  std::string output, path;
  bool missing = false;
  if (!args.TakeOption("-o", &output, &missing) && !args.TakeOption("--out", &output, &missing))
    return UsageError(global, cmd, missing ? "-o needs a file name" : "no output file given");
  if (!args.TakeOption("--snd", &path, &missing) && missing)
    return UsageError(global, cmd, "--snd needs a file name");
  if (!args.UnknownOption().empty())
    return UsageError(global, cmd, "unknown option " + args.UnknownOption());
  long long n = 0;
  if (args.Count() != 1 || !ParseBoundedNumber(args[0], 0, 0xFFFFFFFFll, &n))
    return UsageError(global, cmd, "the sound is a number");
  // As the window finds it: beside the dictionary (--dict FILE or the one
  // found on the data path), then on the data path.
  if (path.empty()) {
    const std::string dict = DictionaryPath(global);
    const std::size_t slash = dict.rfind('/');
    const std::string beside =
        (slash == std::string::npos ? std::string() : dict.substr(0, slash + 1)) + "lexvra.snd";
    path = !dict.empty() && FileExists(beside) ? beside : FindDataFile("lexvra.snd");
  }
  if (path.empty()) {
    std::fprintf(stderr,
                 "%s: lexvra.snd not found beside the dictionary or on the data path; use --snd "
                 "FILE\n",
                 global.program.c_str());
    return kExitDictionary;
  }
  // Refused before anything is read: never overwrite the sound file itself.
  Status written = CheckOutputPath(output, {path});
  if (!written.ok()) return Fail(global, written);
  std::vector<uint8_t> sound;
  const SoundReadStatus status = ReadSound(path, n, &sound);
  if (status == SoundReadStatus::NoSuchSound) {
    const long long count = static_cast<long long>(SoundCount(path));
    const std::string holds =
        count > 0 ? "it holds sounds 0 to " + std::to_string(count - 1) : "it holds no sounds";
    std::fprintf(stderr, "%s: no sound %lld in %s; %s\n", global.program.c_str(), n, path.c_str(),
                 holds.c_str());
    return kExitNothingFound;
  }
  if (status != SoundReadStatus::Ok) {
    std::fprintf(stderr, "%s: '%s': %s\n", global.program.c_str(), path.c_str(),
                 SoundReadStatusText(status));
    return kExitDictionary;
  }
  pron::WaveInfo wave;
  if (!pron::ParseWaveImage(sound.data(), sound.size(), &wave).ok()) {
    std::fprintf(stderr, "%s: sound %lld of '%s' is not a WAVE image (a damaged sound file)\n",
                 global.program.c_str(), n, path.c_str());
    return kExitDictionary;
  }
  written = WriteOutputFile(output, sound.data(), sound.size(), {path});
  if (!written.ok()) return Fail(global, written);
  std::printf("%s: sound %lld, %zu bytes\n", output.c_str(), n, sound.size());
  return kExitOk;
}

}  // namespace lexvra::tool
