#include "engine/SoundAlike.h"

#include <cstring>

namespace lexvra {
namespace {

// Longest run of letters looked at; a search key holds at most 90.
constexpr std::size_t kMaxLetters = 127;

bool IsVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

// Fills buffer (kMaxLetters + 3 bytes) with the word's letters in upper
// case and NULs after them; returns how many.
std::size_t UpperLetters(const char* word, char* buffer) {
  std::size_t n = 0;
  for (const char* p = word; *p && n < kMaxLetters; ++p) {
    const char c = *p;
    if (c >= 'a' && c <= 'z')
      buffer[n++] = char(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z')
      buffer[n++] = c;
  }
  std::memset(buffer + n, 0, kMaxLetters + 3 - n);
  return n;
}

// The letters of a word, or of the start of one: w[0 .. n), then at least
// two NULs, so that every look two letters ahead stays inside.
struct Letters {
  const char* w;
  std::size_t n;

  // The letter at i, or NUL past the end (i may be one or two past it).
  char At(std::size_t i) const { return i < n ? w[i] : '\0'; }
  bool Begins(const char* s) const { return std::strncmp(w, s, std::strlen(s)) == 0; }
};

class KeyWriter {
 public:
  KeyWriter(char* out, std::size_t size, std::size_t length = 0)
      : m_out(out), m_size(size), m_length(length) {}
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
  std::size_t m_length;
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

// Whether the sound of the letter at i is the same for every word that
// begins with l's letters: whether the letters it depends on after it (and
// the word's end, where that counts) are among them. Mirrors the reads of
// Sound: a letter that Sound reads only when an earlier test holds is
// needed only then.
bool Settled(const Letters& l, std::size_t i) {
  const char c = l.At(i);
  const char prev = i > 0 ? l.At(i - 1) : '\0';
  if (i > 0 && c == prev && c != 'C') return true;  // a repeat: no sound
  const std::size_t known = l.n - i - 1;            // letters there after it
  const char next = l.At(i + 1);
  switch (c) {
    case 'B':  // silent at the end after M
      return prev != 'M' || known >= 1;
    case 'C':
    case 'S':  // CIA, SIO, SIA
      return known >= 1 && (next != 'I' || known >= 2);
    case 'D':  // DGE, DGY, DGI
      return known >= 1 && (next != 'G' || known >= 2);
    case 'T':  // TIA, TIO, TCH
      return known >= 1 && ((next != 'I' && next != 'C') || known >= 2);
    case 'G':  // GH before the end or a vowel; a final GN or GNED
      if (known == 0) return false;
      if (next == 'H') return known >= 2;
      if (next == 'N') return known >= 4;
      return true;
    case 'H':
      return prev == 'C' || prev == 'S' || prev == 'P' || prev == 'T' || prev == 'G' || known >= 1;
    case 'P':
    case 'W':
    case 'Y':
      return known >= 1;
    default:  // vowels, F J K L M N Q R V X Z: nothing after them counts
      return true;
  }
}

// The initial letters that Metaphone treats apart: writes their sound and
// sets where the letters are read from (*first) and where a vowel still
// counts as the word's first letter (*start). REQUIRES: l holds the word's
// first two letters, or the whole word.
void Begin(const Letters& l, KeyWriter* key, std::size_t* first, std::size_t* start) {
  *first = *start = 0;
  // After a dropped silent letter (aesthetic, knot) a vowel still counts as
  // the first letter, but not after an initial X or WH, whose sound is
  // written already.
  if (l.Begins("AE") || l.Begins("GN") || l.Begins("KN") || l.Begins("PN") || l.Begins("WR")) {
    *first = *start = 1;
  } else if (l.Begins("X")) {
    key->Put('S');
    *first = 1;
    *start = kMaxLetters;
  } else if (l.Begins("WH")) {
    key->Put('W');
    *first = 2;
    *start = kMaxLetters;
  }
}

// The sound of the letter at i, or nothing for a repeat of the letter
// before it (except C).
void SoundAt(const Letters& l, std::size_t i, std::size_t start, KeyWriter* key) {
  if (i > 0 && l.At(i) == l.At(i - 1) && l.At(i) != 'C') return;
  Sound(l, i, start, key);
}

std::size_t WholeKey(const Letters& l, char* out, std::size_t outSize) {
  KeyWriter key(out, outSize);
  std::size_t i, start;
  Begin(l, &key, &i, &start);
  for (; i < l.n; ++i) SoundAt(l, i, start, &key);
  return key.Finish();
}

}  // namespace

std::size_t SoundAlikeKey(const char* word, char* out, std::size_t outSize) {
  char letters[kMaxLetters + 3];
  const std::size_t n = UpperLetters(word, letters);
  return WholeKey(Letters{letters, n}, out, outSize);
}

static_assert(SoundAlikeStart::kMaxPushes == kMaxLetters, "a letter for every push");

SoundAlikeStart::SoundAlikeStart(std::size_t keySize) : m_keySize(keySize) {}

void SoundAlikeStart::Push(char c) {
  if (m_pushes++ >= kMaxPushes) return;
  m_before[m_pushes - 1] = m_state;
  const bool upper = c >= 'A' && c <= 'Z';
  if (!upper && !(c >= 'a' && c <= 'z')) return;
  m_word[m_state.letters++] = upper ? c : char(c - 'a' + 'A');
  Settle();
}

void SoundAlikeStart::Pop() {
  if (m_pushes == 0 || --m_pushes >= kMaxPushes) return;
  m_state = m_before[m_pushes];
  m_word[m_state.letters] = '\0';
  m_key[m_state.length] = '\0';
}

void SoundAlikeStart::Settle() {
  const Letters l{m_word, m_state.letters};
  KeyWriter key(m_key, m_keySize, m_state.length);
  if (!m_state.begun) {
    // Every initial rule is told by the first two letters, and one that
    // begins none of the pairs (AE GN KN PN WR WH) tells it alone.
    if (l.n == 0 || (l.n == 1 && std::strchr("AGKPW", l.w[0]))) return;
    std::size_t first, start;
    Begin(l, &key, &first, &start);
    m_state.settled = uint8_t(first);
    m_state.start = uint8_t(start);
    m_state.begun = true;
  }
  for (; m_state.settled < l.n && Settled(l, m_state.settled); ++m_state.settled)
    SoundAt(l, m_state.settled, m_state.start, &key);
  m_state.length = uint8_t(key.Finish());
}

std::size_t SoundAlikeStart::Key(char* out, std::size_t outSize) const {
  return WholeKey(Letters{m_word, m_state.letters}, out, outSize);
}

}  // namespace lexvra
