/*
 * Turns 16-bit mono samples into little-endian WAVE images, reads such images back, and joins
 * images behind a big-endian offset table. MakeWaveImage brings samples to the target rate and
 * encoding before writing the header, because the header's sizes depend on the encoded length.
 * FormatSoundFile treats each image as opaque bytes. On the reading side, CheckSoundFile walks the
 * table through SoundRange and hands each byte range to ParseWaveImage. The functions share no
 * changing state; the filter table is built on first use and then only read.
 */
#include "tools/pron/SoundFile.h"
#include "format/Endian.h"
#include "format/ImaAdpcm.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lexvra::pron {
namespace {

// 12 bytes of RIFF header, 8 + 16 of "fmt " and 8 of "data" header. It serves only to reserve
// space.
constexpr uint32_t kWaveHeaderBytes = 44;

void PutLittle16(std::string* out, uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}
void PutLittle32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// Low-pass filter for halving the sample rate: a windowed sinc cut off at
// 0.45 of the new Nyquist frequency's double, so nothing above the new
// Nyquist frequency folds back as hiss. Computed once; the same doubles on
// every run, so the output is deterministic.
const std::vector<double>& HalvingFilter() {
  static const std::vector<double> taps = [] {
    // An odd count gives a middle tap (i = 15, x = 0), so the filter is symmetric around an input
    // sample and shifts nothing in time.
    constexpr int kTaps = 31;
    constexpr double kCutoff = 0.45 * 0.5;  // of the input rate
    const double pi = std::acos(-1.0);
    std::vector<double> t(kTaps);
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
      double x = i - (kTaps - 1) / 2.0;
      // The quotient is 0/0 at x = 0, so its limit, 2 * kCutoff = 0.45, is used there.
      double sinc = x == 0 ? 2 * kCutoff : std::sin(2 * pi * kCutoff * x) / (pi * x);
      double window = 0.42 - 0.5 * std::cos(2 * pi * i / (kTaps - 1)) +
                      0.08 * std::cos(4 * pi * i / (kTaps - 1));  // Blackman
      t[i] = sinc * window;
      sum += t[i];
    }
    // Makes the taps add up to 1, so a steady level keeps its loudness.
    for (double& v : t) v /= sum;
    return t;
  }();
  return taps;
}

std::vector<int16_t> Halve(const std::vector<int16_t>& in) {
  const std::vector<double>& taps = HalvingFilter();
  const int half = static_cast<int>(taps.size()) / 2;
  const long n = static_cast<long>(in.size());
  std::vector<int16_t> out;
  out.reserve(in.size() / 2 + 1);
  // Only even positions are filtered, which is the halving itself: 5 samples give centres 0, 2 and
  // 4, so 3 results. Empty input gives empty output.
  for (long centre = 0; centre < n; centre += 2) {
    double acc = 0;
    for (int k = 0; k < static_cast<int>(taps.size()); ++k) {
      long j = centre + k - half;
      // Samples beyond either end count as zero. At centre 0 the first 15 taps fall before the
      // start and add nothing. j has to be signed for this test.
      if (j >= 0 && j < n) acc += taps[k] * in[j];
    }
    long v = std::lround(acc);
    // Some taps are negative, so loud input can overshoot the 16-bit range; without the clamp the
    // cast would wrap into a loud click.
    out.push_back(static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v));
  }
  return out;
}

}  // namespace

