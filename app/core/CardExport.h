// Flashcards of a word list or the history: one note a word with its
// headword, pronunciation, part of speech, first senses with an example
// each, and its recording; written as an Anki package (.apkg: the SQLite
// collection, schema version 11, and the recordings as media, in a zip) or
// as CSV for other card programs. The package's layout: docs/flashcards.md.
// Platform-free; nothing throws.
#pragma once

#include "app/core/WordLists.h"
#include "engine/DictionaryFile.h"
#include "presentation/EntryCard.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct CardNote {
  int32_t entry = -1;
  EntryCard card;
  std::string soundName;       // its media file name, "" without a recording
  std::vector<uint8_t> sound;  // the recording, a WAVE image
};

// The entry of a word of a list or of the history: its entry number when
// that entry's headword is still the word; else a headword written as the
// word (case and accents as given), found by the lookup of quick lookup or
// among the headwords the search bar jumps to; else the entry quick lookup
// shows for it (a form such as went: go); -1 when there is none.
int32_t FindWordEntry(DictionaryFile& dict, const ListWord& word);

// The headword of an entry as lists and the history hold it (UTF-8, no
// homograph number); "" when it cannot be read.
std::string EntryWord(DictionaryFile& dict, int32_t entry);

struct CardSet {
  std::vector<CardNote> notes;       // in the order of the words, one an entry
  std::vector<std::string> missing;  // the words without an entry
};

// A note for each word with an entry (a second word of the same entry adds
// none), at most maxSenses senses each, its recording read from the sound
// file at soundPath (none when soundPath is "" or the sound cannot be read).
// The status of a failed read of the dictionary.
DictResult MakeCards(DictionaryFile& dict, const std::vector<ListWord>& words,
                     const std::string& soundPath, CardSet* out, int maxSenses = 3);

// The .apkg file: the deck deckName with one card a note, the notes' ids and
// times from nowMs (milliseconds since 1970). False with *error when the
// collection or the zip cannot be made. In AnkiPackage.cpp, with SQLite and
// libzip (the library lexvra_anki_package); the window calls it through its
// card module kAnkiModule (AnkiPackageModule.cpp), which exports it as
// kBuildAnkiPackageSymbol and is loaded when the window first exports a
// package.
bool BuildAnkiPackage(const std::vector<CardNote>& notes, const std::string& deckName,
                      int64_t nowMs, std::string* bytes, std::string* error);
using BuildAnkiPackageFunction = bool (*)(const std::vector<CardNote>& notes,
                                          const std::string& deckName, int64_t nowMs,
                                          std::string* bytes, std::string* error);
constexpr char kAnkiModule[] = "lexvra-anki";
constexpr char kBuildAnkiPackageSymbol[] = "lexvra_build_anki_package_v1";

// The CSV file (RFC 4180, UTF-8): a header line, then per note the word, its
// pronunciation, its part of speech and its senses ("1. definition: ‘example’",
// one a line within the field).
std::string BuildCardsCsv(const std::vector<CardNote>& notes);

// The fields of a note in the package, in order: Word, Pronunciation, Part
// of speech, Meaning (HTML), Sound ("[sound:NAME]" or "").
std::vector<std::string> NoteFields(const CardNote& note);

}  // namespace lexvra
