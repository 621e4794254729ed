// Builds lexvra.snd (SoundFile.h) by synthesising every word of the sounded
// word list with espeak-ng, in this process (never one process per word).
// Command: lexvra-build sounds --words LIST --out FILE [--jobs N]
//
// The sounded word list: a UTF-8 text file, one word per line (LF or CRLF),
// sound number i being the word on line i counted from 0. Every line is a
// sound, so the numbers stay put: an empty line gives a WAVE image without
// samples. The dictionary builder writes it beside the dictionary and puts
// sound i in the entries as {eb#i#word}.
#pragma once

#include "tools/pron/SoundFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lexvra::pron {

// Reads a sounded word list (see above); a final line without LF counts, a
// final empty line after the last LF does not. kNotFound when it cannot be
// read.
Status ReadWordList(const std::string& path, std::vector<std::string>* words);

struct SoundBuildOptions {
  // Of every image: IMA ADPCM (4 bits a sample) at espeak-ng's own
  // 22,050 Hz keeps about 38,000 words at the normal speaking rate within
  // 300 MB; 8-bit PCM at 11,025 Hz takes as many bytes for half the rate.
  WaveFormat format{22050, 4};
  int jobs = 2;  // worker processes (1 synthesises in this process)
  std::string voice = "en-gb";
  int wordsPerMinute = 175;  // speaking rate (espeak-ng's normal rate)
  // Only when the file would pass maxFileBytes at the chosen rate:
  // synthesise at faster rates (200, 225, 250, 280 words a minute) until it
  // fits; a sample of every 50th word picks the first rate likely to fit,
  // so usually one full pass is made.
  bool fasterToFit = true;
  uint64_t maxFileBytes = 300000000;  // 300 MB; kTooLarge above this
  // Called now and then with the words done so far and the total (from the
  // calling process only). May be empty.
  std::function<void(std::size_t done, std::size_t total)> progress;
};

struct SoundBuildStats {
  std::size_t sounds = 0;
  std::size_t silent = 0;  // words that gave no samples
  uint64_t fileBytes = 0;
  uint64_t samples = 0;    // total samples written, all sounds
  int wordsPerMinute = 0;  // the speaking rate that fitted
};

// Synthesises words[i] as sound i, trims its silence, brings it to a
// common peak level, makes its WAVE image and writes the whole file to
// outPath atomically (a reader never sees a half-written file; the old file
// stays until the new one is complete). The words are synthesised in fixed
// chunks of a few hundred, each by a fresh worker process forked from this
// one, up to jobs at a time; this process does not start espeak-ng itself.
// (If it has already, forking is still safe: in the synchronous mode used
// here the library's helper thread only waits on a condition and holds no
// lock, and the workers never shut the library down; but each worker then
// starts from the state of what this process said, so the recordings differ:
// lexvra-build default makes them in a process of its own.) The output
// depends only on the words, the format and the espeak-ng data, not on jobs.
// kUnavailable without espeak-ng or the voice; kLimit over maxFileBytes
// even at the fastest rate (nothing written); kIoError when a file cannot
// be written.
Status BuildSoundFile(const std::vector<std::string>& words, const std::string& outPath,
                      const SoundBuildOptions& options, SoundBuildStats* stats);

}  // namespace lexvra::pron
