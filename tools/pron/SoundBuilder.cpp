// Synthesis of the sound file.
//
// espeak-ng carries state from one utterance to the next (the phase of the
// voice's pitch and its flutter), so a word's samples depend a little on
// what the same process said before it. To make the file depend on nothing
// but the word list, the list is cut into chunks of kChunkWords words and
// every chunk is synthesised by a fresh worker process forked from this
// one, which never starts espeak-ng itself: a chunk always starts from the
// library's initial state. Up to `jobs` workers run at a time, each writing
// its chunk's WAVE images, concatenated, to a part file; this process then
// writes the offset table and copies the parts after it, in order, into a
// temporary file that is renamed over the output at the end.
#include "tools/pron/SoundBuilder.h"
#include "format/Endian.h"

#include "tools/common/OutputFile.h"
#include "tools/pron/Pronouncer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace lexvra::pron {
namespace {

// Written by a worker, read by this process (an anonymous shared mapping
// survives fork): progress and figures of one chunk.
struct ChunkShared {
  std::atomic<uint64_t> done;
  std::atomic<uint64_t> bytes;
  std::atomic<uint64_t> samples;
  std::atomic<uint64_t> silent;
};

constexpr int kWorkerOk = 0;
constexpr int kWorkerUnavailable = 3;
constexpr int kWorkerIoError = 4;
constexpr int kWorkerTooLarge = 5;

// Words per chunk: a fresh process and espeak-ng start (a few milliseconds)
// per chunk is nothing beside the chunk's synthesis. Changing it changes
// the output's bytes.
constexpr std::size_t kChunkWords = 400;

// Trimming: samples below kSilence (-38 dB) count as silence; the sound
// keeps kLeadMs before its first loud sample for the attack of a plosive
// and kTailMs after the last for the fading end.
constexpr int kSilence = 400;
constexpr int kLeadMs = 5;
constexpr int kTailMs = 25;

// Every kSampleStep-th word makes the sample that estimates the file size.
constexpr std::size_t kSampleStep = 50;

// Raises (or lowers) the level so the loudest sample is about -1 dB of full
// scale: every sound plays equally loud, and coarse samples (ADPCM codes,
// 8 bits) lose less to rounding. The gain is capped so a near-silent sound does not become noise.
void Normalise(std::vector<int16_t>* samples) {
  int peak = 0;
  for (int16_t s : *samples) peak = std::max(peak, std::abs(int{s}));
  if (peak == 0) return;
  double gain = std::min(29000.0 / peak, 4.0);
  for (int16_t& s : *samples) {
    long v = std::lround(s * gain);
    s = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
  }
}

// Writes all of [data, data + size) to fd; false on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// In a worker: synthesises words [begin, end) into the part file; returns a
// kWorker code.
int RunChunk(const std::vector<std::string>& words, std::size_t begin, std::size_t end,
             const std::string& partPath, const SoundBuildOptions& options, int wordsPerMinute,
             ChunkShared* shared) {
  Pronouncer pronouncer;
  if (!pronouncer.Open(options.voice).ok() || !pronouncer.SetRate(wordsPerMinute).ok())
    return kWorkerUnavailable;
  int fd = ::open(partPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return kWorkerIoError;
  std::string batch;
  int result = kWorkerOk;
  for (std::size_t i = begin; i < end; ++i) {
    Speech speech;
    const Status status = pronouncer.Speak(words[i], &speech);
    if (status.code() == Status::Code::kUnavailable || status.code() == Status::Code::kUsage) {
      result = kWorkerUnavailable;
      break;
    }
    int rate = speech.sampleRate > 0 ? speech.sampleRate : 2 * options.format.sampleRate;
    TrimSilence(&speech.samples, rate, kSilence, kLeadMs, kTailMs);
    if (speech.samples.empty()) shared->silent.fetch_add(1);
    Normalise(&speech.samples);
    std::string image = MakeWaveImage(speech.samples, rate, options.format);
    std::size_t written = speech.samples.size();
    if (rate == 2 * options.format.sampleRate) written = (written + 1) / 2;
    shared->samples.fetch_add(written);
    shared->bytes.fetch_add(image.size());
    batch += image;
    if (batch.size() >= (1u << 20)) {
      if (!WriteAll(fd, batch.data(), batch.size())) {
        result = kWorkerIoError;
        break;
      }
      batch.clear();
    }
    shared->done.fetch_add(1);
  }
  if (result == kWorkerOk && !WriteAll(fd, batch.data(), batch.size())) result = kWorkerIoError;
  if (::close(fd) != 0 && result == kWorkerOk) result = kWorkerIoError;
  return result;
}

// The sizes of the WAVE images in a part file, read from their RIFF
// headers. False when the file does not hold exactly count whole images.
bool ImageSizes(const std::string& partPath, std::size_t count, std::vector<uint32_t>* sizes) {
  int fd = ::open(partPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  off_t fileSize = ::lseek(fd, 0, SEEK_END);
  uint64_t pos = 0;
  bool ok = fileSize >= 0;
  for (std::size_t i = 0; ok && i < count; ++i) {
    uint8_t header[8];
    ok =
        ::pread(fd, header, 8, static_cast<off_t>(pos)) == 8 && std::memcmp(header, "RIFF", 4) == 0;
    if (!ok) break;
    const uint32_t size = LoadLE32(header + 4) + 8;
    sizes->push_back(size);
    pos += size;
  }
  ::close(fd);
  return ok && pos == static_cast<uint64_t>(fileSize);
}

Status AppendFile(OutputFile* out, const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Status::IoError("cannot read " + path + ": " + std::strerror(errno));
  std::vector<char> buffer(1 << 20);
  Status status;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) status = Status::IoError("cannot read " + path + ": " + std::strerror(errno));
    if (n <= 0) break;
    status = out->Write(buffer.data(), static_cast<std::size_t>(n));
    if (!status.ok()) break;
  }
  ::close(fd);
  return status;
}

Status StatusOfWorker(int code) {
  switch (code) {
    case kWorkerOk:
      return Status::Ok();
    case kWorkerUnavailable:
      return Status::Unavailable(
          "espeak-ng or its voice is missing (install espeak-ng and libespeak-ng-dev)");
    case kWorkerTooLarge:
      return Status::Limit("the sound file would pass its size limit");
    default:
      return Status::IoError("a synthesis worker could not write its part file");
  }
}

// One synthesis pass over a word list at one speaking rate: chunk c of the
// words (kChunkWords each) goes to parts[c]. kTooLarge as soon as the images
// pass byteBudget in all.
Status SynthesiseChunks(const std::vector<std::string>& words,
                        const std::vector<std::string>& parts, const SoundBuildOptions& options,
                        std::size_t jobs, int wordsPerMinute, uint64_t byteBudget,
                        ChunkShared* shared) {
  const std::size_t chunks = parts.size();
  for (std::size_t c = 0; c < chunks; ++c) {
    shared[c].done.store(0);
    shared[c].bytes.store(0);
    shared[c].samples.store(0);
    shared[c].silent.store(0);
  }
  auto sum = [&](std::atomic<uint64_t> ChunkShared::*field) {
    uint64_t total = 0;
    for (std::size_t c = 0; c < chunks; ++c) total += (shared[c].*field).load();
    return total;
  };

  Status status;
  std::vector<std::pair<pid_t, std::size_t>> running;  // worker, its chunk
  auto stopAll = [&] {
    for (const auto& worker : running) ::kill(worker.first, SIGTERM);
  };
  std::size_t next = 0;
  while (next < chunks || !running.empty()) {
    while (status.ok() && next < chunks && running.size() < jobs) {
      std::size_t begin = next * kChunkWords;
      std::size_t end = std::min(words.size(), begin + kChunkWords);
      pid_t pid = ::fork();
      if (pid == 0) {
        // A worker ends with its parent: no orphan goes on synthesising.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::_exit(RunChunk(words, begin, end, parts[next], options, wordsPerMinute, &shared[next]));
      }
      if (pid < 0) {
        status = Status::IoError(std::string("cannot start a worker: ") + std::strerror(errno));
        stopAll();
        break;
      }
      running.emplace_back(pid, next);
      ++next;
    }
    if (!status.ok()) next = chunks;  // start nothing more
    for (std::size_t w = 0; w < running.size();) {
      int wstatus = 0;
      pid_t r = ::waitpid(running[w].first, &wstatus, WNOHANG);
      if (r == 0) {
        ++w;
        continue;
      }
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(w));
      int code = (r > 0 && WIFEXITED(wstatus)) ? WEXITSTATUS(wstatus) : kWorkerIoError;
      if (status.ok() && code != kWorkerOk) {
        status = StatusOfWorker(code);
        stopAll();  // their work is wasted now
      }
    }
    if (status.ok() && sum(&ChunkShared::bytes) > byteBudget) {
      status = StatusOfWorker(kWorkerTooLarge);
      stopAll();
    }
    if (options.progress) options.progress(sum(&ChunkShared::done), words.size());
    if (!running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return status;
}

// Writes the offset table and the part files to outPath (OutputFile).
Status AssembleFile(const std::vector<std::string>& parts, std::size_t count,
                    const std::string& outPath, uint64_t limit, uint64_t* fileBytes) {
  std::vector<uint32_t> sizes;
  sizes.reserve(count);
  for (std::size_t c = 0; c < parts.size(); ++c) {
    std::size_t inChunk = std::min(count - c * kChunkWords, kChunkWords);
    if (!ImageSizes(parts[c], inChunk, &sizes)) {
      return Status::IoError("a part file of the sounds is damaged");
    }
  }
  const uint64_t tableBytes = 4 * (uint64_t{count} + 1);
  std::string table(tableBytes, '\0');
  uint64_t offset = tableBytes;
  for (std::size_t i = 0; i <= count; ++i) {
    if (offset > limit) {
      return Status::Limit("the sound file would pass its size limit (" + std::to_string(limit) +
                           " bytes)");
    }
    StoreBE32(reinterpret_cast<uint8_t*>(&table[4 * i]), static_cast<uint32_t>(offset));
    if (i < count) offset += sizes[i];
  }
  OutputFile out;
  Status status = out.Open(outPath);
  if (status.ok()) status = out.Write(table.data(), table.size());
  for (std::size_t c = 0; status.ok() && c < parts.size(); ++c) status = AppendFile(&out, parts[c]);
  if (status.ok()) status = out.Commit();
  if (status.ok()) *fileBytes = offset;
  return status;
}

}  // namespace

Status ReadWordList(const std::string& path, std::vector<std::string>* words) {
  words->clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::NotFound("cannot read " + path + ": " + std::strerror(errno));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    words->push_back(line);
  }
  return Status::Ok();
}