std::string MakeWaveImage(const std::vector<int16_t>& samples, int inputRate,
                          const WaveFormat& format) {
  std::vector<int16_t> halved;
  // Points at the caller's samples unless they are halved, which saves a copy. halved is declared
  // outside the branch because pcm may refer to it until the end.
  const std::vector<int16_t>* pcm = &samples;
  if (inputRate == 2 * format.sampleRate) {
    halved = Halve(samples);
    pcm = &halved;
  }
  const bool adpcm = format.bitsPerSample == 4;
  std::string data;
  if (adpcm) {
    const std::vector<uint8_t> codes = EncodeImaAdpcm(pcm->data(), pcm->size(), kAdpcmBlockBytes);
    data.assign(codes.begin(), codes.end());
  } else {
    data.reserve(pcm->size() * 2);
    for (int16_t s : *pcm) {
      if (format.bitsPerSample == 8) {
        // 8-bit WAVE samples are unsigned, silence at 128; round to nearest.
        int v = (s + 32768 + 128) >> 8;
        // Rounding carries samples from 32640 upwards to 256, which would wrap to 0, the opposite
        // extreme. Silence gives (32768 + 128) >> 8 = 128.
        data.push_back(static_cast<char>(v > 255 ? 255 : v));
      } else {
        PutLittle16(&data, static_cast<uint16_t>(s));
      }
    }
  }
  const uint32_t dataBytes = static_cast<uint32_t>(data.size());
  const uint32_t pad = dataBytes % 2;  // RIFF chunks are padded to even length
  // ADPCM adds a 2-byte length and the 2-byte samples per block to the 16 basic bytes. Its "fact"
  // chunk is an 8-byte header and a 4-byte count.
  const uint32_t formatBytes = adpcm ? 20 : 16;
  const uint32_t factBytes = adpcm ? 12 : 0;
  const uint32_t rate = static_cast<uint32_t>(format.sampleRate);

  std::string out;
  out.reserve(kWaveHeaderBytes + formatBytes - 16 + factBytes + dataBytes + pad);
  out += "RIFF";
  // Counts everything after these first 8 bytes, including the pad: 100 samples of 16 bits give 4
  // + 8 + 16 + 8 + 200 = 236 in a 244-byte image.
  PutLittle32(&out, 4 + 8 + formatBytes + factBytes + 8 + dataBytes + pad);
  out += "WAVE";
  out += "fmt ";
  PutLittle32(&out, formatBytes);
  if (adpcm) {
    const auto perBlock = static_cast<uint32_t>(ImaSamplesPerBlock(kAdpcmBlockBytes, 1));
    PutLittle16(&out, kWaveFormatImaAdpcm);
    PutLittle16(&out, 1);  // mono
    PutLittle32(&out, rate);
    // Adding half the divisor rounds to nearest: at 11025 Hz, 5644800 / 1017 is about 5550.4 and
    // gives 5550.
    PutLittle32(&out, (rate * kAdpcmBlockBytes + perBlock / 2) / perBlock);  // bytes a second
    PutLittle16(&out, kAdpcmBlockBytes);
    PutLittle16(&out, 4);
    PutLittle16(&out, 2);  // extra bytes: the samples per block
    PutLittle16(&out, static_cast<uint16_t>(perBlock));
    out += "fact";
    PutLittle32(&out, 4);
    // The count is taken after any halving, so it matches the rate written above.
    PutLittle32(&out, static_cast<uint32_t>(pcm->size()));
  } else {
    const uint16_t bytesPerSample = format.bitsPerSample == 8 ? 1 : 2;
    PutLittle16(&out, 1);  // PCM
    PutLittle16(&out, 1);  // mono
    PutLittle32(&out, rate);
    PutLittle32(&out, rate * bytesPerSample);
    PutLittle16(&out, bytesPerSample);
    PutLittle16(&out, static_cast<uint16_t>(bytesPerSample * 8));
  }
  out += "data";
  // Leaves out the pad byte, which only the RIFF size includes.
  PutLittle32(&out, dataBytes);
  out += data;
  if (pad) out.push_back(static_cast<char>(format.bitsPerSample == 8 ? 128 : 0));
  return out;
}

static Status NotWave() {
  return Status::Corrupt("not a well-formed PCM or IMA ADPCM WAVE image");
}

