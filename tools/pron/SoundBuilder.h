// Builds lexvra.snd (SoundFile.h) by synthesising every word of the sounded
// word list with espeak-ng, in this process (never one process per word).
// Command: lexvra-build sounds --words LIST --out FILE [--jobs N]
//
// The sounded word list: a UTF-8 text file, one word per line (LF or CRLF),
// sound number i being the word on line i counted from 0. Every line is a
// sound, so the numbers stay put: an empty line gives a WAVE image without
// samples. The dictionary builder writes it beside the dictionary and puts
// sound i in the entries as {ea#i#word}.
#pragma once

#include "SoundFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lexvra::pron {

// Reads a sounded word list (see above); a final line without LF counts, a
// final empty line after the last LF does not. kNotFound when it cannot be
// read.
[[nodiscard]] SoundStatus ReadWordList(const std::string& path, std::vector<std::string>* words,
                                       std::string* error);

struct SoundBuildOptions {
  WaveFormat format;          // of every image
  int jobs = 2;               // worker processes (1 synthesises in this process)
  std::string voice = "en-gb";
  uint64_t maxFileBytes = 200ull * 1024 * 1024;  // kTooLarge above this
  // Called now and then with the words done so far and the total (from the
  // calling process only). May be empty.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

struct SoundBuildStats {
  std::size_t sounds = 0;
  std::size_t silent = 0;       // words that gave no samples
  uint64_t fileBytes = 0;
  uint64_t samples = 0;         // total samples written, all sounds
};

// Synthesises words[i] as sound i, trims its silence, makes its WAVE image
// and writes the whole file to outPath atomically (a reader never sees a
// half-written file; the old file stays until the new one is complete).
// With jobs > 1 the words are split into contiguous parts, each synthesised
// by a forked worker process (espeak-ng runs in its synchronous mode, which
// starts no threads, so forking is safe whether or not this process has used
// it already); the output does not depend on jobs.
// Deterministic for the same espeak-ng data. kUnavailable without
// espeak-ng or the voice; kTooLarge over maxFileBytes (nothing written).
[[nodiscard]] SoundStatus BuildSoundFile(const std::vector<std::string>& words,
                                         const std::string& outPath,
                                         const SoundBuildOptions& options, SoundBuildStats* stats,
                                         std::string* error);

} // namespace lexvra::pron
