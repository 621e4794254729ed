/*
 * Applies a caching setting by releasing what it no longer keeps, and finds an entry's headword by
 * walking a block's packed records.
 */
#include "engine/ScanCaches.h"

namespace lexvra {
namespace detail {

void ScanCaches::Set(DictionaryFile::ScanCaching what) {
  m_all = what == DictionaryFile::ScanCaching::All;
  m_indexBlocks = what != DictionaryFile::ScanCaching::None;
  if (what == DictionaryFile::ScanCaching::None) {
    Release();
  } else if (what == DictionaryFile::ScanCaching::DecodedIndexBlocks) {
    for (IndexCache& cache : m_index) cache.ReleaseFolded();
    textFolded.Release();
    textSource.Release();
  }
}

// The result points into the store, so it is valid only until block k is replaced or released.
const char* ScanCaches::KeptHeadword(int k, int32_t entry) const {
  const char* p = headwords.Data(k);
  if (!p) return nullptr;
  // Records of the block: the entry number (4 bytes), its headword form, a NUL.
  const char* const end = p + headwords.Length(k);
  while (end - p > 4) {
    int32_t n;
    // Copied because the number may be unaligned: after a two-letter headword the next record
    // starts at 4 + 2 + 1 = 7.
    std::memcpy(&n, p, 4);
    const char* headword = p + 4;
    if (n == entry) return headword;
    p = headword + std::strlen(headword) + 1;
  }
  return nullptr;
}

}  // namespace detail
}  // namespace lexvra