// Walks the chunks in order and fills info as it meets them, so after a failure info may be partly
// filled. Chunks other than "fmt " and "data" are skipped by their size.
Status ParseWaveImage(const uint8_t* data, std::size_t size, WaveInfo* info) {
  *info = WaveInfo{};
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return NotWave();
  uint32_t riffSize = LoadLE32(data + 4);
  // size is at least 12 here, so size - 8 cannot wrap. Bytes after the RIFF size are tolerated and
  // not read.
  if (riffSize < 4 || riffSize > size - 8) return NotWave();
  const std::size_t end = std::size_t{riffSize} + 8;
  bool haveFormat = false;
  bool haveData = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const uint8_t* chunk = data + pos;
    uint32_t chunkSize = LoadLE32(chunk + 4);
    // Compares with the room left instead of adding to pos, so a huge chunkSize cannot overflow.
    // The loop condition keeps the subtraction from wrapping.
    if (chunkSize > end - pos - 8) return NotWave();
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16) return NotWave();
      const uint16_t tag = LoadLE16(chunk + 8);
      info->channels = LoadLE16(chunk + 10);
      info->sampleRate = static_cast<int>(LoadLE32(chunk + 12));
      const uint16_t blockAlign = LoadLE16(chunk + 20);
      info->bitsPerSample = LoadLE16(chunk + 22);
      if (info->channels < 1 || info->sampleRate <= 0) return NotWave();
      if (tag == kWaveFormatImaAdpcm) {
        // The extra field names the samples per block, which the block
        // size fixes.
        const std::size_t perBlock = ImaSamplesPerBlock(blockAlign, info->channels);
        // The chunkSize test must precede the two loads, which read beyond a 16-byte format body.
        if (info->bitsPerSample != 4 || perBlock == 0 || chunkSize < 20 ||
            LoadLE16(chunk + 24) < 2 || LoadLE16(chunk + 26) != perBlock)
          return NotWave();
      } else {
        const uint32_t byteRate = LoadLE32(chunk + 16);
        // The derived fields must agree with the basic ones: 16-bit stereo needs a blockAlign of 2
        // * 16 / 8 = 4.
        if (tag != 1 || (info->bitsPerSample != 8 && info->bitsPerSample != 16) ||
            blockAlign != info->channels * info->bitsPerSample / 8 ||
            byteRate != static_cast<uint32_t>(info->sampleRate) * blockAlign)
          return NotWave();
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return NotWave();  // players expect fmt first
      info->dataOffset = static_cast<uint32_t>(pos + 8);
      info->dataBytes = chunkSize;
      haveData = true;
    }
    // An odd chunk is followed by a pad byte: size 5 advances by 14. If the last pad is absent,
    // pos passes end and the loop simply stops.
    pos += 8 + std::size_t{chunkSize} + (chunkSize & 1);
  }
  return haveFormat && haveData ? Status::Ok() : NotWave();
}

void TrimSilence(std::vector<int16_t>* samples, int sampleRate, int threshold, int leadMs,
                 int tailMs) {
  std::size_t n = samples->size();
  std::size_t first = 0;
  while (first < n && std::abs(int{(*samples)[first]}) < threshold) ++first;
  if (first == n) {
    samples->clear();
    return;
  }
  // The backward scan needs no lower bound, since the loud sample at first stops it.
  std::size_t last = n - 1;
  while (std::abs(int{(*samples)[last]}) < threshold) --last;
  // Fractions of a sample are dropped: 10 ms at 11025 Hz is 110 samples.
  std::size_t lead = static_cast<std::size_t>(sampleRate) * leadMs / 1000;
  std::size_t tail = static_cast<std::size_t>(sampleRate) * tailMs / 1000;
  std::size_t begin = first > lead ? first - lead : 0;
  // Keeps the whole remainder when fewer than tail samples follow the last loud one.
  std::size_t end = n - last - 1 > tail ? last + 1 + tail : n;
  // The end goes first; erasing the front first would shift the samples and make end wrong.
  samples->erase(samples->begin() + static_cast<std::ptrdiff_t>(end), samples->end());
  samples->erase(samples->begin(), samples->begin() + static_cast<std::ptrdiff_t>(begin));
}

