// The lookup ladders: how the search bar, quick lookup, a click in the entry
// pane and the games window call the index searches, in which order.
#pragma once

#include "DictionaryFile.h"

namespace lexvra {

// What the search bar does with typed text.
struct TypedLookup {
  enum class Kind { None, Entry, Hits };
  Kind kind = Kind::None;
  int32_t entry = -1;  // Kind::Entry: the prefix ladder's entry (-1: none found)
  int32_t hits = 0;    // Kind::Hits: members of the match set
};

// Kind::None when the folded text is empty; Kind::Hits (match set filled)
// for a pattern with "*" or "?"; otherwise the prefix ladder's result.
[[nodiscard]] DictStatus SearchBarLookup(DictionaryFile& dict, const char* typed,
                                         TypedLookup* result);

enum class LookupLadder { QuickLookup, EntryClick, Games };

// Runs the ladder's attempts until one finds something; *entry is the lowest
// member of the match set then, else -1.
[[nodiscard]] DictStatus LookupWord(DictionaryFile& dict, const char* word, LookupLadder ladder,
                                    int32_t* entry);

} // namespace lexvra
