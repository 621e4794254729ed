#include "engine/SoundAlike.h"

#include <cstring>

namespace lexvra {
namespace {

// Longest run of letters looked at; a search key holds at most 90.
constexpr std::size_t kMaxLetters = 127;

bool IsVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// The word's letters in upper case, with a NUL after them and room for two
// more NULs, so that every look two letters ahead stays inside.
struct Letters {
  char w[kMaxLetters + 3] = {};
  std::size_t n = 0;

  explicit Letters(const char* word) {
    for (const char* p = word; *p && n < kMaxLetters; ++p) {
      const char c = *p;
      if (c >= 'a' && c <= 'z')
        w[n++] = char(c - 'a' + 'A');
      else if (c >= 'A' && c <= 'Z')
        w[n++] = c;
    }
  }
  // The letter at i, or NUL past the end (i may be one or two past it).
  char At(std::size_t i) const { return i < n ? w[i] : '\0'; }
  bool Begins(const char* s) const { return std::strncmp(w, s, std::strlen(s)) == 0; }
};

class KeyWriter {
 public:
  KeyWriter(char* out, std::size_t size) : m_out(out), m_size(size) {}
  void Put(char c) {
    if (m_length + 1 < m_size) m_out[m_length++] = c;
  }
  std::size_t Finish() {
    m_out[m_length] = '\0';
    return m_length;
  }

 private:
  char* m_out;
  std::size_t m_size;
  std::size_t m_length = 0;
};

// The sound of the letter at i, given its neighbours; writes nothing for a
// silent letter.
void Sound(const Letters& l, std::size_t i, std::size_t start, KeyWriter* key) {
  const char c = l.At(i);
  const char prev = i > 0 ? l.At(i - 1) : '\0';
  const char next = l.At(i + 1);
  const char after = l.At(i + 2);
  const bool last = i + 1 == l.n;
  switch (c) {
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
      if (i == start) key->Put(c);
      return;
    case 'B':
      if (!(last && prev == 'M')) key->Put('B');
      return;
    case 'C':
      if (next == 'I' && after == 'A') {
        key->Put('X');
      } else if (next == 'H') {
        key->Put(prev == 'S' ? 'K' : 'X');
      } else if (next == 'I' || next == 'E' || next == 'Y') {
        if (prev != 'S') key->Put('S');
      } else {
        key->Put('K');
      }
      return;
    case 'D':
      key->Put(next == 'G' && (after == 'E' || after == 'Y' || after == 'I') ? 'J' : 'T');
      return;
    case 'G': {
      // GH sounds only where the H ends the word or a vowel follows it
      // (laugh, ghost); elsewhere the pair is silent (night, daughter).
      if (next == 'H' && !(i + 2 == l.n || IsVowel(after))) return;
      // A final GN or GNED: sign, signed.
      if (next == 'N' && (i + 2 == l.n || (i + 4 == l.n && after == 'E' && l.At(i + 3) == 'D')))
        return;
      const bool soft = (next == 'I' || next == 'E' || next == 'Y') && prev != 'G';
      key->Put(soft ? 'J' : 'K');
      return;
    }
    case 'H':
      if (prev == 'C' || prev == 'S' || prev == 'P' || prev == 'T' || prev == 'G') return;
      if (IsVowel(prev) && !IsVowel(next)) return;
      key->Put('H');
      return;
    case 'K':
      if (prev != 'C') key->Put('K');
      return;
    case 'P':
      key->Put(next == 'H' ? 'F' : 'P');
      return;
    case 'Q':
      key->Put('K');
      return;
    case 'S':
      key->Put(next == 'H' || (next == 'I' && (after == 'O' || after == 'A')) ? 'X' : 'S');
      return;
    case 'T':
      if (next == 'I' && (after == 'O' || after == 'A'))
        key->Put('X');
      else if (next == 'H')
        key->Put('0');
      else if (!(next == 'C' && after == 'H'))
        key->Put('T');
      return;
    case 'V':
      key->Put('F');
      return;
    case 'W':
    case 'Y':
      if (IsVowel(next)) key->Put(c);
      return;
    case 'X':
      key->Put('K');
      key->Put('S');
      return;
    case 'Z':
      key->Put('S');
      return;
    default:  // F J L M N R
      key->Put(c);
      return;
  }
}

}  // namespace

std::size_t SoundAlikeKey(const char* word, char* out, std::size_t outSize) {
  const Letters l(word);
  KeyWriter key(out, outSize);
  std::size_t i = 0;
  // Where a vowel still counts as the word's first letter: after a dropped
  // silent letter (aesthetic, knot), but not after an initial X or WH, whose
  // sound is written already.
  std::size_t start = 0;
  if (l.Begins("AE") || l.Begins("GN") || l.Begins("KN") || l.Begins("PN") || l.Begins("WR")) {
    i = start = 1;
  } else if (l.Begins("X")) {
    key.Put('S');
    i = 1;
    start = kMaxLetters;
  } else if (l.Begins("WH")) {
    key.Put('W');
    i = 2;
    start = kMaxLetters;
  }
  for (; i < l.n; ++i) {
    if (i > 0 && l.At(i) == l.At(i - 1) && l.At(i) != 'C') continue;
    Sound(l, i, start, &key);
  }
  return key.Finish();
}

}  // namespace lexvra