Status BuildSoundFile(const std::vector<std::string>& words, const std::string& outPath,
                      const SoundBuildOptions& options, SoundBuildStats* stats) {
  *stats = SoundBuildStats{};
  if ((options.format.bitsPerSample != 4 && options.format.bitsPerSample != 8 &&
       options.format.bitsPerSample != 16) ||
      (options.format.sampleRate != 11025 && options.format.sampleRate != 22050))
    return Status::Usage("unsupported sound format");
  const std::size_t jobs = options.jobs < 1 ? 1 : static_cast<std::size_t>(options.jobs);
  const uint64_t tableBytes = 4 * (uint64_t{words.size()} + 1);
  const uint64_t limit = std::min<uint64_t>(options.maxFileBytes, 0xFFFFFFFFull);
  if (tableBytes > limit) {
    return Status::Limit("the sound file would pass its size limit");
  }
  const uint64_t byteBudget = limit - tableBytes;

  const std::size_t chunks = (words.size() + kChunkWords - 1) / kChunkWords;
  const std::size_t slots = std::max<std::size_t>(chunks, 1);
  void* mapping = ::mmap(nullptr, sizeof(ChunkShared) * slots, PROT_READ | PROT_WRITE,
                         MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    return Status::IoError("cannot share memory with the workers");
  }
  auto* shared = static_cast<ChunkShared*>(mapping);
  for (std::size_t c = 0; c < slots; ++c) new (&shared[c]) ChunkShared{{0}, {0}, {0}, {0}};

  const std::string stem = outPath + ".tmp-" + std::to_string(::getpid());
  std::vector<std::string> parts(chunks);
  for (std::size_t c = 0; c < chunks; ++c) parts[c] = stem + ".part" + std::to_string(c);

  // Speaking rates to try: the chosen one, then faster ones while the file
  // would not fit its limit. Which rate is used depends only on the words,
  // so the output stays deterministic.
  std::vector<int> rates = {options.wordsPerMinute};
  if (options.fasterToFit) {
    for (int rate : {200, 225, 250, 280})
      if (rate > options.wordsPerMinute) rates.push_back(rate);
  }
  std::size_t first = 0;
  Status status;
  if (rates.size() > 1 && words.size() >= 4 * kSampleStep) {
    // Skip the rates at which a fixed sample of the words (every
    // kSampleStep-th) shows the file would not fit with some margin, rather
    // than find out at the end of a full pass.
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < words.size(); i += kSampleStep) sample.push_back(words[i]);
    std::vector<std::string> sampleParts((sample.size() + kChunkWords - 1) / kChunkWords);
    for (std::size_t c = 0; c < sampleParts.size(); ++c) sampleParts[c] = parts[c];
    SoundBuildOptions quiet = options;
    quiet.progress = nullptr;
    for (; first + 1 < rates.size(); ++first) {
      status = SynthesiseChunks(sample, sampleParts, quiet, jobs, rates[first], UINT64_MAX, shared);
      if (!status.ok()) break;
      uint64_t bytes = 0;
      for (std::size_t c = 0; c < sampleParts.size(); ++c) bytes += shared[c].bytes.load();
      double estimate = static_cast<double>(bytes) / sample.size() * words.size();
      if (estimate <= 0.97 * static_cast<double>(byteBudget)) break;
    }
  }
  for (std::size_t r = first; status.ok() && r < rates.size(); ++r) {
    status = SynthesiseChunks(words, parts, options, jobs, rates[r], byteBudget, shared);
    if (status.ok()) status = AssembleFile(parts, words.size(), outPath, limit, &stats->fileBytes);
    if (status.code() != Status::Code::kLimit) {
      stats->wordsPerMinute = rates[r];
      break;
    }
    if (r + 1 < rates.size()) status = Status::Ok();  // try the next rate
  }
  if (status.ok()) {
    stats->sounds = words.size();
    for (std::size_t c = 0; c < chunks; ++c) {
      stats->samples += shared[c].samples.load();
      stats->silent += shared[c].silent.load();
    }
  }
  for (const std::string& part : parts) ::unlink(part.c_str());
  ::munmap(mapping, sizeof(ChunkShared) * slots);
  return status;
}

}  // namespace lexvra::pron
