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

namespace lexvra {

// Writes the key of the NUL-terminated word into out as a NUL-terminated
// string of the letters B F H J K L M N P R S T W X Y, 0 and an initial
// vowel, cut to outSize - 1 characters; returns its length. The key of a
// word without letters is empty.
// REQUIRES: outSize >= 1.
std::size_t SoundAlikeKey(const char* word, char* out, std::size_t outSize);

}  // namespace lexvra
