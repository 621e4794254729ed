/*
 * Pulls one numbered recording out of the offset-table sound file, either from an image in memory
 * or straight from disk. Both routes run the same steps: load the first offset as the table's end,
 * check that the number fits the table, load the two offsets that bound the sound, validate them
 * with Locate, copy the bytes and pass them to Deliver. The caller's vector is changed only in
 * Deliver's last step, so an earlier failure leaves it as it was. No state is kept between calls.
 */
#include "presentation/SoundReader.h"

#include "format/Endian.h"
#include "presentation/WaveImage.h"

#include <cstdio>
#include <memory>

namespace lexvra {
namespace {

// Checks sound n's place against the table end (first offset) and the file
// size; on Ok sets [*start, *end).
SoundReadStatus Locate(uint32_t tableEnd, uint32_t start, uint32_t end, uint64_t fileSize,
                       uint64_t* outStart, uint64_t* outEnd) {
  // Order matters: equal offsets count as an empty sound only once both are known to lie between
  // the table and the file's end.
  if (start < tableEnd || end > fileSize || start > end) return SoundReadStatus::BadOffsets;
  if (start == end) return SoundReadStatus::NoSuchSound;
  *outStart = start;
  *outEnd = end;
  return SoundReadStatus::Ok;
}

// Whether both offsets of sound n lie inside the table that ends at tableEnd.
bool InTable(int64_t n, uint32_t tableEnd) {
  // A sound needs its own offset and the next one, hence the 8 bytes. With tableEnd 12 the table
  // holds three offsets: n = 1 needs 4 + 8 = 12 and fits, n = 2 needs 16 and does not.
  return n >= 0 && static_cast<uint64_t>(n) * 4 + 8 <= tableEnd;
}

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool ReadAt(std::FILE* f, uint64_t offset, uint8_t* buffer, std::size_t n) {
  // off_t is signed, so an offset beyond INT64_MAX is refused before the cast.
  if (offset > static_cast<uint64_t>(INT64_MAX)) return false;
  if (fseeko(f, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  // A short read counts as failure, even at the end of the file.
  return std::fread(buffer, 1, n, f) == n;
}

// Hands the sound in *sound to *out as callers take it: an IMA ADPCM image
// decoded to PCM, anything else as it is.
SoundReadStatus Deliver(std::vector<uint8_t>* sound, std::vector<uint8_t>* out) {
  if (IsImaAdpcmWave(sound->data(), sound->size())) {
    std::vector<uint8_t> pcm;
    // Decoding goes into a local vector, so a failure here has not touched *out.
    if (!DecodeImaAdpcmWave(sound->data(), sound->size(), &pcm)) return SoundReadStatus::BadSound;
    sound->swap(pcm);
  }
  out->swap(*sound);
  return SoundReadStatus::Ok;
}

}  // namespace

const char* SoundReadStatusText(SoundReadStatus status) {
  switch (status) {
    case SoundReadStatus::Ok:
      return "ok";
    case SoundReadStatus::NoFile:
      return "the sound file cannot be opened";
    case SoundReadStatus::NoSuchSound:
      return "no such sound";
    case SoundReadStatus::BadOffsets:
      return "the sound file's offsets are damaged";
    case SoundReadStatus::ReadFailed:
      return "the sound file cannot be read";
    case SoundReadStatus::BadSound:
      return "the sound is damaged and cannot be decoded";
  }
  return "unknown";
}

SoundReadStatus ExtractSound(const uint8_t* data, std::size_t size, int64_t n,
                             std::vector<uint8_t>* out) {
  if (size < 4) return SoundReadStatus::NoSuchSound;
  const uint32_t tableEnd = LoadBE32(data);
  if (!InTable(n, tableEnd)) return SoundReadStatus::NoSuchSound;
  const uint64_t at = static_cast<uint64_t>(n) * 4;
  if (at + 8 > size) return SoundReadStatus::BadOffsets;  // the table runs past the file
  uint64_t start = 0, end = 0;
  const SoundReadStatus status =
      Locate(tableEnd, LoadBE32(data + at), LoadBE32(data + at + 4), size, &start, &end);
  if (status != SoundReadStatus::Ok) return status;
  // Locate has bounded end by size, so both pointers stay inside the image.
  std::vector<uint8_t> sound(data + start, data + end);
  return Deliver(&sound, out);
}

SoundReadStatus ReadSound(const std::string& path, int64_t n, std::vector<uint8_t>* out) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return SoundReadStatus::NoFile;
  std::FILE* f = file.get();
  if (fseeko(f, 0, SEEK_END) != 0) return SoundReadStatus::ReadFailed;
  const off_t fileSize = ftello(f);
  if (fileSize < 0) return SoundReadStatus::ReadFailed;
  uint8_t head[4];
  if (fileSize < 4) return SoundReadStatus::NoSuchSound;
  if (!ReadAt(f, 0, head, 4)) return SoundReadStatus::ReadFailed;
  const uint32_t tableEnd = LoadBE32(head);
  if (!InTable(n, tableEnd)) return SoundReadStatus::NoSuchSound;
  const uint64_t at = static_cast<uint64_t>(n) * 4;
  if (at + 8 > static_cast<uint64_t>(fileSize)) return SoundReadStatus::BadOffsets;
  uint8_t pair[8];
  if (!ReadAt(f, at, pair, 8)) return SoundReadStatus::ReadFailed;
  uint64_t start = 0, end = 0;
  const SoundReadStatus status = Locate(tableEnd, LoadBE32(pair), LoadBE32(pair + 4),
                                        static_cast<uint64_t>(fileSize), &start, &end);
  if (status != SoundReadStatus::Ok) return status;
  // The allocation cannot exceed the file's size, because Locate checked end against it.
  std::vector<uint8_t> sound(static_cast<std::size_t>(end - start));
  if (!ReadAt(f, start, sound.data(), sound.size())) return SoundReadStatus::ReadFailed;
  return Deliver(&sound, out);
}

int64_t SoundCount(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return 0;
  std::FILE* f = file.get();
  if (fseeko(f, 0, SEEK_END) != 0) return 0;
  const off_t fileSize = ftello(f);
  uint8_t head[4];
  if (fileSize < 4 || !ReadAt(f, 0, head, 4)) return 0;
  const uint32_t tableEnd = LoadBE32(head);
  // A table that runs past the file's end describes no sounds, however
  // many offsets its first one claims.
  if (tableEnd < 8 || tableEnd > static_cast<uint64_t>(fileSize)) return 0;
  // The last offset only ends the last sound, so a 12-byte table gives 12 / 4 - 1 = 2. The check
  // for less than 8 also keeps this unsigned subtraction from wrapping when tableEnd is below 4.
  return tableEnd / 4 - 1;
}

}  // namespace lexvra
