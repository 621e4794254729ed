// How common each headword of the default dictionary is, for the spelling
// suggestions (engine/Suggestions.h), written into bits 23 to 31 of the
// entries' attribute words (docs/file-format.md, Attribute table). The
// commonness byte (bits 24 to 31) is compared as one number: its high half
// is the headword's SCOWL size class, its low half the class of the tagged
// sense count WordNet gives its senses (the count in the SemCor corpus), so
// that SCOWL orders the words and the counts order the words of one SCOWL
// size. Bit 23 keeps offensive words out of the suggestions. Platform-free;
// nothing throws.
#pragma once

#include "tools/compiler/DictWriter.h"
#include "tools/data/DictionaryBuilder.h"
#include "tools/data/EntryPlan.h"

#include <cstdint>
#include <string>

namespace lexvra::data {

// 10 for SCOWL's level 10 (the most common words), 9 for 20, 8 for 35, 7
// for 40, 6 for 50, 5 for 55, 4 for 60, 3 for 70, 2 for 80, 1 for 95 and
// any rarer level; 0 for a word SCOWL lacks (level 1000 or below 1).
int ScowlSizeClass(int level);
// 0 for no tagged sense, else 1 + the whole part of log2(count), at most 15.
int TagCountClass(uint32_t count);
// ScowlSizeClass * 16 + TagCountClass.
uint8_t CommonnessByte(int scowlLevel, uint32_t tagCount);

// Sets bits 23 to 31 of source->attributes for every planned entry (sizing
// attributes to the entries): the commonness byte of its headword (its SCOWL
// level as written, else in lower case; an entry of a part of speech that
// WordNet does not tag, a function word such as the, of or which, takes the
// highest tag-count class), and bit 23 when its headword is offensive
// (facts.offensive). Other bits are left as they are.
void MarkCommonness(const EntryPlan& plan, const WordFacts& facts, DictSource* source);

}  // namespace lexvra::data
