// The function words written for this dictionary (articles, pronouns,
// prepositions, conjunctions, auxiliary and modal verbs, interjections,
// contractions): modern definitions, examples and usage notes kept in
// tools/data/function-words.txt and built into lexvra-build. The builder
// shows them in place of GCIDE's senses of the same words.
//
// The file is a list of parts of speech, one block each, blocks separated
// by blank lines; "#" starts a comment line:
//
//   word: can
//   part: modal verb
//   forms: could; can't, cannot
//   sense: to be able to | She can swim. | Can you hear me?
//   sense: to be allowed to | You can go now.
//   note: "May" sounds more formal in requests.
//
// "word" and "part" are required and at least one "sense"; a sense is its
// definition, then up to three examples after "|". A "part" line after
// senses starts the word's next part of speech (its forms and note are its
// own). Text is UTF-8. Platform-free; nothing throws.
//
// The supplement of today's English (modern-english.txt) is written the
// same way, with three more fields: "also" is a sense that follows the
// senses WordNet already gives the word in that part, where "sense" comes
// before them (tweet: the post before the bird's chirp); "origin" tells
// where a new word comes from; and a block may begin with "phrase" in
// place of "word", with "under" naming the entry that shows it (the entry
// of its first word when left out):
//
//   phrase: look forward to
//   under: look
//   part: verb
//   sense: to feel pleased about something that is going to happen | I look forward to seeing you
#pragma once

#include "format/Status.h"

#include <string>
#include <string_view>
#include <vector>

namespace lexvra::data {

struct WrittenSense {
  std::string definition;
  std::vector<std::string> examples;
  bool after = false;  // "also": after the senses WordNet gives the word in this part
};

struct WrittenPart {
  std::string word;     // as it is written: "I", "can't", "look forward to"
  bool phrase = false;  // a phrase shown under the entry `under`
  std::string under;    // for a phrase: the word whose entry shows it ("" for its first word)
  std::string label;    // part of speech: "pronoun", "modal verb"
  std::string forms;    // other forms, shown in parentheses ("" for none)
  std::vector<WrittenSense> senses;
  std::string note;    // usage note ("" for none)
  std::string origin;  // where the word comes from ("" for none)
};

// Reads the blocks of text. kInvalidInput naming the line for a block
// without a word, part or sense, an unknown field, or a sense without a
// definition.
Status ParseFunctionWords(std::string_view text, std::vector<WrittenPart>* out);

// The text of tools/data/function-words.txt as built into the program.
std::string_view BuiltInFunctionWords();
// The text of tools/data/modern-english.txt, the supplement of today's
// English, as built into the program.
std::string_view BuiltInModernEnglish();

}  // namespace lexvra::data
