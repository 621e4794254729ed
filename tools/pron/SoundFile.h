// The recorded pronunciation file lexvra.snd (docs/pronunciation.md): a
// table of unsigned 32-bit big-endian offsets counted from the start of the
// file, one per sound plus one for the end, so sound N is the bytes from
// offset N up to offset N + 1; each sound a complete WAVE (RIFF) image,
// mono, IMA ADPCM (4 bits a sample, format/ImaAdpcm.h) or PCM. Sound N is the pronunciation of the
// N-th word of the sounded word list (SoundBuilder.h).
//
// Platform-free, no espeak-ng: writing and checking the file, building WAVE
// images and trimming silence.
#pragma once

#include "format/Status.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra::pron {

// The sample format of the WAVE images.
struct WaveFormat {
  int sampleRate = 11025;  // Hz; 11025 or 22050
  // 4 (IMA ADPCM), 8 (unsigned PCM) or 16 (signed little-endian PCM)
  int bitsPerSample = 16;
};

// IMA ADPCM images use blocks of this many bytes (1,017 samples).
constexpr uint16_t kAdpcmBlockBytes = 512;

// A WAVE image of the samples, mono. PCM: "RIFF" header, "fmt " chunk and
// "data" chunk, 44 bytes of header. IMA ADPCM: a 20-byte "fmt " chunk
// (format 0x0011, 4 bits, blocks of kAdpcmBlockBytes, samples per block),
// a "fact" chunk with the sample count, then the "data" chunk, 60 bytes of
// header. samples are taken at inputRate Hz and converted to format
// (inputRate must equal format.sampleRate or be twice it; halving low-pass
// filters first). Data of odd length gets the pad byte RIFF requires.
std::string MakeWaveImage(const std::vector<int16_t>& samples, int inputRate,
                          const WaveFormat& format);

// What a WAVE image holds, read from [data, data + size) and never past it.
struct WaveInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  uint32_t dataOffset = 0;  // of the first sample, from data
  uint32_t dataBytes = 0;
};
// Ok when the image is a well-formed PCM (8 or 16 bits) or IMA ADPCM WAVE
// whose chunks all lie inside it; kCorrupt otherwise. For IMA ADPCM,
// bitsPerSample is 4.
Status ParseWaveImage(const uint8_t* data, std::size_t size, WaveInfo* info);

// Removes leading and trailing silence: everything before the first and
// after the last sample whose magnitude reaches threshold, keeping
// leadMs / tailMs milliseconds of what was there around the sound (so the
// attack and the fading end are not clipped). All-silent input gives an
// empty vector.
void TrimSilence(std::vector<int16_t>* samples, int sampleRate, int threshold = 400,
                 int leadMs = 10, int tailMs = 40);

// Lays out a sound file from its WAVE images in sound order: the offset
// table followed by the images. kLimit when it would not fit 32-bit
// offsets.
Status FormatSoundFile(const std::vector<std::string>& images, std::string* out);

// The sounds of a sound file held in [data, data + size): reads the offset
// table and checks that it is ascending, that the first offset is the end of
// the table, that the last is the file size, and that each sound is a
// well-formed WAVE image. On success *count is the number of sounds; a
// failure (kCorrupt) says which check failed.
Status CheckSoundFile(const uint8_t* data, std::size_t size, uint32_t* count);

// Sound n of a sound file in [data, data + size): *start and *end are its
// byte range. kNotFound when the table has no sound n, kCorrupt when the
// offsets point outside the file or backwards. Reads only inside the file.
Status SoundRange(const uint8_t* data, std::size_t size, uint32_t n, uint32_t* start,
                  uint32_t* end);

}  // namespace lexvra::pron
