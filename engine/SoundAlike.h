// The sound-alike key of a word: Lawrence Philips's Metaphone (1990), which
// reduces an English spelling to its consonant sounds, so that spellings
// said alike get the same key (recieve and receive are both RSF, fonetik
// and phonetic FNTK). Written from the published rules:
//
//   - a letter repeating the one before it adds nothing, except C;
//   - an initial AE, GN, KN, PN or WR drops its first letter, an initial X
//     is S and an initial WH is W;
//   - a vowel counts only as the first letter of the word;
//   - B is silent after M at the end; C is X before IA and H (K in SCH),
//     S before I, E and Y (silent in SCI, SCE and SCY), else K; D is J
//     before GE, GY and GI, else T;
//   - G is silent before H unless that H ends the word or comes before a
//     vowel, and before a final N or NED; it is J before I, E and Y when
//     not doubled, else K;
//   - H is silent after C, S, P, T and G, and after a vowel when no vowel
//     follows; K is silent after C; PH is F; Q is K; S is X before H, IO
//     and IA; T is X before IA and IO, 0 (zero: the sound of th) before H,
//     silent before CH; V is F; W and Y are silent unless a vowel follows;
//     X is KS; Z is S.
//
// Only the letters a to z count (either case); anything else in the word is
// skipped. Platform-free; nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexvra {

// Writes the key of the NUL-terminated word into out as a NUL-terminated
// string of the letters B F H J K L M N P R S T W X Y, 0 and an initial
// vowel, cut to outSize - 1 characters; returns its length. The key of a
// word without letters is empty.
// REQUIRES: outSize >= 1.
std::size_t SoundAlikeKey(const char* word, char* out, std::size_t outSize);

// Keys of the words that begin alike, told a character at a time: for a walk
// over candidates in the order of a trie, which needs to know, before it
// reaches the words below a node, whether any of them can have a given key.
// Push appends a character of the word (anything but a to z and A to Z is
// skipped, as SoundAlikeKey skips it); Pop takes the last one pushed back.
// Start() is the part of the key that no later letter can change: the key
// of every word that begins with the characters pushed begins with it.
// Each letter's sound is settled once the letters it depends on are there
// (most need none after them, some one or two, a G before N four).
class SoundAlikeStart {
 public:
  // Keys cut as SoundAlikeKey cuts them for an outSize of keySize.
  // REQUIRES: 1 <= keySize <= kMaxKeySize.
  explicit SoundAlikeStart(std::size_t keySize);

  // Characters pushed beyond kMaxPushes are counted but add nothing.
  void Push(char c);
  // REQUIRES: a character pushed and not taken back.
  void Pop();

  const char* Start() const { return m_key; }  // NUL-terminated
  std::size_t StartLength() const { return m_state.length; }
  // SoundAlikeKey of the characters pushed (as far as kMaxPushes), cut to
  // outSize - 1 characters. REQUIRES: outSize >= 1.
  std::size_t Key(char* out, std::size_t outSize) const;

  static constexpr std::size_t kMaxKeySize = 64;
  static constexpr std::size_t kMaxPushes = 127;

 private:
  // What a Pop restores.
  struct State {
    uint8_t letters = 0;  // letters pushed
    uint8_t settled = 0;  // letters before this one have their sound in the key
    uint8_t length = 0;   // of the key
    uint8_t start = 0;    // where a vowel still counts as the first letter
    bool begun = false;   // the start of the word is settled
  };
  void Settle();

  std::size_t m_keySize;
  char m_word[kMaxPushes + 3] = {};  // the letters, upper case, NULs after them
  char m_key[kMaxKeySize + 1] = {};
  State m_state;
  State m_before[kMaxPushes];
  std::size_t m_pushes = 0;
};

}  // namespace lexvra
