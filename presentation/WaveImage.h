// The PCM samples inside a WAVE (RIFF) file image, as the sound file holds
// one per recorded pronunciation.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

enum class SampleKind { UnsignedInt, SignedInt, Float };

struct WavePcm {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;  // 8 (unsigned), 16 or 32 (signed), 32 (float)
  SampleKind kind = SampleKind::SignedInt;
  std::size_t dataOffset = 0;  // of the first sample, from the image's start
  std::size_t dataBytes = 0;   // whole frames only
};

// Finds the "fmt " and "data" chunks of the image [data, data + size) and
// looks at no byte outside it. True for uncompressed PCM (8, 16 or 32 bits)
// or 32-bit float samples, 1 to 8 channels, a rate of 1 to 384,000 Hz and
// a "fmt " chunk before the "data" chunk. A RIFF or data size that claims
// more than the image holds is cut to the image, and the samples to whole
// frames, as players of damaged files do. *pcm is untouched on failure.
[[nodiscard]] bool ReadWaveImage(const uint8_t* data, std::size_t size, WavePcm* pcm);

}  // namespace lexvra
