#include "format/ImaAdpcm.h"

#include "format/Endian.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace lexvra {
namespace {

constexpr int kStepTable[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,   21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,   73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,  253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,  876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749, 3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493, 10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexTable[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
constexpr int kMaxIndex = 88;
constexpr std::size_t kHeaderBytes = 4;  // per channel
constexpr std::size_t kGroupBytes = 4;   // per channel: 8 codes

// The coder's state; encoder and decoder step it the same way, so the
// encoder always predicts from what the decoder will have.
struct Channel {
  int predictor = 0;
  int index = 0;

  int16_t Step(int code) {
    const int step = kStepTable[index];
    int diff = step >> 3;
    if (code & 4) diff += step;
    if (code & 2) diff += step >> 1;
    if (code & 1) diff += step >> 2;
    predictor += (code & 8) ? -diff : diff;
    predictor = std::clamp(predictor, -32768, 32767);
    index = std::clamp(index + kIndexTable[code & 15], 0, kMaxIndex);
    return int16_t(predictor);
  }

  // The code whose step lands nearest the sample (the standard quantiser).
  int Encode(int sample) {
    const int step = kStepTable[index];
    int diff = sample - predictor;
    int code = 0;
    if (diff < 0) {
      code = 8;
      diff = -diff;
    }
    if (diff >= step) {
      code |= 4;
      diff -= step;
    }
    if (diff >= step >> 1) {
      code |= 2;
      diff -= step >> 1;
    }
    if (diff >= step >> 2) code |= 1;
    Step(code);
    return code;
  }
};

// A starting step index that suits the opening samples, so a block does not
// spend its first codes climbing up from the smallest step.
int StartIndex(const int16_t* samples, std::size_t count) {
  if (count < 2) return 0;
  const int first = std::abs(int(samples[1]) - int(samples[0]));
  int index = 0;
  while (index < kMaxIndex && kStepTable[index] < first) ++index;
  return index;
}

}  // namespace

std::size_t ImaSamplesPerBlock(std::size_t blockAlign, int channels) {
  if (channels < 1 || channels > 8) return 0;
  const std::size_t header = kHeaderBytes * std::size_t(channels);
  const std::size_t group = kGroupBytes * std::size_t(channels);
  if (blockAlign <= header || (blockAlign - header) % group != 0) return 0;
  return (blockAlign - header) / group * 8 + 1;
}

std::vector<uint8_t> EncodeImaAdpcm(const int16_t* samples, std::size_t count,
                                    std::size_t blockAlign) {
  const std::size_t perBlock = ImaSamplesPerBlock(blockAlign, 1);
  assert(perBlock > 0);
  std::vector<uint8_t> out;
  if (perBlock == 0) return out;
  out.reserve(count / 2 + (count / perBlock + 1) * kHeaderBytes + 1);
  for (std::size_t begin = 0; begin < count; begin += perBlock) {
    const std::size_t n = std::min(perBlock, count - begin);
    const int16_t* s = samples + begin;
    const std::size_t blockStart = out.size();
    Channel channel;
    channel.predictor = s[0];
    channel.index = StartIndex(s, n);
    out.push_back(uint8_t(uint16_t(s[0])));
    out.push_back(uint8_t(uint16_t(s[0]) >> 8));
    out.push_back(uint8_t(channel.index));
    out.push_back(0);
    for (std::size_t i = 1; i < n; i += 2) {
      const int low = channel.Encode(s[i]);
      const int high = i + 1 < n ? channel.Encode(s[i + 1]) : 0;
      out.push_back(uint8_t(low | (high << 4)));
    }
    // Codes come in groups of four bytes: a short last block is padded to
    // a whole group (the WAVE image's sample count says where it ends).
    while ((out.size() - blockStart - kHeaderBytes) % kGroupBytes != 0) out.push_back(0);
  }
  return out;
}

bool DecodeImaAdpcm(const uint8_t* data, std::size_t size, int channels, std::size_t blockAlign,
                    std::size_t maxFrames, std::vector<int16_t>* out) {
  const std::size_t perBlock = ImaSamplesPerBlock(blockAlign, channels);
  if (perBlock == 0) return false;
  const std::size_t ch = std::size_t(channels);
  const std::size_t header = kHeaderBytes * ch;
  const std::size_t group = kGroupBytes * ch;
  Channel state[8];
  std::vector<int16_t> frames(8 * ch);  // one group's samples, interleaved
  std::size_t done = 0;
  for (std::size_t at = 0; at < size && done < maxFrames; at += blockAlign) {
    // The block is [at, blockEnd): whole, or the short rest of the data.
    const std::size_t blockEnd = at + std::min(blockAlign, size - at);
    if (blockEnd - at < header) break;
    for (std::size_t c = 0; c < ch; ++c) {
      const uint8_t* h = data + at + kHeaderBytes * c;
      state[c].predictor = int16_t(LoadLE16(h));
      // A step index beyond the table is damage; clamp rather than index
      // outside it.
      state[c].index = std::min<int>(h[2], kMaxIndex);
      out->push_back(int16_t(state[c].predictor));
    }
    ++done;
    for (std::size_t g = at + header; g + group <= blockEnd && done < maxFrames; g += group) {
      for (std::size_t c = 0; c < ch; ++c) {
        const uint8_t* codes = data + g + kGroupBytes * c;
        for (std::size_t k = 0; k < 8; ++k) {
          const int code = (codes[k / 2] >> (4 * (k % 2))) & 15;
          frames[k * ch + c] = state[c].Step(code);
        }
      }
      const std::size_t take = std::min<std::size_t>(8, maxFrames - done);
      out->insert(out->end(), frames.begin(), frames.begin() + std::ptrdiff_t(take * ch));
      done += take;
    }
  }
  return true;
}

}  // namespace lexvra
