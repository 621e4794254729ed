// Text helpers for writing entry markup: turning source text (UTF-8 or the
// ASCII of the word lists) into bytes that mean only themselves inside an
// entry, building tags, checking a finished entry, and the folds that order
// the headword list.
#pragma once

#include "format/Tags.h"
#include "tools/wordlists/WordListFiles.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace lexvra::data {

// Converts UTF-8 text to entry-markup bytes: printable ASCII stays, except
// the bytes the markup or the entry pane give a meaning to, which become
// special-character codes ("{" &kl, "}" &gb, "\" &fg, "#" &if, "&" &cc,
// "^" &ga, "<" &jg, ">" &fo) or, for "_" (shown as "&" on screen, with no
// code of its own), a space. Characters outside ASCII become the code of
// the special character that shows them (letters and symbols, never the
// pronunciation alphabet); accented letters without a code lose their
// accent; typographic quotes and dashes become their ASCII or coded forms;
// anything else is dropped. Control characters become spaces and runs of
// spaces collapse to one; leading and trailing spaces are removed.
std::string MarkupFromUtf8(std::string_view text);

// Lower (A to Z lower-cased), shared with the word-list readers.
using wordlists::Lower;

// The form written with Windows-1252 letters in place of its letter codes
// (caf&hb -> "caf" + byte 0xE9), or "" when the form has no letter code or
// a code with no Windows-1252 letter. Text copied from other programs holds
// such bytes; the quick-lookup ladder compares them as they are.
std::string Cp1252FromMarkup(std::string_view form);

// The code ("&xy") of the special character that shows the UTF-8 character
// ch, or "" when there is none (kind "2" rows are never chosen).
std::string SpecialCodeForUtf8(std::string_view ch);

// "{" + the tag's two letters + ("#number#" when number >= 0) + content + "}".
// REQUIRES: 0 <= tag <= 65; content is markup already.
std::string Tag(int tag, std::string_view content, int number = -1);

// The two code letters of a tag number. REQUIRES: 0 <= tag < 256.
std::string TagLetters(int tag);

// Folds a headword key (markup: letters, punctuation, special-character
// codes) to the form that orders the headword list: letters lower-cased,
// letter codes replaced by their plain lower-case letters, symbol and
// pronunciation codes kept as written; punctuation and spaces dropped when
// dropPunct is set, kept otherwise. Works on the whole key (no length cap).
std::string FoldKey(std::string_view key, bool dropPunct);

// Orders two headword keys as the headword list does: by FoldKey(…, true)
// first, then by FoldKey(…, false), then lower case before upper case,
// then bytewise. Returns <0, 0 or >0.
int CompareHeadwords(std::string_view a, std::string_view b);

// Checks that text is a well-formed entry: non-empty, begins with a tag
// holding a non-empty headword, every "{" opens a tag 0..65 with two
// letters a..p, a "#" appears only as a tag's number "#digits#" directly
// after its letters, every "&" starts a code of a table row, tags nest and
// all close, and no byte is a control byte, above 0x7E, or one of "^", "<",
// ">", "_", "\". On failure returns false and sets *why.
bool CheckEntryMarkup(std::string_view text, std::string* why);

// The visible text of markup: tags and numbers removed, codes turned into
// their plain lower-case letters (other codes kept as written). Used to
// compare a cross-reference's words with its target's headword.
std::string PlainText(std::string_view markup);

// The offset of the first opening of tag at or after from (a "{" and its
// letters, read as format/MarkupReader.h reads them, so a tag's letters
// inside a number or a cut-off "{" never count), or npos.
std::size_t FindTag(std::string_view text, int tag, std::size_t from = 0);

// How many openings of tag begin before end.
std::size_t CountTags(std::string_view text, int tag, std::size_t end = std::string_view::npos);

}  // namespace lexvra::data
