// Arbitrary bytes as a sound file: every sound its table names (up to a
// few hundred), and numbers around and past the table, extracted from the
// image and read as a recording. What ExtractSound hands over is the
// sound's bytes (or the PCM its IMA ADPCM decodes to); what ReadWaveImage
// accepts is a format the player takes, with its samples inside the image.
#include "format/Endian.h"
#include "presentation/SoundReader.h"
#include "presentation/WaveImage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace lexvra;

namespace {

void CheckRecording(const std::vector<uint8_t>& image) {
  WavePcm pcm;
  if (!ReadWaveImage(image.data(), image.size(), &pcm)) return;
  if (pcm.channels < 1 || pcm.channels > kWaveMaxChannels) std::abort();
  if (uint32_t(pcm.sampleRate) < kWaveMinRate || uint32_t(pcm.sampleRate) > kWaveMaxRate)
    std::abort();
  if (pcm.bitsPerSample != 8 && pcm.bitsPerSample != 16) std::abort();
  const std::size_t frame = std::size_t(pcm.channels) * std::size_t(pcm.bitsPerSample / 8);
  if (pcm.dataBytes % frame != 0) std::abort();
  if (pcm.dataOffset > image.size() || pcm.dataBytes > image.size() - pcm.dataOffset) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const int64_t tableSounds = size >= 4 ? int64_t(LoadBE32(data) / 4) : 0;
  std::vector<int64_t> numbers = {-1,        0, 1, tableSounds - 1, tableSounds, INT64_MAX / 4,
                                  0x3FFFFFFF};
  for (int64_t n = 2; n < tableSounds && n < 300; ++n) numbers.push_back(n);
  for (const int64_t n : numbers) {
    std::vector<uint8_t> sound = {1, 2, 3};
    const SoundReadStatus status = ExtractSound(data, size, n, &sound);
    if (status != SoundReadStatus::Ok) {
      if (sound != std::vector<uint8_t>{1, 2, 3}) std::abort();  // untouched on failure
      continue;
    }
    CheckRecording(sound);
  }
  // The bytes as one recording on their own, as the player reads it.
  CheckRecording(std::vector<uint8_t>(data, data + size));
  if (IsImaAdpcmWave(data, size)) {
    std::vector<uint8_t> pcm;
    if (DecodeImaAdpcmWave(data, size, &pcm)) CheckRecording(pcm);
  }
  return 0;
}