Status FormatSoundFile(const std::vector<std::string>& images, std::string* out) {
  out->clear();
  // Summed in 64 bits so the total cannot wrap before it is compared with the 32-bit limit.
  uint64_t total = 4 * (uint64_t{images.size()} + 1);
  for (const std::string& image : images) total += image.size();
  if (total > 0xFFFFFFFFull)
    return Status::Limit("the sound file would pass 4 GiB, the limit of its offsets");
  out->resize(4 * (images.size() + 1));
  // Valid only until out grows, so the table is filled before reserve and the appends below.
  // Images of 100 and 50 bytes give offsets 12, 112 and 162.
  auto* table = reinterpret_cast<uint8_t*>(&(*out)[0]);
  uint32_t offset = static_cast<uint32_t>(out->size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    StoreBE32(table + 4 * i, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  StoreBE32(table + 4 * images.size(), offset);
  out->reserve(total);
  for (const std::string& image : images) *out += image;
  return Status::Ok();
}

// Checks the table's length and just the two offsets it needs, so damage to other entries goes
// unnoticed here. Both outputs stay 0 on failure.
Status SoundRange(const uint8_t* data, std::size_t size, uint32_t n, uint32_t* start,
                  uint32_t* end) {
  *start = *end = 0;
  auto badTable = [] { return Status::Corrupt("the offset table is damaged"); };
  if (size < 4) return badTable();
  // The table ends where the first sound starts.
  uint32_t tableEnd = LoadBE32(data);
  if (tableEnd < 4 || tableEnd % 4 != 0 || tableEnd > size) return badTable();
  // One entry is the end mark: a 12-byte table holds 2 sounds. As n is below sounds, entry n + 1
  // is still inside the table.
  uint32_t sounds = tableEnd / 4 - 1;
  if (n >= sounds) return Status::NotFound("no sound " + std::to_string(n));
  uint32_t s = LoadBE32(data + 4 * std::size_t{n});
  uint32_t e = LoadBE32(data + 4 * std::size_t{n} + 4);
  if (s < tableEnd || e < s || e > size)
    return Status::Corrupt("sound " + std::to_string(n) +
                           ": offsets out of order or outside the file");
  *start = s;
  *end = e;
  return Status::Ok();
}

// Stops at the first fault, leaving *count at 0. A table with only the end mark, in a 4-byte file,
// passes with 0 sounds.
Status CheckSoundFile(const uint8_t* data, std::size_t size, uint32_t* count) {
  *count = 0;
  if (size < 4) return Status::Corrupt("file shorter than one offset");
  uint32_t tableEnd = LoadBE32(data);
  if (tableEnd < 4 || tableEnd % 4 != 0 || tableEnd > size)
    return Status::Corrupt("first offset " + std::to_string(tableEnd) +
                           " is not the end of a table");
  uint32_t sounds = tableEnd / 4 - 1;
  uint32_t last = LoadBE32(data + 4 * std::size_t{sounds});
  if (last != size)
    return Status::Corrupt("last offset " + std::to_string(last) + " is not the file size " +
                           std::to_string(size));
  // Each sound's end is the next one's start, so SoundRange's refusal of backward offsets proves
  // the whole table ascending. Equal offsets pass there, but ParseWaveImage rejects the empty
  // image.
  for (uint32_t n = 0; n < sounds; ++n) {
    uint32_t start = 0;
    uint32_t end = 0;
    Status status = SoundRange(data, size, n, &start, &end);
    if (!status.ok()) return status;
    WaveInfo info;
    status = ParseWaveImage(data + start, end - start, &info);
    if (!status.ok())
      return Status::Corrupt("sound " + std::to_string(n) + ": " + status.message());
  }
  *count = sounds;
  return Status::Ok();
}

}  // namespace lexvra::pron
