// The default dictionary's start candidates: the entries the program may
// show at start-up, marked with bit 0 of their attribute word
// (docs/file-format.md). A user starting the program should meet a word
// worth reading: a well-known headword with a recording and several senses.
// Platform-free; nothing throws.
#pragma once

#include "tools/compiler/DictWriter.h"
#include "tools/data/DictionaryBuilder.h"

#include <cstddef>

namespace lexvra::data {

struct StartEntryOptions {
  std::size_t count = 1200;   // candidates wanted
  int minSenses = 3;          // numbered senses outside the phrase sections
  int maxLevel = 35;          // SCOWL level of a well-known word
  std::size_t minLength = 3;  // letters; "a", "of" and "to" make a dull first page
};

// Marks up to options.count entries of source: those whose text begins with
// a sounded headword (tag 65), whose key is a lower-case word of at least
// options.minLength letters a-z found in facts.scowlLevel at
// options.maxLevel or below, and which have at least options.minSenses
// numbered senses before any phrase section. The most common words come
// first (lowest level, then most senses, then list order), so the choice
// is the same at every build. Sets bit 0 of source->attributes for them
// (sizing attributes to the entries) and answers how many were marked.
std::size_t MarkStartEntries(const WordFacts& facts, DictSource* source,
                             const StartEntryOptions& options = {});

// Numbered senses (tag 40) of an entry text before its first phrase or
// phrasal-verb section (tags 32, 35).
int MainSenseCount(const std::string& text);

}  // namespace lexvra::data
