// Reflowing notices written for a fixed-width file (licences, copyright
// files) into paragraphs, the same way wherever they are shown: in the
// dictionary's "Lexivara" entry and in the reference documents.
#pragma once

#include <string>
#include <vector>

namespace lexvra {

// The paragraphs of text: each line trimmed of spaces, TABs and CRs at both
// ends; a blank line, or a line holding only ".", ends a paragraph; the
// lines of a paragraph are joined with one space, except that a word broken
// at a line's end ("MERCHANT-" / "ABILITY") is joined whole.
std::vector<std::string> ReflowParagraphs(const std::string& text);

}  // namespace lexvra
