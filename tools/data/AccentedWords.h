// Accented spellings of the default dictionary's words: café, naïve,
// résumé, déjà vu. WordNet writes every word in ASCII (cafe, naive); the
// dictionary shows the spelling a reader expects, with the letters
// Windows-1252 holds, and keeps the plain spelling in the word index.
// Platform-free; nothing throws.
#pragma once

#include "tools/data/DictionaryBuilder.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace lexvra::data {

// The spelling without its accents, case kept (café -> cafe, Bartók ->
// Bartok, déjà vu -> deja vu); "" when the text holds a character that is
// neither ASCII nor a letter with a plain form.
std::string WithoutAccents(std::string_view utf8);

// The accented spellings by plain spelling: those written for the
// dictionary (naïve, résumé for the noun, façade, déjà vu, à la carte ...)
// and SCOWL's words (scowlLevel: word -> level) of level 60 or below whose
// plain spelling SCOWL lists at no lower level (café, cliché, fiancée,
// protégé). Only letters Windows-1252 holds are kept.
AccentedSpellings FindAccentedSpellings(const std::unordered_map<std::string, int>& scowlLevel);

}  // namespace lexvra::data
