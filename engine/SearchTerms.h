// Full-text term preparation, shared by the window's search bar and the
// command line: each typed term becomes what the full-text search compares
// with the entries, their search form or, for an exact search, their text
// as written. No Qt; nothing throws.
#pragma once

#include <string>

namespace lexvra {

// Rewrites termA and termB (Windows-1252 bytes) in place, character by
// character: a-z, "*", "?", space, "-" and the apostrophe stay; A-Z become
// lower case; the accented letters of "ÉÜáåâàäçéêèîïñóøôöûùü" become the
// plain letter of the same position in "euaaaaaceeeiinoooouuu"; every
// other byte (digits, other punctuation, other accented letters) is dropped.
// Neither term grows. operatorIndex: 0 AND, 1 OR, 2 NOT.
// Returns 0 when both terms are empty afterwards (nothing to search), 1 when
// exactly one is not, else 2 + operatorIndex:
// the query mode of the full-text search.
int PrepareSearchTerms(std::string* termA, std::string* termB, int operatorIndex);

// The same for an exact search, whose terms are compared with the text as
// written: A-Z keep their case, and the accented letters above become the
// dictionary's special-character codes for them ("caf" and e acute become
// "caf&hb"), so a term can grow by two bytes for each. The rest is as
// PrepareSearchTerms has it, and so is the result.
int PrepareExactSearchTerms(std::string* termA, std::string* termB, int operatorIndex);

}  // namespace lexvra
