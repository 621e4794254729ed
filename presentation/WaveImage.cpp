#include "presentation/WaveImage.h"

#include "format/Endian.h"
#include "format/ImaAdpcm.h"

#include <algorithm>
#include <cstring>

namespace lexvra {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

bool PlayableShape(int channels, uint32_t rate) {
  return channels >= 1 && channels <= kWaveMaxChannels && rate >= kWaveMinRate &&
         rate <= kWaveMaxRate;
}

// The "fmt " chunk's body [p, p + n): false when it is no format we play.
// The block size must be that of one frame: the audio output computes its
// periods from the format, and a format it cannot divide into periods
// brings the whole program down.
bool ReadFormat(const uint8_t* p, std::size_t n, WavePcm* pcm) {
  if (n < 16) return false;
  uint16_t tag = LoadLE16(p);
  // WAVE_FORMAT_EXTENSIBLE names the real format in the first two bytes of
  // its sub-format GUID.
  if (tag == kFormatExtensible) {
    if (n < 40) return false;
    tag = LoadLE16(p + 24);
  }
  const int channels = LoadLE16(p + 2);
  const uint32_t rate = LoadLE32(p + 4);
  const int blockAlign = LoadLE16(p + 12);
  const int bits = LoadLE16(p + 14);
  if (tag != kFormatPcm || !PlayableShape(channels, rate) || (bits != 8 && bits != 16) ||
      blockAlign != channels * bits / 8) {
    return false;
  }
  pcm->kind = bits == 8 ? SampleKind::UnsignedInt : SampleKind::SignedInt;
  pcm->channels = channels;
  pcm->sampleRate = int(rate);
  pcm->bitsPerSample = bits;
  return true;
}

// Where the chunks the readers need lie: offsets from the image's start,
// each range inside the image.
struct Chunks {
  std::size_t format = 0, formatBytes = 0;
  std::size_t data = 0, dataBytes = 0;
  std::size_t fact = 0;  // 4 bytes: the sample count of a compressed format
  bool haveFact = false;
};

// Walks the chunks of [data, data + size) up to the "data" chunk, which
// must follow a "fmt " chunk. The RIFF size bounds the walk, but never
// beyond the image; a chunk that claims more than is left is cut to it.
bool FindChunks(const uint8_t* data, std::size_t size, Chunks* found) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  const std::size_t end = std::min<uint64_t>(size, uint64_t{LoadLE32(data + 4)} + 8);
  Chunks chunks;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const uint8_t* chunk = data + pos;
    const std::size_t body = pos + 8;
    const std::size_t length = std::min<uint64_t>(LoadLE32(chunk + 4), end - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The format tag is read from every "fmt " chunk found.
      if (length < 2) return false;
      chunks.format = body;
      chunks.formatBytes = length;
      haveFormat = true;
    } else if (std::memcmp(chunk, "fact", 4) == 0 && length >= 4) {
      chunks.fact = body;
      chunks.haveFact = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      chunks.data = body;
      chunks.dataBytes = length;
      *found = chunks;
      return true;
    }
    // Chunks are padded to an even length; a chunk running to the end
    // ends the walk.
    if (end - body - length < (length & 1)) break;
    pos = body + length + (length & 1);
  }
  return false;
}

}  // namespace

bool ReadWaveImage(const uint8_t* data, std::size_t size, WavePcm* pcm) {
  Chunks chunks;
  if (!FindChunks(data, size, &chunks)) return false;
  WavePcm found;
  if (!ReadFormat(data + chunks.format, chunks.formatBytes, &found)) return false;
  const std::size_t frame = std::size_t(found.channels) * std::size_t(found.bitsPerSample / 8);
  found.dataOffset = chunks.data;
  found.dataBytes = chunks.dataBytes - chunks.dataBytes % frame;
  *pcm = found;
  return true;
}

bool IsImaAdpcmWave(const uint8_t* data, std::size_t size) {
  Chunks chunks;
  return FindChunks(data, size, &chunks) && LoadLE16(data + chunks.format) == kWaveFormatImaAdpcm;
}

bool DecodeImaAdpcmWave(const uint8_t* data, std::size_t size, std::vector<uint8_t>* pcm) {
  Chunks chunks;
  if (!FindChunks(data, size, &chunks) || chunks.formatBytes < 16) return false;
  const uint8_t* f = data + chunks.format;
  const int channels = LoadLE16(f + 2);
  const uint32_t rate = LoadLE32(f + 4);
  const std::size_t blockAlign = LoadLE16(f + 12);
  if (LoadLE16(f) != kWaveFormatImaAdpcm || LoadLE16(f + 14) != 4 || !PlayableShape(channels, rate))
    return false;
  const std::size_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
  if (perBlock == 0) return false;
  // The extra field: its size, then the samples per block.
  if (chunks.formatBytes >= 20 && LoadLE16(f + 16) >= 2 && LoadLE16(f + 18) != perBlock)
    return false;
  std::size_t frames = SIZE_MAX;
  if (chunks.haveFact) frames = LoadLE32(data + chunks.fact);
  std::vector<int16_t> samples;
  if (!DecodeImaAdpcm(data + chunks.data, chunks.dataBytes, channels, blockAlign, frames, &samples))
    return false;
  const std::size_t dataBytes = samples.size() * 2;
  if (dataBytes > 0xFFFFFFFFu - 36) return false;
  std::vector<uint8_t> image(44 + dataBytes);
  uint8_t* p = image.data();
  std::memcpy(p, "RIFF", 4);
  StoreLE32(p + 4, uint32_t(36 + dataBytes));
  std::memcpy(p + 8, "WAVEfmt ", 8);
  StoreLE32(p + 16, 16);
  StoreLE16(p + 20, kFormatPcm);
  StoreLE16(p + 22, uint16_t(channels));
  StoreLE32(p + 24, rate);
  StoreLE32(p + 28, rate * uint32_t(channels) * 2);
  StoreLE16(p + 32, uint16_t(channels * 2));
  StoreLE16(p + 34, 16);
  std::memcpy(p + 36, "data", 4);
  StoreLE32(p + 40, uint32_t(dataBytes));
  for (std::size_t i = 0; i < samples.size(); ++i) StoreLE16(p + 44 + 2 * i, uint16_t(samples[i]));
  pcm->swap(image);
  return true;
}

}  // namespace lexvra
