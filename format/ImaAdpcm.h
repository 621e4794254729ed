// IMA ADPCM, the 4-bit sample coding of WAVE format 0x0011 that the sound
// file's recordings use (docs/pronunciation.md). The data is a run of
// blocks of blockAlign bytes; each block opens, for every channel, with a
// 4-byte header (the first sample as signed 16-bit little-endian, the step
// index 0 to 88, a zero byte) and goes on with 4-bit codes, low nibble
// first, in groups of 4 bytes (8 samples) per channel in turn. The last
// block may be shorter. Platform-free; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lexvra {

// The WAVE format tag of IMA ADPCM.
constexpr uint16_t kWaveFormatImaAdpcm = 0x0011;

// Samples per channel that one whole block of blockAlign bytes holds: the
// header's sample and two per byte of codes. 0 when blockAlign cannot hold
// a header and whole groups of codes for the channels.
std::size_t ImaSamplesPerBlock(std::size_t blockAlign, int channels);

// Encodes mono samples into blocks of blockAlign bytes (a multiple of 4,
// at least 8); the last block holds only the samples left, its codes
// padded with zeros to a whole group of 4 bytes. Empty input gives empty
// output.
std::vector<uint8_t> EncodeImaAdpcm(const int16_t* samples, std::size_t count,
                                    std::size_t blockAlign);

// Decodes the blocks in [data, data + size) of channels interleaved
// channels, appending up to maxFrames frames (interleaved samples) to *out.
// A short last block gives the samples its whole groups of codes hold; a
// trailing piece too short for the headers gives none. Reads no byte
// outside [data, data + size). False, with *out unchanged, when blockAlign
// and channels do not make a block (ImaSamplesPerBlock is 0).
[[nodiscard]] bool DecodeImaAdpcm(const uint8_t* data, std::size_t size, int channels,
                                  std::size_t blockAlign, std::size_t maxFrames,
                                  std::vector<int16_t>* out);

}  // namespace lexvra
