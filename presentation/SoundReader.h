// The pronunciation sound file lexvra.snd (docs/pronunciation.md): a table of
// 32-bit big-endian byte offsets, one per sound, then the sounds; sound N is
// the bytes from offset N up to offset N + 1, a complete WAVE file image.
// The table's length is not stored: the first offset, where sound 0 starts,
// is where the table ends.
//
// Recordings stored compactly, as IMA ADPCM WAVE images, are handed to
// callers decoded, as plain 16-bit PCM WAVE images; every other sound is
// handed over as the file holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

enum class SoundReadStatus {
  Ok = 0,
  NoFile,       // the file cannot be opened
  NoSuchSound,  // the number lies outside the table, or the sound is empty
  BadOffsets,   // offsets out of order, inside the table, or past the file's end
  ReadFailed,   // a seek or read failed
  BadSound,     // an IMA ADPCM image that cannot be decoded
};

const char* SoundReadStatusText(SoundReadStatus status);

// Sound n of the file image [data, data + size) into *out, sized to the
// sound (decoded to PCM when stored as IMA ADPCM). Looks only at bytes inside the image; *out is
// untouched on failure.
[[nodiscard]] SoundReadStatus ExtractSound(const uint8_t* data, std::size_t size, int64_t n,
                                           std::vector<uint8_t>* out);

// Sound n of the file at path (decoded to PCM when stored as IMA ADPCM),
// read with three small reads (opened and
// closed on every call; nothing is cached). *out is untouched on failure.
[[nodiscard]] SoundReadStatus ReadSound(const std::string& path, int64_t n,
                                        std::vector<uint8_t>* out);

// Number of sounds the table of the file at path describes (0 when it
// cannot be read or runs past the file's end).
int64_t SoundCount(const std::string& path);

}  // namespace lexvra
