// Selecting text in the entry pane and copying it: where the pointer is in
// the entry's characters (EntryAccessText: each character where it is
// drawn), and which part of the entry's rich text (RtfDocument, as the copy
// and print dialog holds it) shows the characters selected, so that a copy
// of a selection goes through the one rich-text export. Platform-free.
#pragma once

#include "presentation/EntryAccessText.h"
#include "presentation/RtfDocument.h"

#include <cstddef>

namespace lexvra {

// The caret position (0 .. chars.size()) nearest to point x on line `line`:
// before the first character of the line whose middle lies right of x,
// else after the line's last character. Lines before the first give 0,
// lines after the last the end.
std::size_t CaretAt(const EntryAccessText& text, int line, int x);

// The model positions [*start, *end) of the rich text that shows pane
// characters [first, last). The two texts come from the same entry and
// differ in little (the pane's boxed sense numbers and section words, the
// rich text's headings and tabs): they are aligned character by character,
// letters folded to lower case and white space passed over, and the
// selection runs from the first aligned character in it to the last. False
// when no character of the selection has a counterpart.
bool ModelRange(const EntryAccessText& pane, std::size_t first, std::size_t last,
                const RtfDocument& model, std::size_t* start, std::size_t* end);

// The selected characters as UTF-8 (what assistive tools and tests read).
std::string SelectedText(const EntryAccessText& pane, std::size_t first, std::size_t last);

}  // namespace lexvra
