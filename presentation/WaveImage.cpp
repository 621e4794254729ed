#include "presentation/WaveImage.h"

#include "format/Endian.h"

#include <algorithm>
#include <cstring>

namespace lexvra {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr uint32_t kMaxRate = 384000;

// The "fmt " chunk's body [p, p + n): false when it is no format we play.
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
  const int bits = LoadLE16(p + 14);
  if (channels < 1 || channels > kMaxChannels || rate < 1 || rate > kMaxRate) return false;
  if (tag == kFormatPcm && (bits == 8 || bits == 16 || bits == 32)) {
    pcm->kind = bits == 8 ? SampleKind::UnsignedInt : SampleKind::SignedInt;
  } else if (tag == kFormatFloat && bits == 32) {
    pcm->kind = SampleKind::Float;
  } else {
    return false;
  }
  pcm->channels = channels;
  pcm->sampleRate = int(rate);
  pcm->bitsPerSample = bits;
  return true;
}

}  // namespace

bool ReadWaveImage(const uint8_t* data, std::size_t size, WavePcm* pcm) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
    return false;
  }
  // The RIFF size bounds the chunks, but never beyond the image.
  const std::size_t end = std::min<uint64_t>(size, uint64_t{LoadLE32(data + 4)} + 8);
  WavePcm found;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= end) {
    const uint8_t* chunk = data + pos;
    const std::size_t body = pos + 8;
    const std::size_t length = std::min<uint64_t>(LoadLE32(chunk + 4), end - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!ReadFormat(data + body, length, &found)) return false;
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      const std::size_t frame = std::size_t(found.channels) * std::size_t(found.bitsPerSample / 8);
      found.dataOffset = body;
      found.dataBytes = length - length % frame;
      *pcm = found;
      return true;
    }
    // Chunks are padded to an even length; a chunk running to the end
    // ends the walk.
    if (end - body - length < (length & 1)) break;
    pos = body + length + (length & 1);
  }
  return false;
}

}  // namespace lexvra
