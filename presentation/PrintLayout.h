// Printing an entry: the name the printed document goes by (the headword,
// which also names the file when it is saved as PDF), what every page
// carries besides the text, and where pages must break so that no section
// heading is left alone at the foot of a page. The paging itself is the
// text layout's; these are its rules. Platform-free.
#pragma once

#include "presentation/RtfDocument.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

// The document name for a headword (UTF-8): the headword with "/" and
// control characters made "-" (a file name is made from it), "LEXVR" for an
// empty one. A name the print dialog would cut at a last dot ("a.m.") keeps
// its end: ".pdf" follows it, for the dialog to cut instead.
std::string PrintDocumentName(const std::string& headwordUtf8);

// The foot of page `page` (1-based) of `pages`: "page 2 of 5".
std::string PageFooter(int page, int pages);

// Whether a paragraph of the entry's rich text starts with a section
// heading (USAGE, ORIGIN, DERIVATIVES...): its first run is set smaller than
// the text and holds capital letters and no small ones.
bool IsSectionHeading(const RtfParagraph& paragraph);

// One laid-out line of the printed text: the page it falls on, and whether
// it is the first line of a paragraph that starts with a section heading.
struct PrintedLine {
  int page = 0;
  bool headingStart = false;
};

// The lines (indexes into lines) that start a section heading and are the
// last line of their page while text follows on the next: each must move to
// the next page.
std::vector<std::size_t> HeadingsAtPageFoot(const std::vector<PrintedLine>& lines);

}  // namespace lexvra
