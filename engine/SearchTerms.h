// Full-text term preparation, shared by the window's search bar and the
// command line: each typed term becomes the lower-case plain letters,
// wildcards, blanks, hyphens and apostrophes that the full-text search
// compares with the search form of the entries. No Qt; nothing throws.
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

}  // namespace lexvra
