// EntryCard: what a flashcard shows of an entry: its headword, its
// pronunciation, the part of speech it opens with, the first senses of that
// part each with its first example, and the number of its recording. Read
// from the entry text with the markup's one token reader
// (format/MarkupReader.h) along the entry structure of
// docs/dictionary-style.md; each piece is turned into UTF-8 text as the
// terminal rendering writes it (presentation/TerminalText.h). Platform-free;
// nothing throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lexvra {

struct CardSense {
  std::string definition;  // UTF-8, without its examples, synonyms and see-also lines
  std::string example;     // its first example, "" when it has none
};

struct EntryCard {
  std::string headword;       // UTF-8
  std::string pronunciation;  // UTF-8 in the pronunciation alphabet, "" when there is none
  std::string partOfSpeech;   // "noun", "verb", "definite article" ... ("" when none)
  std::vector<CardSense> senses;
  int64_t sound = -1;  // the headword's recording in lexvra.snd, -1 when it has none
};

// The card of the entry text [text, text + size) (stopping at a NUL), with
// at most maxSenses senses. Phrases, phrasal verbs, derivatives and the
// origin are left out, and so are the senses of later parts of speech.
EntryCard ReadEntryCard(const char* text, std::size_t size, int maxSenses = 3);
inline EntryCard ReadEntryCard(const std::string& text) {
  return ReadEntryCard(text.data(), text.size());
}

// The headword of the entry text alone, as ReadEntryCard reads it: the
// content of its first element, in UTF-8 (no homograph number).
std::string EntryHeadwordText(const char* text, std::size_t size);

// Entry markup [text, text + size) (stopping at a NUL) as one line of UTF-8
// text: the terminal rendering without colours, tags and their numbers left
// out, special characters as the characters they show, line breaks and runs
// of blanks made single spaces, blanks at both ends removed. The one plain
// reading of markup for cards, the desktop's search and assistive tools.
std::string MarkupToPlainText(const char* text, std::size_t size);

}  // namespace lexvra
