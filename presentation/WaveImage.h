// The PCM samples inside a WAVE (RIFF) file image, as the sound file holds
// one per recorded pronunciation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {

enum class SampleKind { UnsignedInt, SignedInt };

// The recordings the player takes: anything else is a damaged sound.
constexpr int kWaveMaxChannels = 2;
constexpr uint32_t kWaveMinRate = 8000;
constexpr uint32_t kWaveMaxRate = 96000;

struct WavePcm {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed)
  SampleKind kind = SampleKind::SignedInt;
  std::size_t dataOffset = 0;  // of the first sample, from the image's start
  std::size_t dataBytes = 0;   // whole frames only
};

// Finds the "fmt " and "data" chunks of the image [data, data + size) and
// looks at no byte outside it. True for uncompressed PCM of 8 or 16 bits,
// 1 or 2 channels, a rate of 8,000 to 96,000 Hz and a block size of one
// frame (channels times bytes per sample), with the "fmt " chunk before the
// "data" chunk. A RIFF or data size that claims
// more than the image holds is cut to the image, and the samples to whole
// frames, as players of damaged files do. *pcm is untouched on failure.
[[nodiscard]] bool ReadWaveImage(const uint8_t* data, std::size_t size, WavePcm* pcm);

// Whether the image [data, data + size) is a WAVE image whose "fmt " chunk
// names IMA ADPCM (format 0x0011), whatever the rest of it holds.
bool IsImaAdpcmWave(const uint8_t* data, std::size_t size);

// Decodes an IMA ADPCM WAVE image (format/ImaAdpcm.h) into a plain WAVE
// image of signed 16-bit PCM with the same channels and rate, 44 bytes of
// header, as ReadWaveImage takes and every player plays. The sample count
// of a "fact" chunk, when there is one, cuts the padding of the last
// block. The "fmt " chunk must give 1 or 2 channels, a rate of 8,000 to
// 96,000 Hz, 4 bits and a block size that holds whole groups of codes
// (its samples-per-block field, when present, must agree); sizes are
// treated as ReadWaveImage treats them. Looks at no byte outside the image
// whatever its header says. False, with *pcm untouched, when the image is
// not such an image.
[[nodiscard]] bool DecodeImaAdpcmWave(const uint8_t* data, std::size_t size,
                                      std::vector<uint8_t>* pcm);

}  // namespace lexvra
