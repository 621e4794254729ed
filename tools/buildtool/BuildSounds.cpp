// lexvra-build sounds --words LIST --out FILE: synthesises the recorded
// pronunciations of a sounded word list into a sound file (SoundBuilder.h).
// lexvra-build sounds --check FILE: checks a sound file's layout.
#include "format/DataPath.h"
#include "tools/buildtool/BuildCommands.h"
#include "tools/common/OutputFile.h"
#include "tools/pron/SoundBuilder.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace lexvra::tool {
namespace {

// Progress on stderr: a percentage rewritten in place on a terminal, a line
// every ten per cent otherwise (logs stay short).
class Progress {
 public:
  // Descriptor 2 is stderr, where the progress goes, so redirecting stdout does not change the
  // style.
  explicit Progress(const char* step) : m_step(step), m_terminal(::isatty(2) != 0) {}
  void Update(std::size_t done, std::size_t total) {
    // A total of zero counts as finished, which also avoids a division by zero. The division
    // rounds down, so 199 of 200 shows 99% and 100% appears when the last one is done.
    int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    if (percent == m_last) return;
    // A pass is recognised by the percentage falling, since the callback carries nothing else to
    // tell passes apart. Setting m_last back to -1 lets the new pass show its own 0% on a
    // terminal.
    if (percent < m_last) {  // a new pass (at a faster speaking rate)
      Finish();
      std::fprintf(stderr, "%s: too large; again at a faster speaking rate\n", m_step);
      m_last = -1;
    }
    if (m_terminal) {
      std::fprintf(stderr, "\r%s: %3d%% (%zu/%zu)", m_step, percent, done, total);
    } else if (percent / 10 != m_last / 10) {
      // Comparing the tens prints one line when a new ten is reached, even after a jump: from 8%
      // to 23% gives a single line. With m_last at -1 the division gives 0, so nothing is logged
      // below 10%.
      std::fprintf(stderr, "%s: %d%% (%zu/%zu)\n", m_step, percent, done, total);
    }
    m_last = percent;
  }
  // Ends the line that is rewritten in place, so the next message starts on a line of its own. It
  // does nothing in a log or before the first update.
  void Finish() {
    if (m_terminal && m_last >= 0) std::fprintf(stderr, "\n");
  }

 private:
  // Not a copy: the text must outlive the object. RunSounds passes a literal.
  const char* m_step;
  bool m_terminal;
  // The last percentage seen, or -1 before the first update of a pass.
  int m_last = -1;
};

// Reads the whole file into memory, as the layout check works on one block of bytes. Nothing is
// written to the file.
int CheckFile(const std::string& path, const GlobalOptions& global) {
  std::string bytes;
  Status status = ReadWholeFile(path, &bytes);
  if (!status.ok()) return Fail(global, status);
  uint32_t count = 0;
  status =
      pron::CheckSoundFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &count);
  if (!status.ok()) {
    // The path is added here because CheckSoundFile is given bytes alone and cannot name the file.
    std::fprintf(stderr, "%s: %s: %s\n", global.program.c_str(), path.c_str(),
                 status.message().c_str());
    return kExitFailure;
  }
  std::printf("%s: %u sounds, %zu bytes\n", path.c_str(), count, bytes.size());
  return kExitOk;
}

}  // namespace

int RunSounds(Args& args, const GlobalOptions& global) {
  std::string checkPath;
  // The check is a mode of its own: it returns before the options of a build are looked at.
  if (args.TakeOption("--check", &checkPath)) {
    if (args.Count() != 0) return UsageError(global, "sounds");
    return CheckFile(checkPath, global);
  }
  std::string wordsPath;
  std::string outPath;
  std::string jobs;
  std::string rate;
  std::string bits;
  std::string wpm;
  bool missing = false;
  args.TakeOption("--words", &wordsPath, &missing);
  args.TakeOption("--out", &outPath, &missing);
  args.TakeOption("--jobs", &jobs, &missing);
  args.TakeOption("--rate", &rate, &missing);
  args.TakeOption("--bits", &bits, &missing);
  args.TakeOption("--wpm", &wpm, &missing);
  // One flag serves all six options and is read after the last of them, so the message cannot say
  // which one lacks its value.
  if (missing) return UsageError(global, "sounds", "an option needs a value");
  if (!args.UnknownOption().empty())
    return UsageError(global, "sounds", "unknown option " + args.UnknownOption());
  if (wordsPath.empty() || outPath.empty() || args.Count() != 0)
    return UsageError(global, "sounds");

  pron::SoundBuildOptions options;
  // An option left out keeps the default of SoundBuildOptions. atoi gives 0 for text that does not
  // begin with a number, and 0 lies outside all four ranges tested below, so "--rate fast" ends in
  // the usage error.
  if (!jobs.empty()) options.jobs = std::atoi(jobs.c_str());
  if (!rate.empty()) options.format.sampleRate = std::atoi(rate.c_str());
  if (!bits.empty()) options.format.bitsPerSample = std::atoi(bits.c_str());
  if (!wpm.empty()) options.wordsPerMinute = std::atoi(wpm.c_str());
  if (options.jobs < 1 ||
      (options.format.sampleRate != 11025 && options.format.sampleRate != 22050) ||
      (options.format.bitsPerSample != 4 && options.format.bitsPerSample != 8 &&
       options.format.bitsPerSample != 16) ||
      options.wordsPerMinute < 80 || options.wordsPerMinute > 450)
    return UsageError(
        global, "sounds",
        "--jobs must be 1 or more, --rate 11025 or 22050, --bits 4 (IMA ADPCM), 8 or 16, "
        "--wpm 80 to 450");

  std::vector<std::string> words;
  Status status = pron::ReadWordList(wordsPath, &words);
  if (!status.ok()) return Fail(global, status);
  // Refused before the synthesis, which takes minutes.
  status = CheckOutputPath(outPath, {wordsPath});
  if (!status.ok()) return Fail(global, status);
  Progress progress("sounds");
  // The callback holds a reference to the local progress, so options must not be used for a build
  // after this function returns.
  options.progress = [&progress](std::size_t done, std::size_t total) {
    progress.Update(done, total);
  };
  auto start = std::chrono::steady_clock::now();
  pron::SoundBuildStats stats;
  status = pron::BuildSoundFile(words, outPath, options, &stats);
  // Called before the status is looked at, so that an error message does not run on from the
  // unfinished progress line.
  progress.Finish();
  if (!status.ok()) {
    std::fprintf(stderr, "%s: sounds: %s\n", global.program.c_str(), status.message().c_str());
    return kExitFailure;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Samples divided by the sample rate give seconds: 1323000 samples at 22050 are 60 s of speech.
  // The words a minute come from stats and not from options, because the builder may have gone
  // over to a faster rate to keep the file small enough.
  std::fprintf(stderr,
               "sounds: %zu sounds (%zu silent), %.1f MB, %.1f s of speech at %d words a minute, "
               "written to %s in %.1f s\n",
               stats.sounds, stats.silent, stats.fileBytes / 1e6,
               static_cast<double>(stats.samples) / options.format.sampleRate, stats.wordsPerMinute,
               outPath.c_str(), seconds);
  return kExitOk;
}

}  // namespace lexvra::tool
