// The lookup ladders: how the search bar, quick lookup, a click in the entry
// pane and the games window call the index searches, in which order.
#pragma once

#include "engine/DictionaryFile.h"

namespace lexvra {

// What the search bar does with typed text.
struct TypedLookup {
  enum class Kind { None, Entry, Hits };
  Kind kind = Kind::None;
  int32_t entry = -1;  // Kind::Entry: the prefix ladder's entry (-1: none found)
  int32_t hits = 0;    // Kind::Hits: members of the match set
};

// Folds the typed text (FoldTypedText). Kind::None when the fold is empty.
// Kind::Hits for a pattern with "*" or "?": SearchIndex on the headword keys
// with case and accents folded, punctuation kept (match set filled, hits =
// its count). Otherwise Kind::Entry: the prefix ladder, FindFirstHeadword of
// the first L folded characters followed by "*" with case, accents and
// punctuation folded, for L from the folded length down to 1; entry is the
// first entry found, or -1. A failing search ends the ladder with its result.
DictResult SearchBarLookup(DictionaryFile& dict, const char* typed, TypedLookup* result);

enum class LookupLadder { QuickLookup, EntryClick, Games };

// How a ladder's headword attempts search. MarkAll: SearchIndex, which
// marks every match in the match set, as the window's ladders do.
// FirstOnly: FindFirstHeadword, which stops at the first match and leaves the
// match set alone, for a caller that wants only the entry (the command-line
// tool). The entry found is the same: keys are scanned in entry order, and
// the ladder takes the lowest member. Word-index attempts mark their matches
// either way, since their records are in no entry order.
enum class LadderScan { MarkAll, FirstOnly };

// Runs the ladder's attempts (SearchIndex calls) until one marks an entry;
// *entry is the lowest member of the match set then, else -1.
//   QuickLookup: headword keys as given, no folding; headword keys with the
//                word's A-Z lower-cased, no folding; headword keys, case and
//                accents; word index, case and accents.
//   EntryClick:  headword keys, no folding; headword keys, case and accents;
//                word index, case and accents.
//   Games:       word index, accents and punctuation (case kept).
// A failing search ends the ladder with its result and *entry -1.
DictResult LookupWord(DictionaryFile& dict, const char* word, LookupLadder ladder, int32_t* entry,
                      LadderScan scan = LadderScan::MarkAll);

// How quick lookup, a click in the entry pane and the command line look a
// word up: LookupWord, and when that finds nothing for a word with capitals,
// the same ladder once more on the word lower-cased (A to Z and the
// Windows-1252 capitals). The ladders fold the keys, never the word, so a
// copied "LONDON" or "Einstein" would otherwise find only an exact
// headword. The games ladder keeps case and is run once.
DictResult LookupWordAnyCase(DictionaryFile& dict, const char* word, LookupLadder ladder,
                             int32_t* entry, LadderScan scan = LadderScan::MarkAll);

}  // namespace lexvra
